#include "setup_layout.h"

#include "core/runtime/twips.h"
#include "core/resources/frmsetup_design.h"
#include "core/resources/pixel_rect.h"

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

} // namespace

SetupLayout SetupLayoutAt(int dpi)
{
    const double twips = TwipsPerPixelAt(dpi);
    SetupLayout layout;
    layout.clientWidth = TwipsToPixels(FrmSetupForm.rect.width, twips);
    layout.clientHeight = TwipsToPixels(FrmSetupForm.rect.height, twips);
    for (const ControlDesign& design : FrmSetupControls)
        layout.controls.push_back(
            { &design, ToPixels(design.rect, twips, twips), FontAt(design.font.value_or(FormsDefaultFont), dpi) });
    // Not ranges::stable_sort: the web build's standard library lacks it.
    std::stable_sort(
        layout.controls.begin(), layout.controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
            return a.design->tabIndex.value_or(0) < b.design->tabIndex.value_or(0);
        });
    return layout;
}

} // namespace zomka
