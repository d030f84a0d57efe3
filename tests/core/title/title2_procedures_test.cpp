// The title's timer over stand-in controls: what each tick does to the
// frames, the timer and the form. No toolkit; also run under Wine.
#include "core/title/title2.h"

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
    struct Row {
        int lastShown; // every frame up to this one is visible
        int interval;
        bool running;
        int unloads;
    };
    const Row afterTick[] = {
        { 1, 1500, true, 0 },
        { 2, 1500, true, 0 },
        { 3, 550, true, 0 },
        { 4, 1200, true, 0 },
        { 4, 1200, false, 1 },
    };
    Form Me;
    Timer Timer1;
    std::array<Image, 5> images {};
    images[0].visible = true;
    title2 form({ Me, Timer1, { &images[0], &images[1], &images[2], &images[3], &images[4] } });
    int tick = 0;
    for (const Row& row : afterTick) {
        SCOPED_TRACE(++tick);
        form.Timer1_Timer();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(images[k].visible, k <= row.lastShown) << "frame " << k;
        EXPECT_EQ(Timer1.interval, row.interval);
        EXPECT_EQ(Timer1.enabled, row.running);
        EXPECT_EQ(Me.unloads, row.unloads);
    }
}

} // namespace
} // namespace zomka
