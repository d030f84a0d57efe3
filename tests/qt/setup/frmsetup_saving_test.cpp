/*
 * Checks what reaches the settings file and the Shared values when the dialog saves, fails to save
 * or is left without saving. The tests set up the file, open the dialog, change controls, then
 * press OK or call its handler and read the file back. Files are compared as whole byte strings,
 * so a moved, doubled or lost line fails as surely as a wrong value. The order matters: the file
 * must be in place before Open, which reads it.
 */
#include "frmsetup_fixture.h"

#include <QMessageBox>
#include <QTest>

#include <filesystem>

namespace zomka {
namespace {

TEST_F(FrmSetupTest, SavingWritesTheFiveKeysOnceHoweverOftenItRuns)
{
    Open();
    Bar("HScrollRed").setValue(12);
    Bar("HScrollGreen").setValue(34);
    Bar("HScrollBlue").setValue(56);
    Bar("HScroll1").setValue(789);
    Find<QCheckBox>("CheckWaveObake").setChecked(true);
    // With no file beforehand, the keys are expected in this order. The checked box is stored as
    // 0, not 1.
    const std::string expected = test::SettingsFileText(
        { { "HSCROLL", "789" }, { "uRed", "12" }, { "uGreen", "34" }, { "uBlue", "56" }, { "ObakeFlg", "0" } });
    // The second round must give the same bytes, which shows that saving replaces its keys instead
    // of adding them again.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        QTest::mouseClick(&Find<QPushButton>("OK"), Qt::LeftButton);
        EXPECT_EQ(test::ReadBytes(SettingsFilePath()), expected);
    }
    EXPECT_EQ(Shared.RedValue, 12);
    EXPECT_EQ(Shared.GreenValue, 34);
    EXPECT_EQ(Shared.BlueValue, 56);
    EXPECT_EQ(Shared.ObakeFlag, 0);
}

TEST_F(FrmSetupTest, SavingStoresGhostModeAsMinusOneOrZero)
{
    struct Case {
        const char* stored; // what the file held at opening
        bool toggle;
        const char* saved;
    };
    // Off is -1 and on is 0, so toggling swaps the two: a stored -1 becomes 0 and a stored 0
    // becomes -1.
    const Case cases[] = {
        { "-1", false, "-1" }, { "-1", true, "0" }, { "0", false, "0" }, { "0", true, "-1" },
        { "1", false, "0" }, // set at opening, so saved as on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.toggle ? ", toggled" : ""));
        test::ResetScratch();
        Open({ { "ObakeFlg", c.stored } });
        QCheckBox& box = Find<QCheckBox>("CheckWaveObake");
        if (c.toggle)
            box.toggle();
        dialog->procedures().OK_Click();
        // ObakeFlg comes first because the file already held it; the four keys it lacked follow
        // with their default values.
        EXPECT_EQ(test::ReadBytes(SettingsFilePath()),
            test::SettingsFileText({ { "ObakeFlg", c.saved }, { "HSCROLL", "150" }, { "uRed", "200" },
                { "uGreen", "200" }, { "uBlue", "250" } }));
        EXPECT_EQ(Shared.ObakeFlag, std::stoi(c.saved));
    }
}

// Other lines and the keys' own places in the file stay as they were.
TEST_F(FrmSetupTest, SavingReplacesTheKeysInPlace)
{
    // The uRed under [other] belongs to a different section, so it must be neither read nor
    // changed: red opens at its default 200, and the save adds a uRed of its own. It is written as
    // raw bytes because the other section and the comment are not settings lines.
    const std::string before = "; mine\r\n[other]\r\nuRed=1\r\n"
        + test::SettingsFileText({ { "uBlue", "9" }, { "extra", "x" }, { "HSCROLL", "10" } });
    test::WriteBytes(SettingsFilePath(), before);
    Open();
    Bar("HScrollBlue").setValue(7);
    dialog->procedures().OK_Click();
    // uBlue turns from 9 to 7 in its old place, extra and HSCROLL keep theirs, and the three
    // missing keys are added after them.
    EXPECT_EQ(test::ReadBytes(SettingsFilePath()),
        "; mine\r\n[other]\r\nuRed=1\r\n"
            + test::SettingsFileText({ { "uBlue", "7" }, { "extra", "x" }, { "HSCROLL", "10" }, { "uRed", "200" },
                { "uGreen", "200" }, { "ObakeFlg", "-1" } }));
}

// A save that fails says so and why, once, and the dialog stays open with
// its values; a save that works says nothing.
TEST_F(FrmSetupTest, AFailedSaveSaysWhyAndTheDialogStaysOpen)
{
    Open();
    dialog->show();
    QPushButton& ok = Find<QPushButton>("OK");
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_TRUE(dialog->findChildren<QMessageBox*>().isEmpty());

    // The first save left a file here, which has to go before a folder can take its name. A folder
    // in that place makes the write fail whatever rights the user running the test has.
    std::filesystem::remove(SettingsFilePath());
    std::filesystem::create_directory(SettingsFilePath());
    Bar("HScrollRed").setValue(12);
    // The click returns while the message is still open, so the box must not run a blocking loop
    // of its own; otherwise the test would hang here.
    QTest::mouseClick(&ok, Qt::LeftButton);
    const QList<QMessageBox*> boxes = dialog->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), QString::fromUtf8("設定を保存できませんでした\n保存先がファイルではありません"));
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Bar("HScrollRed").value(), 12);
    // Shared takes the new value even though the file could not be written.
    EXPECT_EQ(Shared.RedValue, 12);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFilePath()));

    boxes[0]->accept();
    // A deleteLater is not carried out until the event loop handles it, and no loop runs here, so
    // the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog->findChildren<QMessageBox*>().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

// Leaving by 戻る or by the window's close leaves the file as it was, byte for
// byte, whatever was changed; with no file, none is made.
TEST_F(FrmSetupTest, LeavingWithoutSavingChangesNothing)
{
    // A way of leaving, as a plain function pointer. Both arguments are handed to both ways,
    // though each uses just one; the lambdas must capture nothing to convert to it.
    struct Leave {
        const char* what;
        void (*leave)(FrmSetupWindow&, QPushButton& exit);
    };
    const Leave ways[] = {
        { "戻る", [](FrmSetupWindow&, QPushButton& exit) { QTest::mouseClick(&exit, Qt::LeftButton); } },
        { "close", [](FrmSetupWindow& dialog, QPushButton&) { dialog.close(); } },
    };
    // The junk line is no setting; it must survive too, so even a rewrite with the same values
    // that dropped it would be noticed.
    const std::string stored = test::SettingsFileText({ { "uRed", "1" }, { "ObakeFlg", "0" } }) + "junk\r\n";
    for (const Leave& way : ways) {
        for (bool haveFile : { true, false }) {
            SCOPED_TRACE(std::string(way.what) + (haveFile ? "" : ", no file"));
            test::ResetScratch();
            if (haveFile)
                test::WriteBytes(SettingsFilePath(), stored);
            Open();
            dialog->show();
            Bar("HScrollRed").setValue(200);
            Bar("HScroll1").setValue(999);
            Find<QCheckBox>("CheckWaveObake").toggle();
            way.leave(*dialog, Find<QPushButton>("EXIT"));
            EXPECT_FALSE(dialog->isVisible());
            // One check covers both cases: a file that was there still exists, and none has
            // appeared where there was none.
            EXPECT_EQ(std::filesystem::exists(SettingsFilePath()), haveFile);
            if (haveFile) {
                EXPECT_EQ(test::ReadBytes(SettingsFilePath()), stored);
            }
        }
    }
}

} // namespace
} // namespace zomka
