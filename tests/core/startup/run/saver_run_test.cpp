// One run as Main sequences it, on a display that records what it is asked
// to show: the title, then the parade on every output, the settings read at
// the moments the original reads them, and the input rule of each stage.
#include "core/startup/run/saver_run.h"

#include "core/startup/run_options.h"
#include "scripted_random.h"
#include "settings_file.h"
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zomka {
namespace {

constexpr std::int64_t Ms = 1'000'000;
// The time of the first Wake, from which the title's times are counted. As it is not zero, a
// duration mistaken for a clock time shows up in the checks.
constexpr std::int64_t Started = 7'000 * Ms;
constexpr std::int64_t TitleEnds = Started + 6250 * Ms;

// Pictures of one colour each, at the design's sizes, so the card says which shows.
struct Pictures {
    test::Pixels picture { 255, 125, 0xFF101010 };
    std::vector<test::Pixels> frames;
    test::Pixels sheet = test::MakeSheet();

    Pictures()
    {
        // The frame's number is in the lowest byte of its colour, so one pixel read from the card
        // tells which frame was drawn: 0xFF200004 is frame 4.
        for (int k = 0; k < TitleFrameCount; ++k)
            frames.emplace_back(45, 50, 0xFF200000u + static_cast<std::uint32_t>(k));
    }

    // The surfaces returned point into this object's pixels, so it has to outlive them and keep
    // its vector unchanged.
    RunPictures run()
    {
        RunPictures pictures { sheet.surface(), { picture.surface(), {} } };
        for (int k = 0; k < TitleFrameCount; ++k)
            pictures.title.frames[k] = frames[k].surface();
        return pictures;
    }
};

struct RecordingDisplay final : RunDisplay {
    std::vector<std::string> calls;
    std::vector<ParadeOutput> outputs; // what OpenParade opens
    COLORREF asked = 0;
    // Counts as the Win32 ShowCursor does: it starts at 0, and the pointer is hidden while the
    // count is below zero.
    int cursorCount = 0;
    std::optional<std::int64_t> wakeAt;
    std::uint32_t cardFramePixel = 0; // the card's pixel in the middle of the somersault
    std::vector<test::Pixels> frames;

    void ShowTitle(const Surface& card, const TitleLayout& layout) override
    {
        calls.push_back("title");
        const PixelRect& f = layout.frames;
        // Samples the centre of the area where the frames are drawn; the card is read during the
        // call, and no reference to it is kept.
        cardFramePixel = card.row(f.y + f.height / 2)[f.x + f.width / 2];
    }
    std::vector<ParadeOutput> OpenParade(COLORREF backdrop) override
    {
        calls.push_back("open");
        asked = backdrop;
        return outputs;
    }
    void CloseTitle() override { calls.push_back("close title"); }
    void ShowParade(OutputId output, std::span<const PixelRect>) override
    {
        calls.push_back("parade " + std::to_string(output));
    }
    // Kept out of `calls`, so the lists compared in the tests hold only what is shown, opened,
    // closed or ended.
    void WakeAt(std::optional<std::int64_t> dueNs) override { wakeAt = dueNs; }
    int ShowCursor(bool show) override { return cursorCount += show ? 1 : -1; }
    void End() override { calls.push_back("end"); }

    // An output of 640 x 480 (or as given) with a frame of its own.
    void AddOutput(OutputId id, int width = 640, int height = 480, bool shown = true)
    {
        // The output's surface points into the frame just added, so `frames` needs its capacity
        // reserved before the first call; growing it would relocate the earlier frames.
        frames.emplace_back(width, height, 0);
        outputs.push_back({ id, ScaleScreen(width, height, 1), 0xFFC8C8FA, frames.back().surface(), shown });
    }
};

class SaverRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        // ThisRun is shared by the whole program, so options set by one test would reach the next.
        // The fixture's SaverRun is already constructed at this point; tests set their options
        // after this and before Start.
        ThisRun = RunOptions {};
        display.frames.reserve(8);
    }
    void TearDown() override { ThisRun = RunOptions {}; }

    // The card on the screen, loaded at `Started`.
    void Start()
    {
        run.Start(ScaleScreen(640, 480, 1));
        // Start alone leaves the display's log empty. It is the first Wake that shows the title
        // and sets the time it is counted from.
        run.Wake(Started);
    }

    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(display.calls.begin(), display.calls.end(), call));
    }

    Pictures pictures;
    RunPictures runPictures = pictures.run();
    RecordingDisplay display;
    test::ScriptedRandom random { 0.5 };
    // Declared last because it is built from the members above; it is therefore also destroyed
    // before them.
    SaverRun run { display, runPictures, random };
};

