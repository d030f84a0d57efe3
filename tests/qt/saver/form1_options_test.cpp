// The saver form takes this run's options over the settings file.
#include "qt/saver/form1.h"

#include "scripted_random.h"
#include "settings_file.h"
#include "core/startup/run_options.h"
#include "core/startup/shared_values.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

class Form1Options : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        test::WriteSettingsFile({ { "HSCROLL", "37" }, { "ObakeFlg", "-1" } });
        Shared = SharedValues {};
        Shared.ScreenWidthPixels = 640;
    }
    void TearDown() override { ThisRun = {}; }

    std::unique_ptr<Form1> Load(const FormPlace& place)
    {
        return std::make_unique<Form1>(
            random, [] {}, place);
    }

    test::ScriptedRandom random { 0.5 };
};

TEST_F(Form1Options, TheTickAndGhostModeOfTheCommandLine)
{
    ThisRun.delay = 900;
    ThisRun.obakeFlag = 0;
    auto form = Load(PrimaryPlace());
    EXPECT_EQ(form->interval(), 900);
    EXPECT_TRUE(Shared.GhostMode);
}

TEST_F(Form1Options, TheFileWithoutThem)
{
    auto form = Load(PrimaryPlace());
    EXPECT_EQ(form->interval(), 37);
    EXPECT_FALSE(Shared.GhostMode);
}

// A child of a host's window asks no window manager to keep it on top or
// full-screen: on X each such wish is a message to whoever watches the root.
TEST_F(Form1Options, InAHostsWindowTheFormWantsNoWindowState)
{
    auto hosted = Load(HostPlace(QSize(320, 240)));
    EXPECT_FALSE(hosted->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(hosted->windowState(), Qt::WindowNoState);
    auto own = Load(PrimaryPlace());
    EXPECT_TRUE(own->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(own->windowState().testFlag(Qt::WindowFullScreen));
}

} // namespace
} // namespace zomka
