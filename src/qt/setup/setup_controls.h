#pragma once
// The procedures' view of the dialog's Qt widgets. Each is bound to its
// widget once the widgets are built.
#include "core/runtime/form_controls.h"

class QAbstractButton;
class QLabel;
class QScrollBar;
class QWidget;

namespace zomka {

class QtScrollBar final : public ScrollBarControl {
public:
    QScrollBar* widget = nullptr;
    int Value() const override;
    void SetValue(int value) override;
};

class QtLabel final : public LabelControl {
public:
    QLabel* widget = nullptr;
    void SetCaption(std::string_view utf8) override;
};

class QtCheckBox final : public CheckBoxControl {
public:
    QAbstractButton* widget = nullptr;
    bool Value() const override;
    void SetValue(bool checked) override;
};

class QtPictureBox final : public PictureBoxControl {
public:
    QWidget* widget = nullptr;
    void SetBackColor(COLORREF colour) override;
    COLORREF NearestColor(COLORREF wanted) const override;
};

} // namespace zomka