TEST_F(SaverRunTest, HidesThePointerShowsTheTitleThenCoversEveryOutputBeforeTheTitleGoes)
{
    display.AddOutput(1);
    display.AddOutput(2, 800, 600);
    run.Start(ScaleScreen(640, 480, 1));
    EXPECT_EQ(run.NextDueNs(), 0) << "it loads at once";
    run.Wake(Started);
    EXPECT_EQ(run.NextDueNs(), Started + 1500 * Ms);
    EXPECT_EQ(display.cursorCount, -1);
    EXPECT_EQ(run.stage(), SaverRun::Stage::Title);
    EXPECT_EQ(display.calls, std::vector<std::string> { "title" });
    EXPECT_EQ(display.cardFramePixel, 0xFF200000u) << "frame 0 at once";

    run.Wake(Started + 1500 * Ms);
    EXPECT_EQ(display.cardFramePixel, 0xFF200001u);
    // One nanosecond before the end the last frame, number 4, still stands.
    run.Wake(TitleEnds - 1);
    EXPECT_EQ(run.stage(), SaverRun::Stage::Title);
    EXPECT_EQ(display.cardFramePixel, 0xFF200004u);

    // Clears the log of the title's redraws, so that the list below shows the change of stage
    // alone. Both outputs are painted before the title closes, which leaves no moment with the
    // screen uncovered.
    display.calls.clear();
    run.Wake(TitleEnds);
    EXPECT_EQ(run.stage(), SaverRun::Stage::Parade);
    EXPECT_EQ(display.calls, (std::vector<std::string> { "open", "parade 1", "parade 2", "close title" }));
    EXPECT_EQ(run.NextDueNs(), TitleEnds + 150 * Ms);
    EXPECT_EQ(display.cursorCount, -1) << "hidden all the while";
}

// The colours are read before the title, the mode and the tick when Form1
// loads after it: a save made during the title reaches only those two.
TEST_F(SaverRunTest, ReadsTheColoursAtTheStartAndTheModeAndTickAsTheParadeLoads)
{
    display.AddOutput(1);
    test::WriteSettingsFile({ { "uRed", "10" }, { "uGreen", "20" }, { "uBlue", "30" }, { "HSCROLL", "40" } });
    Start();
    // Written between the title's start and the parade's, this second save must change the tick
    // from 40 to 70 and turn the ghosts on, but leave the backdrop at 10, 20, 30.
    test::WriteSettingsFile({ { "uRed", "99" }, { "uGreen", "99" }, { "uBlue", "99" }, { "HSCROLL", "70" },
        { "ObakeFlg", "0" } });
    run.Wake(TitleEnds);
    EXPECT_EQ(display.asked, ColourValue(10, 20, 30));
    EXPECT_EQ(run.interval(), 70);
    // The flag is inverted: 0 means ghost mode is on, and -1, as in the next test, means it is
    // off.
    EXPECT_TRUE(run.values().GhostMode);
    EXPECT_EQ(run.values().ObakeFlag, 0);
    EXPECT_EQ(run.values().ScreenWidthPixels, 640);
}

TEST_F(SaverRunTest, ThisRunsOptionsWinOverTheFile)
{
    display.AddOutput(1);
    test::WriteSettingsFile({ { "uRed", "10" }, { "HSCROLL", "40" }, { "ObakeFlg", "0" } });
    ThisRun.backdrop = BackdropColour { 1, 2, 3 };
    ThisRun.delay = 500;
    ThisRun.obakeFlag = -1;
    Start();
    run.Wake(TitleEnds);
    EXPECT_EQ(display.asked, ColourValue(1, 2, 3));
    EXPECT_EQ(run.interval(), 500);
    EXPECT_FALSE(run.values().GhostMode);
}

// During the title only a key ends the run; the saver never comes then.
TEST_F(SaverRunTest, DuringTheTitleAKeyEndsTheRunAndTheMouseDoesNothing)
{
    display.AddOutput(1);
    Start();
    run.Button(1);
    run.Move(1, 0, 0, Started + 1 * Ms);
    // A jump of 300 pixels each way, far more than ends the run during the parade.
    run.Move(1, 300, 300, Started + 2 * Ms);
    EXPECT_EQ(run.stage(), SaverRun::Stage::Title);
    run.Key();
    EXPECT_EQ(run.stage(), SaverRun::Stage::Ended);
    // The count goes from -1 to 1, a net two steps up and not just one back to 0.
    EXPECT_EQ(display.cursorCount, 1) << "shown again, as EndSaver leaves it";
    EXPECT_EQ(display.calls.back(), "end");
    // A wake-up that was already under way may arrive after the end; it must not open the parade.
    run.Wake(TitleEnds);
    EXPECT_EQ(Count("open"), 0);
    EXPECT_EQ(run.NextDueNs(), std::nullopt);
}

