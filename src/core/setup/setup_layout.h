#pragma once
// The settings dialog's design on a screen at hand, for the Windows front
// end: every control's rectangle in pixels, its text and colours, and its
// font at the screen's DPI. This header shares no names with <windows.h>;
// the design tables, whose colour helpers are macros there, stay behind it.
#include "core/runtime/screen_metrics.h"
#include "core/saver/saver_frame.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zomka {

enum class SetupControlKind { CommandButton, Label, ScrollBar, PictureBox, CheckBox };

struct SetupFont {
    std::string_view face {}; // UTF-8
    int height = 0;           // character height in pixels, as a negative LOGFONT height takes it
    bool bold = false;
    bool japanese = false; // asks for the Shift-JIS character set
};

struct SetupControl {
    std::string_view name {};
    SetupControlKind kind = SetupControlKind::Label;
    int tabIndex = 0;
    bool takesFocus = false;
    FrameRect rect {};                          // pixels of the dialog's client area
    std::string_view caption {};                // UTF-8
    std::optional<std::uint32_t> backColour {}; // colour values, red in the low byte
    std::optional<std::uint32_t> foreColour {};
    SetupFont font {};
    bool centred = false;
    bool border = false; // picture boxes
    int value = 0;
    int min = 0;
    int max = 0;
};

struct SetupLayout {
    std::string_view caption {}; // UTF-8
    std::uint32_t backColour = 0;
    int clientWidth = 0; // the design's size is the client area, as on Linux
    int clientHeight = 0;
    std::vector<SetupControl> controls; // in tab order, the top of the stacking order first
};

// The primary screen of width x height pixels at `dpi` as the dialog's
// procedures see it: twips, and twips per pixel.
ScreenMetrics SetupScreen(int width, int height, int dpi);

// The dialog on a screen at `dpi`.
SetupLayout SetupLayoutAt(int dpi);

} // namespace zomka
