#pragma once
// The title form: the title picture with the somersault frames over its blank
// corner. Each frame lies above those with lower indices, so revealing them in
// turn shows each new frame over the last.
#include "design.h"

namespace zomka {

inline constexpr FormDesign Title2Form {
    .name = "title2",
    .border = BorderStyle::NoBorder,
    .caption = "Form2",
    .rect = { 1095, 1620, 3885, 1875 }, // resized to its picture at load
    .icon = Picture::NoPicture,
    .picture = Picture::TitlePicture,
};

inline constexpr TwipsRect TitleFrameRect { 2880, 840, 675, 750 };

inline constexpr ControlTable<6> Title2Controls { {
    {
        .name = "Timer1",
        .kind = ControlKind::Timer,
        .interval = 1500,
        .enabled = true,
    },
    { .name = "Image1",
        .kind = ControlKind::Image,
        .arrayIndex = 4,
        .rect = TitleFrameRect,
        .visible = false,
        .picture = Picture::TitleFrame4,
        .border = false },
    { .name = "Image1",
        .kind = ControlKind::Image,
        .arrayIndex = 3,
        .rect = TitleFrameRect,
        .visible = false,
        .picture = Picture::TitleFrame3,
        .border = false },
    { .name = "Image1",
        .kind = ControlKind::Image,
        .arrayIndex = 2,
        .rect = TitleFrameRect,
        .visible = false,
        .picture = Picture::TitleFrame2,
        .border = false },
    { .name = "Image1",
        .kind = ControlKind::Image,
        .arrayIndex = 1,
        .rect = TitleFrameRect,
        .visible = false,
        .picture = Picture::TitleFrame1,
        .border = false },
    { .name = "Image1",
        .kind = ControlKind::Image,
        .arrayIndex = 0,
        .rect = TitleFrameRect,
        .visible = true,
        .picture = Picture::TitleFrame0,
        .border = false },
} };

} // namespace zomka