TEST_F(SaverRunTest, DuringTheParadeAKeyAButtonOrAMoveEndsTheRunThroughEndSaver)
{
    struct Case {
        const char* input;
        void (*give)(SaverRun&);
    };
    const Case cases[] = {
        { "key", [](SaverRun& r) { r.Key(); } },
        { "button", [](SaverRun& r) { r.Button(2); } },
        { "move", [](SaverRun& r) {
             // The first position does not end the run, and neither does a step of 1 across and 2
             // down. The last position is 4 across from the first and 3 from the second, which is
             // enough.
             r.Move(2, 100, 100, TitleEnds + 10 * Ms);
             r.Move(2, 101, 102, TitleEnds + 20 * Ms); // a jolt: the saver stays
             // A failed ASSERT leaves only this lambda, not the test, so the checks after the call
             // still run.
             ASSERT_EQ(r.stage(), SaverRun::Stage::Parade);
             r.Move(2, 104, 102, TitleEnds + 30 * Ms);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Each case needs a display and a run of its own, since a run that has ended does not
        // start again. The display is declared first so that it outlives the run that refers to
        // it.
        RecordingDisplay shown;
        shown.frames.reserve(2);
        shown.AddOutput(1);
        shown.AddOutput(2);
        SaverRun each(shown, runPictures, random);
        each.Start(ScaleScreen(640, 480, 1));
        each.Wake(Started);
        each.Wake(TitleEnds);
        c.give(each);
        EXPECT_EQ(each.stage(), SaverRun::Stage::Ended);
        EXPECT_EQ(shown.cursorCount, 1);
        EXPECT_EQ(std::count(shown.calls.begin(), shown.calls.end(), "end"), 1);
    }
}

TEST_F(SaverRunTest, WithoutTheTitleTheParadeComesAtOnce)
{
    display.AddOutput(1);
    ThisRun.title = false;
    run.Start(ScaleScreen(640, 480, 1));
    EXPECT_TRUE(display.calls.empty());
    run.Wake(Started);
    EXPECT_EQ(run.stage(), SaverRun::Stage::Parade);
    // No "close title" here, as none was opened, yet the pointer is hidden all the same.
    EXPECT_EQ(display.calls, (std::vector<std::string> { "open", "parade 1" }));
    EXPECT_EQ(display.cursorCount, -1);
    EXPECT_EQ(run.NextDueNs(), Started + 150 * Ms);
}

// Each output runs on its own: one not shown stands still while the others
// march, and goes on from where it was when shown again.
TEST_F(SaverRunTest, EachOutputTicksPausesAndGoesOnItsOwn)
{
    ThisRun.title = false;
    display.AddOutput(1);
    display.AddOutput(2, 640, 480, false);
    Start();
    display.calls.clear();
    // Output 2 was added as not shown, so the first tick paints output 1 alone.
    run.Wake(Started + 150 * Ms);
    EXPECT_EQ(display.calls, std::vector<std::string> { "parade 1" });

    run.Resume(2, Started + 200 * Ms);
    run.Pause(1);
    // Output 1 would have been due at 300 ms; with it paused, the next time is the resumed
    // output's 200 + 150.
    EXPECT_EQ(run.NextDueNs(), Started + 350 * Ms) << "the resumed output's first tick, an interval on";
    EXPECT_EQ(display.wakeAt, run.NextDueNs()) << "the display is told";
    display.calls.clear();
    run.Wake(Started + 350 * Ms);
    EXPECT_EQ(display.calls, std::vector<std::string> { "parade 2" });

    run.RemoveOutput(2);
    EXPECT_EQ(run.NextDueNs(), std::nullopt) << "the one left is paused";
    EXPECT_EQ(display.wakeAt, run.NextDueNs()) << "the display is told";
    display.frames.emplace_back(320, 200, 0);
    // A new output is painted at once and then ticks on its own count, 400 + 150 = 550 ms, not in
    // step with the others.
    run.AddOutput({ 3, ScaleScreen(320, 200, 1), 0xFF000000, display.frames.back().surface(), true },
        Started + 400 * Ms);
    EXPECT_EQ(display.calls.back(), "parade 3");
    EXPECT_EQ(run.NextDueNs(), Started + 550 * Ms);
    EXPECT_EQ(display.wakeAt, run.NextDueNs()) << "the display is told";
}

// The primary output's width is ScreenWidthPixels, and follows it.
TEST_F(SaverRunTest, ScreenWidthPixelsFollowsThePrimaryOutput)
{
    ThisRun.title = false;
    display.AddOutput(1, 800, 600);
    display.AddOutput(2, 1024, 768);
    Start();
    // Start was given a screen 640 wide, but the first output opened decides: 800.
    EXPECT_EQ(run.values().ScreenWidthPixels, 800);
    display.frames.emplace_back(1280, 720, 0);
    run.Reshape(1, ScaleScreen(1280, 720, 1), display.frames.back().surface());
    EXPECT_EQ(run.values().ScreenWidthPixels, 1280);
    display.frames.emplace_back(640, 480, 0);
    // Reshaping the second output leaves the value at 1280.
    run.Reshape(2, ScaleScreen(640, 480, 1), display.frames.back().surface());
    EXPECT_EQ(run.values().ScreenWidthPixels, 1280);
}

} // namespace
} // namespace zomka
