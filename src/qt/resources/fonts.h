#pragma once
// The faces the forms were designed with, mapped onto fonts Debian has.
#include "core/resources/design.h"

#include <QFont>

namespace zomka {

// "ＭＳ ゴシック" becomes IPAGothic and "Arial Rounded MT Bold" Liberation Sans.
// Call after the application object exists and before building controls;
// calling it again changes nothing.
void InstallFontSubstitutions();

// The font of every control the design gives none: a Japanese sans, 9 points.
QFont FormsDefaultFont();

QFont DesignFont(const FontSpec& spec);

// The control's own font, or the forms' default when it has none.
QFont ControlFont(const ControlDesign& control);

} // namespace zomka
