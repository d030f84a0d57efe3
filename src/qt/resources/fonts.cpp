#include "fonts.h"

#include "design_text.h"

namespace zomka {

void InstallFontSubstitutions()
{
    // A fixed-pitch gothic like it: half-width and full-width cells alike.
    QFont::insertSubstitution(DesignText("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    // Arial's widths, so "255" still fits the colour tiles; no rounded face is at hand.
    QFont::insertSubstitution(QStringLiteral("Arial Rounded MT Bold"), QStringLiteral("Liberation Sans"));
}

QFont FormsDefaultFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(9);
    return font;
}

QFont DesignFont(const FontSpec& spec)
{
    QFont font(DesignText(spec.face));
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    return font;
}

QFont ControlFont(const ControlDesign& control)
{
    return control.font ? DesignFont(*control.font) : FormsDefaultFont();
}

} // namespace zomka
