#include "form_window.h"

#include "design_text.h"
#include "pictures.h"

#include <QWidget>

namespace zomka {
namespace {

Qt::WindowFlags FlagsFor(const FormDesign& design)
{
    if (design.border == BorderStyle::NoBorder)
        return Qt::Window | Qt::FramelessWindowHint;
    // A fixed dialog frame with its caption; the control box is the window
    // menu with its close box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (design.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

void ApplyWindowDesign(QWidget& form, const FormDesign& design)
{
    form.setWindowFlags(FlagsFor(design));
    form.setWindowTitle(DesignText(design.caption));
    if (design.icon != Picture::NoPicture)
        form.setWindowIcon(PictureIcon(design.icon));
}

} // namespace zomka
