// Every header a front end includes to wire the forms and the saver, after
// the platform's own headers, whose macros take names like RGB, SRCCOPY,
// WinHelp (Windows) or None, Bool, Status (X11): this file builds only while
// none of ours is named so. (GoogleTest comes first: it has a None of its own.)
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "core/runtime/colour_value.h"
#include "core/runtime/form_controls.h"
#include "core/runtime/monotonic_clock.h"
#include "core/runtime/random_source.h"
#include "core/runtime/scale.h"
#include "core/runtime/scaled_screen.h"
#include "core/runtime/screen_metrics.h"
#include "core/runtime/scroll_bar_model.h"
#include "core/runtime/surface.h"
#include "core/resources/design.h"
#include "core/resources/form1_design.h"
#include "core/resources/frmsetup_design.h"
#include "core/resources/pixel_rect.h"
#include "core/resources/title2_design.h"
#include "core/resources/sheet_geometry.h"
#include "core/saver/saver_session.h"
#include "core/saver/tick_counter_file.h"
#include "core/setup/frmsetup.h"
#include "core/startup/cursor_loops.h"
#include "core/startup/run_options.h"
#include "core/title/title2.h"
#include "core/title/title_place.h"
#include "core/title/title_session.h"

namespace {

// The design's colours are the original's values, red in the low byte.
TEST(CoreHeaders, ShareTheirTypesWithThePlatformsHeaders)
{
    EXPECT_EQ(*zomka::FrmSetupForm.backColour, 0x800000u);
    EXPECT_EQ(zomka::ToPixel(zomka::ColourValue(1, 2, 3)), 0xFF010203u);
}

} // namespace
