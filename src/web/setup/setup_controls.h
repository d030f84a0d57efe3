#pragma once
// The dialog's controls on the page, as its procedures see them: elements of
// the page behind the interfaces of form_controls.h, each known to the page's
// script by its place in the design table.
#include "core/setup/frmsetup.h"

#include <string_view>

namespace zomka {

// The value lives in the bar's model; the page shows it. Setting it raises
// the bar's change event, as the desktop's bars do.
class PageScrollBar final : public ScrollBarControl {
public:
    explicit PageScrollBar(std::string_view name)
        : name(name)
    {
    }

    const std::string_view name; // the design's, by which its events reach the procedures
    int index = -1;
    frmSetup* procedures = nullptr;

    int Value() const override { return model_.Value; }
    void SetValue(int value) override { Request(ScrollRequest::Set, value); }

    // Moves the thumb where the model says and raises the event it answers.
    void Request(ScrollRequest request, int position = 0);

    // The design's range and value, shown without an event.
    void Place(int min, int max, int value);

private:
    ScrollBarModel model_;
};

class PageLabel final : public LabelControl {
public:
    int index = -1;
    void SetCaption(std::string_view utf8) override;
};

class PageCheckBox final : public CheckBoxControl {
public:
    int index = -1;
    bool Value() const override;
    void SetValue(bool checked) override;
};

class PagePictureBox final : public PictureBoxControl {
public:
    int index = -1;
    void SetBackColor(COLORREF colour) override;
    COLORREF NearestColor(COLORREF wanted) const override;
};

} // namespace zomka
