/*
 * Drives the saver form through its public calls and through real input events, and checks what it
 * shows, reads and reports. The fixture fills the global Shared before a form is built, because
 * the form takes its colour from there and writes the ghost mode back. Ending the saver is a
 * callback that here only counts, so a test can go on after the form has asked to end. The
 * movement test also replaces the form's clock, which makes its times exact.
 */
#include "qt/saver/form1.h"

#include "core/startup/shared_values.h"
#include "qt/runtime/get_nearest_color.h"
#include "scripted_random.h"
#include "settings_file.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zomka {
namespace {

class Form1Test : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        Shared = SharedValues {};
        Shared.RedValue = 200;
        Shared.GreenValue = 200;
        Shared.BlueValue = 250;
        Shared.ScreenWidthPixels = 640;
    }

    std::unique_ptr<Form1> Load()
    {
        // The callback holds the fixture's address, so a form must not outlive the test that
        // loaded it.
        return std::make_unique<Form1>(
            random, [this] { ++ends; }, PrimaryPlace());
    }

    test::ScriptedRandom random { 0.5 };
    int ends = 0;
};

TEST_F(Form1Test, CoversTheScreenInTheBackdropColour)
{
    // Three different channel values, so that swapped channels cannot pass unnoticed.
    Shared.RedValue = 10;
    Shared.GreenValue = 120;
    Shared.BlueValue = 230;
    auto form = Load();
    EXPECT_EQ(form->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Asking the form's own device keeps the expectation right at whatever depth the tests run.
    const COLORREF expected = GetNearestColor(form.get(), RGB(10, 120, 230));
    EXPECT_EQ(form->BackColor(), expected);
    const QImage shown = form->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(640, 480));
    for (QPoint p : { QPoint(0, 0), QPoint(639, 479), QPoint(320, 240) })
        EXPECT_EQ(shown.pixel(p), ToPixel(expected));
}

TEST_F(Form1Test, ReadsTheTickAndTheGhostFlag)
{
    struct Case {
        test::SettingLines file;
        int interval;
        bool ghost;
    };
    const Case cases[] = {
        { {}, 150, false }, // no file: the defaults
        { { { "HSCROLL", "37" }, { "ObakeFlg", "0" } }, 37, true },
        // the tick within its range (the range's own cases are the settings'); only 0 is ghost mode
        { { { "HSCROLL", "5000" }, { "ObakeFlg", "1" } }, 1000, false },
    };
    // Shared is not reset between the cases, so the last one also shows that loading clears the
    // ghost mode the case before it had set.
    for (const Case& c : cases) {
        test::ResetScratch();
        if (!c.file.empty())
            test::WriteSettingsFile(c.file);
        auto form = Load();
        EXPECT_EQ(form->interval(), c.interval);
        EXPECT_EQ(Shared.GhostMode, c.ghost);
    }
}

// The rule itself is SaverInput's; here, that the form hands it the moves, their
// times and its scale, and ends the saver when it says so.
TEST_F(Form1Test, MovementBeyondTwoPixelsInATenthOfASecondEnds)
{
    struct Move {
        double x, y;
        std::int64_t ms;
    };
    struct Case {
        const char* what;
        int scale;
        std::vector<Move> moves;
        std::size_t endsAtMove; // 0: never
    };
    // Distance counts within a tenth of a second: a pixel every 30 ms makes 3 pixels in 90 ms and
    // ends at the fourth move, while 2 pixels per 100 ms only reach the limit. A pause does not
    // forget the last position, so 4 pixels after 5 seconds still end. At scale 2 those 4 pixels
    // count as 2.
    const Case cases[] = {
        { "the first move only records", 1, { { 300, 300, 0 } }, 0 },
        { "jitter", 1, { { 300, 300, 0 }, { 301, 299, 1 }, { 299, 301, 2 }, { 301, 301, 3 } }, 0 },
        { "a pixel every 30 ms", 1, { { 300, 300, 0 }, { 301, 300, 30 }, { 302, 300, 60 }, { 303, 300, 90 } }, 4 },
        { "two pixels every 100 ms", 1, { { 300, 300, 0 }, { 302, 300, 100 }, { 304, 300, 200 } }, 0 },
        { "one jump", 1, { { 300, 300, 0 }, { 304, 300, 5000 } }, 2 },
        { "the same jump at scale 2", 2, { { 300, 300, 0 }, { 304, 300, 5000 } }, 0 },
    };
    // Static, so that the clock lambda can read it without a capture.
    static std::int64_t nowNs = 0; // the form's clock: each move's time
    for (const Case& c : cases) {
        FormPlace place = PrimaryPlace();
        place.frame.screen.scale = c.scale;
        nowNs = 0;
        Form1 form(
            random, [this] { ++ends; }, place, [] { return nowNs; });
        ends = 0;
        // Counted from 1, which leaves 0 to mean that no move ended the saver.
        std::size_t endedAt = 0;
        for (std::size_t i = 0; i < c.moves.size() && endedAt == 0; ++i) {
            nowNs = c.moves[i].ms * 1'000'000;
            form.Form_MouseMove(c.moves[i].x, c.moves[i].y);
            if (ends)
                endedAt = i + 1;
        }
        EXPECT_EQ(endedAt, c.endsAtMove) << c.what;
    }
}

// A key, even a lone modifier, and any button end the running saver; a small
// move does not.
TEST_F(Form1Test, AnyKeyOrButtonEnds)
{
    auto form = Load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Shift);
    // A click is a press and a release, yet the count rises by one.
    EXPECT_EQ(ends, 1);
    QTest::mouseClick(form.get(), Qt::RightButton);
    EXPECT_EQ(ends, 2);
    QTest::mouseMove(form.get(), QPoint(100, 100));
    QTest::mouseMove(form.get(), QPoint(101, 101));
    EXPECT_EQ(ends, 2);
}

} // namespace
} // namespace zomka
