/*
 * Checks the help from the path of its file to the life of its window. Two table tests cover the
 * plain functions that build the path and choose the place; the rest open the dialog, ask for help
 * by button, by HELP_Click() or by WinHelp(), and look at what HelpWindows() lists. One window
 * serves a dialog throughout: closing hides it, the next request shows it again at the top, and it
 * is destroyed with the dialog.
 */
#include "frmsetup_fixture.h"

#include "qt/runtime/app.h"
#include "qt/setup/help_window.h"
#include "core/setup/help_file_path.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

namespace zomka {
namespace {

TEST(HelpFilePath, PutsOneSeparatorBeforeTheFileName)
{
    // The root folder already ends in its separator, so it must not gain a second one.
    const std::pair<const char*, const char*> cases[] = {
        { "/opt/zomka1", "/opt/zomka1/zomkass1.hlp" },
        { "/opt/zomka1/", "/opt/zomka1/zomkass1.hlp" },
        { "/", "/zomkass1.hlp" },
    };
    for (const auto& [folder, path] : cases)
        EXPECT_EQ(HelpFilePath(folder), path) << folder;
}

// A 284 x 241 dialog on screens of 1280 x 720 and 640 x 480, the help 480 x 400.
TEST(BesideOwner, TakesTheRightThenTheLeftThenTheRoomierSideWithinTheArea)
{
    const QSize help(480, 400);
    // On the right, 498 + 284 = 782 and 782 + 480 = 1262 fits in 1280. From 900 the right side
    // would end at 1664, so the help goes left, to 900 - 480 = 420. With 170 pixels free on the
    // left and 186 on the right it is pushed back inside, to 640 - 480 = 160, and its top from 120
    // to 480 - 400 = 80. An area too small for it gives the area's top left corner.
    const struct {
        const char* name;
        QRect owner, area;
        QPoint place;
    } cases[] = {
        { "room on the right", { 498, 240, 284, 241 }, { 0, 0, 1280, 720 }, { 782, 240 } },
        { "room on the left only", { 900, 240, 284, 241 }, { 0, 0, 1280, 720 }, { 420, 240 } },
        { "room on neither, more on the right", { 170, 120, 284, 241 }, { 0, 0, 640, 480 }, { 160, 80 } },
        { "room on neither, more on the left", { 186, 0, 284, 241 }, { 0, 0, 640, 480 }, { 0, 0 } },
        { "an area that does not start at 0", { 1450, 200, 284, 241 }, { 1280, 30, 640, 480 }, { 1440, 110 } },
        { "an area smaller than the window", { 10, 10, 284, 241 }, { 0, 0, 320, 240 }, { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BesideOwner(c.owner, help, c.area), c.place) << c.name;
}

class HelpTest : public FrmSetupTest {
protected:
    // The one help window, shown and laid out.
    static QTextBrowser& ShownHelp()
    {
        const auto windows = HelpWindows();
        // Throws because ASSERT macros cannot be used in a function that returns a value;
        // GoogleTest reports the exception as a failure of the test.
        if (windows.size() != 1)
            throw std::runtime_error("not one help window");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windows.front()));
        // Lets pending layout events run, since the scroll range is read right after this.
        QApplication::processEvents();
        return *windows.front();
    }
};

TEST_F(HelpTest, TheDialogLooksBesideTheProgram)
{
    Open();
    EXPECT_EQ(dialog->procedures().HelpFile(), AppPath() + "/zomkass1.hlp");
}

// The build puts the help file beside the program, so the real one opens.
TEST_F(HelpTest, HelpOpensBesideTheDialogAndASecondPressRaisesTheSameWindow)
{
    Open();
    dialog->show();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mouseClick(&Find<QPushButton>("HELP"), Qt::LeftButton);
        const auto windows = HelpWindows();
        // Still one on the second press, which shows that the window is reused.
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(windows.front()->isWindow());
        EXPECT_EQ(windows.front()->windowHandle()->transientParent(), nullptr); // placed as any window
        EXPECT_TRUE(windows.front()->isVisible());
        // The phrase comes from the help page, so a window showing only an error message would not
        // pass.
        EXPECT_TRUE(windows.front()->toPlainText().contains(QStringLiteral("おばけ君モード")));
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(HelpTest, EscapeClosesTheHelpAndTheNextPressOpensItAgain)
{
    Open();
    dialog->show();
    dialog->procedures().HELP_Click();
    QTextBrowser& help = ShownHelp();
    QTest::keyClick(&help, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(help.isVisible()) << "only a plain Escape closes it";
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(dialog->isVisible());
    dialog->procedures().HELP_Click();
    // The same address after reopening: Escape hid the window and did not delete it.
    EXPECT_EQ(&ShownHelp(), &help);
    EXPECT_TRUE(help.isVisible());
}

// At the contents, the top of the page: on the first press and on every later one, wherever the
// reader left it.
TEST_F(HelpTest, HelpOpensAtTheTopOfItsPage)
{
    Open();
    dialog->show();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        dialog->procedures().HELP_Click();
        QScrollBar& bar = *ShownHelp().verticalScrollBar();
        ASSERT_GT(bar.maximum(), 0) << "the page does not scroll, so this shows nothing";
        EXPECT_EQ(bar.value(), 0);
        // Leaves the page at its end before closing, so the second pass proves that the position
        // is reset.
        bar.setValue(bar.maximum());
        QTest::keyClick(&ShownHelp(), Qt::Key_Escape);
    }
}

TEST_F(HelpTest, LeavingTheDialogClosesItsHelp)
{
    Open();
    dialog->show();
    dialog->procedures().HELP_Click();
    QTest::mouseClick(&Find<QPushButton>("EXIT"), Qt::LeftButton);
    // Leaving only hides the help, so it is still listed until the dialog is destroyed below.
    ASSERT_EQ(HelpWindows().size(), 1);
    EXPECT_FALSE(HelpWindows().front()->isVisible());
    dialog.reset();
    EXPECT_TRUE(HelpWindows().empty()) << "the help windows outlived their dialog";
}

TEST_F(HelpTest, AMissingHelpFileIsReportedInTheHelpWindow)
{
    Open();
    dialog->show();
    const std::string missing = (test::ScratchDir() / "zomkass1.hlp").string();
    // The result is true even though the file cannot be opened; the failure is told by the
    // window's text, which names the full path.
    EXPECT_TRUE(WinHelp(dialog.get(), missing, HELP_INDEX, 0));
    ASSERT_EQ(HelpWindows().size(), 1);
    EXPECT_EQ(HelpWindows().front()->toPlainText(),
        QStringLiteral("ヘルプファイル %1 を開けませんでした。").arg(QString::fromStdString(missing)));
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
} // namespace zomka
