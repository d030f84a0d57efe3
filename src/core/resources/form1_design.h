#pragma once
// The saver window: borderless, and covering the screen once loaded. Its two
// picture boxes stay hidden; they only hold the sprite sheets to copy from.
#include "design.h"

namespace zomka {

inline constexpr FormDesign Form1Form {
    .name = "Form1",
    .border = BorderStyle::NoBorder,
    .controlBox = false,
    .caption = "Form1",
    .backColour = ColourValue(255, 255, 255),
    .rect = { 1740, 1590, 4830, 1695 },
    .icon = Picture::ProgramIcon,
    .autoRedraw = true,
};

inline constexpr ControlTable<3> Form1Controls { {
    {
        .name = "StarData",
        .kind = ControlKind::PictureBox,
        .tabIndex = 1,
        .rect = { 720, 120, 1140, 1470 },
        .visible = false,
        .picture = Picture::GhostSheet,
        .border = false,
        .autoSize = true,
        .autoRedraw = true,
    },
    {
        .name = "SnowData",
        .kind = ControlKind::PictureBox,
        .tabIndex = 0,
        .rect = { 1920, 120, 3150, 3930 },
        .visible = false,
        .picture = Picture::MarcherSheet,
        .border = false,
        .autoSize = true,
        .autoRedraw = true,
    },
    {
        .name = "Timer1",
        .kind = ControlKind::Timer,
        .interval = 10, // replaced at load by the speed setting
        .enabled = true,
    },
} };

} // namespace zomka
