#pragma once
// Widgets built from a form's design table: each control gets its name, its
// place and size converted with the screen's twips per pixel, its caption,
// colours, font and alignment, and the focusable ones their tab order.
#include "core/runtime/colour.h"
#include "qt/runtime/screen.h"
#include "core/resources/design.h"

#include <span>

class QWidget;

namespace zomka {

// One widget per control, as children of `form` in table order, named after
// the control. Timers and images are not built here.
void BuildControls(QWidget& form, std::span<const ControlDesign> controls, const ScreenMetrics& screen);

// The colour a control paints its whole rectangle with.
void SetBackColor(QWidget& control, COLORREF colour);
COLORREF BackColor(const QWidget& control);

} // namespace zomka
