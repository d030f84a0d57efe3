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

#include "platform/colour_value.h"
#include "platform/form_controls.h"
#include "platform/monotonic_clock.h"
#include "platform/random_source.h"
#include "platform/scale.h"
#include "platform/scaled_screen.h"
#include "platform/screen_metrics.h"
#include "platform/surface.h"
#include "resources/forms/design.h"
#include "resources/forms/form1_design.h"
#include "resources/forms/frmsetup_design.h"
#include "resources/forms/pixel_rect.h"
#include "resources/forms/title2_design.h"
#include "resources/sheet_geometry.h"
#include "saver/saver_session.h"
#include "saver/tick_counter_file.h"
#include "setup/frmsetup.h"
#include "startup/cursor_loops.h"
#include "startup/run_options.h"
#include "title/title2.h"
#include "title/title_place.h"
#include "title/title_session.h"

namespace {

// The design's colours are the original's values, red in the low byte.
TEST(CoreHeaders, ShareTheirTypesWithThePlatformsHeaders)
{
    EXPECT_EQ(*zomka::FrmSetupForm.backColour, 0x800000u);
    EXPECT_EQ(zomka::ToPixel(zomka::ColourValue(1, 2, 3)), 0xFF010203u);
}

} // namespace
