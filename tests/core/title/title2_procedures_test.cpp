// The title's timer over stand-in controls: what each tick does to the
// frames, the timer and the form. No toolkit; also run under Wine.
#include "core/title/title2.h"

#include "title_schedule.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace zomka {
namespace {

struct Image final : ImageControl {
    bool visible = false;
    void SetVisible(bool v) override { visible = v; }
};

struct Timer final : TimerControl {
    int interval = 1500;
    bool enabled = true;
    void SetInterval(int milliseconds) override { interval = milliseconds; }
    void SetEnabled(bool e) override { enabled = e; }
};

struct Form final : FormControl {
    int unloads = 0;
    void Unload() override { ++unloads; }
};

TEST(Title2Procedures, EachTickRevealsTheNextFrameUntilTheFormUnloads)
{
    Form Me;
    Timer Timer1;
    std::array<Image, 5> images {};
    images[0].visible = true;
    title2 form({ Me, Timer1, { &images[0], &images[1], &images[2], &images[3], &images[4] } });
    for (const test::TitleTick& row : test::TitleSchedule) {
        SCOPED_TRACE(row.ms);
        form.Timer1_Timer();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(images[k].visible, k <= row.topFrame) << "frame " << k;
        EXPECT_EQ(Timer1.interval, row.intervalAfter);
        EXPECT_EQ(Timer1.enabled, !row.unloads);
        EXPECT_EQ(Me.unloads, row.unloads ? 1 : 0);
    }
}

} // namespace
} // namespace zomka
