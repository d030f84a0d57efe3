/*
 * Exercises the setup dialog's help, from building the help file's path to the window that shows
 * it. The tests open the dialog through the fixture, ask for help by a mouse click, a direct
 * handler call or WinHelp, and then look for text browsers among the dialog's children. Those
 * children are the shared evidence: their number, visibility and text tell what happened.
 */
#include "frmsetup_fixture.h"

#include "platform/app.h"
#include "platform/win_help.h"
#include "setup/help_file_path.h"

#include <QTest>
#include <QTextBrowser>

namespace zomka {
namespace {

TEST(HelpFilePath, PutsOneSeparatorBeforeTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "/opt/zomka1", "/opt/zomka1/zomkass1.hlp" },
        { "/opt/zomka1/", "/opt/zomka1/zomkass1.hlp" },
        { "/", "/zomkass1.hlp" },
    };
    for (const auto& [folder, path] : cases)
        EXPECT_EQ(HelpFilePath(folder), path) << folder;
}

class HelpTest : public FrmSetupTest {
protected:
    QList<QTextBrowser*> HelpWindows() const { return dialog->findChildren<QTextBrowser*>(); }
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
        // A second press that opened another window would make this 2.
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(windows.front()->isWindow());
        EXPECT_TRUE(windows.front()->isVisible());
        EXPECT_TRUE(windows.front()->toPlainText().contains(QStringLiteral("おばけ君モード")));
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(HelpTest, LeavingTheDialogClosesItsHelp)
{
    Open();
    dialog->show();
    dialog->procedures().HELP_Click();
    QTest::mouseClick(&Find<QPushButton>("EXIT"), Qt::LeftButton);
    // The closed help window is still a child of the dialog, so it is found here and only its
    // visibility has changed.
    ASSERT_EQ(HelpWindows().size(), 1);
    EXPECT_FALSE(HelpWindows().front()->isVisible());
}

TEST_F(HelpTest, AMissingHelpFileIsReportedInTheHelpWindow)
{
    Open();
    dialog->show();
    const std::string missing = (test::ScratchDir() / "zomkass1.hlp").string();
    // The call reports success even though the file is missing; the failure appears as the
    // window's text instead.
    EXPECT_TRUE(WinHelp(dialog.get(), missing, HELP_INDEX, 0));
    ASSERT_EQ(HelpWindows().size(), 1);
    EXPECT_EQ(HelpWindows().front()->toPlainText(),
        QStringLiteral("ヘルプファイル %1 を開けませんでした。").arg(QString::fromStdString(missing)));
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
} // namespace zomka
