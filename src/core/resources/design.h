#pragma once
// The design of a form as plain data: the window's properties and its
// controls, with geometry in twips as the forms run time keeps it. Whatever
// builds the widgets converts to pixels with the screen's own twips per pixel.
#include "core/runtime/colour_value.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zomka {

// Captions are UTF-8; this fails to build if the compiler re-encodes them.
static_assert(std::string_view("ゾ").size() == 3, "string literals must be UTF-8");

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FontSpec {
    std::string_view face {};
    double points = 0;
    bool bold = false;
};

enum class BorderStyle { NoBorder, FixedDouble };

enum class ControlKind { CommandButton, Label, HScrollBar, PictureBox, CheckBox, Timer, Image };

// Command buttons always centre their caption; only labels choose.
enum class TextAlignment { Left, Centre };

enum class Picture {
    NoPicture,
    MarcherSheet,
    GhostSheet,
    TitlePicture,
    TitleFrame0,
    TitleFrame1,
    TitleFrame2,
    TitleFrame3,
    TitleFrame4,
    ProgramIcon,
    GhostIcon,
};

struct FormDesign {
    std::string_view name {};
    BorderStyle border = BorderStyle::NoBorder;
    bool controlBox = true;
    std::string_view caption {};
    std::optional<COLORREF> backColour {}; // none: the run time's default
    TwipsRect rect {};                     // from the screen's top-left corner
    Picture icon = Picture::NoPicture;
    Picture picture = Picture::NoPicture; // drawn at the client area's top-left corner
    bool autoRedraw = false;              // a persistent image behind the window
};

// An absent font or colour means the forms' default. Labels paint their back
// colour over their whole rectangle and have no border.
struct ControlDesign {
    std::string_view name {};
    ControlKind kind = ControlKind::Label;
    int arrayIndex = -1; // element of a control array, -1 when not in one
    std::optional<int> tabIndex {};
    TwipsRect rect {}; // from the form's client area; timers have none
    std::string_view caption {};
    std::optional<COLORREF> backColour {};
    std::optional<COLORREF> foreColour {};
    std::optional<FontSpec> font {};
    TextAlignment alignment = TextAlignment::Left;
    bool visible = true;
    // Scroll bars step by 1 for arrow and page alike; a check box's value 0 is clear.
    int value = 0;
    int min = 0;
    int max = 0;
    int interval = 0; // timers, milliseconds
    bool enabled = true;
    Picture picture = Picture::NoPicture;
    // Picture boxes and images.
    bool border = true;
    bool autoSize = false; // sized to its picture
    bool autoRedraw = false;
};

// Every table of controls lists them from the top of the stacking order: a
// control covers those after it where they overlap.
template <std::size_t N>
using ControlTable = std::array<ControlDesign, N>;

template <std::size_t N>
constexpr const ControlDesign* FindControl(const ControlTable<N>& controls, std::string_view name, int arrayIndex = -1)
{
    for (const ControlDesign& control : controls) {
        if (control.name == name && control.arrayIndex == arrayIndex)
            return &control;
    }
    return nullptr;
}

// Labels, images and timers never take the focus; tab skips them.
constexpr bool TakesFocus(ControlKind kind)
{
    return kind == ControlKind::CommandButton || kind == ControlKind::HScrollBar || kind == ControlKind::PictureBox
        || kind == ControlKind::CheckBox;
}

} // namespace zomka
