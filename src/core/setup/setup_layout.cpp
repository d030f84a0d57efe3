#include "setup_layout.h"

#include "core/runtime/twips.h"
#include "core/resources/frmsetup_design.h"

#include <algorithm>
#include <cmath>

namespace zomka {
namespace {

// What the forms run time uses where the design names no font: the Japanese
// system's proportional gothic at 9 points.
constexpr FontSpec FormsDefaultFont { "ＭＳ Ｐゴシック", 9, false };

// The Japanese faces all start with the full-width letters ＭＳ.
bool IsJapaneseFace(std::string_view face)
{
    return face.starts_with("ＭＳ");
}

SetupFont FontAt(const FontSpec& spec, int dpi)
{
    return { spec.face, -static_cast<int>(std::lround(spec.points * dpi / 72.0)), spec.bold,
        IsJapaneseFace(spec.face) };
}

SetupControlKind KindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::CommandButton:
        return SetupControlKind::CommandButton;
    case ControlKind::HScrollBar:
        return SetupControlKind::ScrollBar;
    case ControlKind::PictureBox:
        return SetupControlKind::PictureBox;
    case ControlKind::CheckBox:
        return SetupControlKind::CheckBox;
    default:
        return SetupControlKind::Label;
    }
}

FrameRect ToPixels(const TwipsRect& rect, double twipsPerPixel)
{
    return { TwipsToPixels(rect.left, twipsPerPixel), TwipsToPixels(rect.top, twipsPerPixel),
        TwipsToPixels(rect.width, twipsPerPixel), TwipsToPixels(rect.height, twipsPerPixel) };
}

} // namespace

ScreenMetrics SetupScreen(int width, int height, int dpi)
{
    ScreenMetrics screen;
    screen.TwipsPerPixelX = screen.TwipsPerPixelY = TwipsPerPixelAt(dpi);
    screen.Width = PixelsToTwips(width, screen.TwipsPerPixelX);
    screen.Height = PixelsToTwips(height, screen.TwipsPerPixelY);
    return screen;
}

SetupLayout SetupLayoutAt(int dpi)
{
    const double twips = TwipsPerPixelAt(dpi);
    SetupLayout layout;
    layout.caption = FrmSetupForm.caption;
    layout.backColour = *FrmSetupForm.backColour;
    layout.clientWidth = TwipsToPixels(FrmSetupForm.rect.width, twips);
    layout.clientHeight = TwipsToPixels(FrmSetupForm.rect.height, twips);
    for (const ControlDesign& design : FrmSetupControls) {
        layout.controls.push_back({ design.name, KindOf(design.kind), design.tabIndex.value_or(0),
            TakesFocus(design.kind), ToPixels(design.rect, twips), design.caption, design.backColour, design.foreColour,
            FontAt(design.font.value_or(FormsDefaultFont), dpi), design.alignment == TextAlignment::Centre,
            design.border, design.value, design.min, design.max });
    }
    std::ranges::stable_sort(layout.controls, {}, &SetupControl::tabIndex);
    return layout;
}

} // namespace zomka
