/*
 * Describes the settings dialog purely as compile-time data: one form record, four shared fonts
 * and a table of controls that refers to them. Each rectangle is left, top, width, height, with
 * the controls placed from the form's own corner. Nothing here reacts to input; code that builds
 * the dialog has to supply the behaviour, and the live values of the speed label and the colour
 * sample.
 */
#pragma once
// The settings dialog. Its controls are listed in tab order, which is also
// their stacking order (they meet only along one-pixel edges); none of them is
// the default or the cancel button. The bars' values and the check box are
// set from the settings at load.
#include "design.h"

namespace zomka {

// The controls reach 4095 across (120 + 3975) and 3495 down (3240 + 255), so they fit in this 4260
// by 3615 size; a control moved further out needs a larger form. Label5, Label6 and CheckWaveObake
// repeat this back colour so that they blend into the form: change all four together.
inline constexpr FormDesign FrmSetupForm {
    .name = "frmSetup",
    .border = BorderStyle::FixedDouble,
    .controlBox = false,
    .caption = "せっていがめん",
    .backColour = RGB(0, 0, 128),
    .rect = { 2025, 1635, 4260, 3615 }, // centred on the screen at load
    .icon = Picture::GhostIcon,
};

// The family name is written with full-width ＭＳ, and has to stay so: ASCII letters would make a
// different string. EXIT and Label1 use this font. A control that names no font, such as HELP or
// OK, keeps the default of its record instead.
inline constexpr FontSpec GothicRegular12 { "ＭＳ ゴシック", 12, false };
// Used by the heading, Label2, alone.
inline constexpr FontSpec GothicBold12 { "ＭＳ ゴシック", 12, true };
// The 975 in the name stands for the size 9.75, here and in the next font.
inline constexpr FontSpec GothicRegular975 { "ＭＳ ゴシック", 9.75, false };
// Only the letters R, G and B beside the colour bars use this font; the Japanese captions that
// name a font use the Gothic ones.
inline constexpr FontSpec RoundedBold975 { "Arial Rounded MT Bold", 9.75, true };

// Tab indices run from 0 to 20 in row order, so a new row means raising the 21 and renumbering
// those after it. Designated members must follow their declaration order, and omitted ones keep
// their defaults. Neighbours share an edge 15 units wide: LabelRed ends at 840 + 375 = 1215 and
// HScrollRed starts at 1200. Several rows end at 4095, as in 1200 + 2895 and 1080 + 3015, so a
// moved left edge needs a new width. The colour bars span 0 to 255, one RGB component each.
// HScroll1 counts milliseconds, so its low end lies under はやい (fast).
inline constexpr ControlTable<21> FrmSetupControls { {
    { .name = "EXIT", .kind = ControlKind::CommandButton, .tabIndex = 0,
        .rect = { 1560, 2760, 1215, 375 }, .caption = "戻る", .font = GothicRegular12 },
    { .name = "LabelBlue", .kind = ControlKind::Label, .tabIndex = 1,
        .rect = { 840, 1800, 375, 255 }, .caption = "B",
        .backColour = RGB(0, 0, 255), .foreColour = RGB(255, 255, 255),
        .font = RoundedBold975, .alignment = TextAlignment::Centre },
    { .name = "Label2", .kind = ControlKind::Label, .tabIndex = 2,
        .rect = { 120, 120, 3975, 375 }, .caption = "ゾムカ君のスクリーンセーバー",
        .backColour = RGB(0, 0, 255), .foreColour = RGB(255, 255, 255),
        .font = GothicBold12, .alignment = TextAlignment::Centre },
    { .name = "Label3", .kind = ControlKind::Label, .tabIndex = 3,
        .rect = { 120, 480, 3975, 255 }, .caption = "Version 1.0",
        .backColour = RGB(0, 0, 192), .foreColour = RGB(255, 255, 255),
        .font = GothicRegular975, .alignment = TextAlignment::Centre },
    { .name = "LabelRed", .kind = ControlKind::Label, .tabIndex = 4,
        .rect = { 840, 1320, 375, 255 }, .caption = "R",
        .backColour = RGB(255, 0, 0), .foreColour = RGB(255, 255, 255),
        .font = RoundedBold975, .alignment = TextAlignment::Centre },
    { .name = "HELP", .kind = ControlKind::CommandButton, .tabIndex = 5,
        .rect = { 2760, 2760, 1335, 375 }, .caption = "ヘルプ" },
    { .name = "OK", .kind = ControlKind::CommandButton, .tabIndex = 6,
        .rect = { 120, 2760, 1455, 375 }, .caption = "設定を保存" },
    { .name = "HScroll1", .kind = ControlKind::HScrollBar, .tabIndex = 7,
        .rect = { 1080, 2400, 3015, 270 }, .value = 1, .min = 1, .max = 1000 },
    { .name = "Label5", .kind = ControlKind::Label, .tabIndex = 8,
        .rect = { 1080, 2160, 615, 255 }, .caption = "はやい",
        .backColour = RGB(0, 0, 128), .foreColour = RGB(255, 255, 255),
        .font = GothicRegular975, .alignment = TextAlignment::Centre },
    { .name = "Label6", .kind = ControlKind::Label, .tabIndex = 9,
        .rect = { 3120, 2160, 975, 255 }, .caption = "ゆっくり",
        .backColour = RGB(0, 0, 128), .foreColour = RGB(255, 255, 255),
        .font = GothicRegular975, .alignment = TextAlignment::Centre },
    // Shows the speed value at run time.
    { .name = "LabelScroll", .kind = ControlKind::Label, .tabIndex = 10,
        .rect = { 240, 2400, 495, 255 },
        .backColour = RGB(128, 128, 128), .foreColour = RGB(255, 255, 255),
        .alignment = TextAlignment::Left },
    { .name = "Label7", .kind = ControlKind::Label, .tabIndex = 11,
        .rect = { 720, 2400, 375, 255 }, .caption = "ms",
        .backColour = RGB(128, 128, 128), .foreColour = RGB(255, 255, 255),
        .alignment = TextAlignment::Left },
    { .name = "Label8", .kind = ControlKind::Label, .tabIndex = 12,
        .rect = { 120, 2160, 855, 255 }, .caption = "移動速度",
        .backColour = RGB(192, 192, 192),
        .font = GothicRegular975, .alignment = TextAlignment::Centre },
    { .name = "LabelGreen", .kind = ControlKind::Label, .tabIndex = 13,
        .rect = { 840, 1560, 375, 255 }, .caption = "G",
        .backColour = RGB(0, 128, 0), .foreColour = RGB(255, 255, 255),
        .font = RoundedBold975, .alignment = TextAlignment::Centre },
    { .name = "HScrollRed", .kind = ControlKind::HScrollBar, .tabIndex = 14,
        .rect = { 1200, 1320, 2895, 270 }, .value = 0, .min = 0, .max = 255 },
    { .name = "HScrollGreen", .kind = ControlKind::HScrollBar, .tabIndex = 15,
        .rect = { 1200, 1560, 2895, 270 }, .value = 0, .min = 0, .max = 255 },
    { .name = "HScrollBlue", .kind = ControlKind::HScrollBar, .tabIndex = 16,
        .rect = { 1200, 1800, 2895, 270 }, .value = 0, .min = 0, .max = 255 },
    // Its back colour previews the chosen colour at run time.
    { .name = "ColorSample", .kind = ControlKind::PictureBox, .tabIndex = 17,
        .rect = { 120, 1320, 615, 735 } },
    { .name = "Label1", .kind = ControlKind::Label, .tabIndex = 18,
        .rect = { 120, 960, 855, 255 }, .caption = "背景色",
        .backColour = RGB(192, 192, 192), .foreColour = RGB(0, 0, 0),
        .font = GothicRegular12, .alignment = TextAlignment::Centre },
    { .name = "CheckWaveObake", .kind = ControlKind::CheckBox, .tabIndex = 19,
        .rect = { 2400, 840, 1695, 390 }, .caption = "おばけ君モード",
        .backColour = RGB(0, 0, 128), .foreColour = RGB(255, 255, 255),
        .font = GothicRegular975, .value = 0 },
    { .name = "Label4", .kind = ControlKind::Label, .tabIndex = 20,
        .rect = { 120, 3240, 3975, 255 }, .caption = "(C) 2026 ゾムカ君の行進 開発チーム",
        .backColour = RGB(0, 0, 192), .foreColour = RGB(255, 255, 255),
        .font = GothicRegular975, .alignment = TextAlignment::Centre },
} };

} // namespace zomka
