/*
 * Passes the setup procedures' calls straight on to Qt widgets and keeps no state beyond the
 * widget pointer. That pointer starts null and is dereferenced unchecked, so each control must be
 * bound before its first call.
 */
#include "setup_controls.h"

#include "design_widgets.h"
#include "qt/runtime/get_nearest_color.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>

namespace zomka {

int QtScrollBar::Value() const
{
    return widget->value();
}

void QtScrollBar::SetValue(int value)
{
    widget->setValue(value);
}

void QtLabel::SetCaption(std::string_view utf8)
{
    // The length goes along explicitly because a string_view need not end in a zero byte.
    widget->setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

bool QtCheckBox::Value() const
{
    return widget->isChecked();
}

void QtCheckBox::SetValue(bool checked)
{
    widget->setChecked(checked);
}

void QtPictureBox::SetBackColor(COLORREF colour)
{
    zomka::SetBackColor(*widget, colour);
}

COLORREF QtPictureBox::NearestColor(COLORREF wanted) const
{
    return GetNearestColor(widget, wanted);
}

} // namespace zomka
