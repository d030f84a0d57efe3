#pragma once
// A form's window as its design gives it: caption, frame, control box, icon.
#include "core/resources/design.h"

class QWidget;

namespace zomka {

// Call before the window is first shown: Qt picks the frame when it makes it.
void ApplyWindowDesign(QWidget& form, const FormDesign& design);

} // namespace zomka
