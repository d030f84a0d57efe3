#pragma once
// The dialog's controls on the page, as its procedures see them: elements of
// the page behind the interfaces of form_controls.h, each known to the page's
// script by its place in the design table.
#include "core/setup/frmsetup.h"

#include <string_view>

namespace zomka {

// What the page's scroll bar asks for: an arrow, a page, an end, the thumb
// dragged or let go at a value.
enum class BarRequest { LineLeft, LineRight, PageLeft, PageRight, Home, End, Track, Release };

// The value lives here; the page shows it. Setting it raises the bar's change
// event, as the desktop's bars do.
class PageScrollBar final : public ScrollBarControl {
public:
    explicit PageScrollBar(std::string_view name)
        : name(name)
    {
    }

    const std::string_view name; // the design's, by which its events reach the procedures
    int index = -1;
    int min = 0;
    int max = 0;
    frmSetup* procedures = nullptr;

    int Value() const override { return value_; }
    void SetValue(int value) override;

    // Arrows, pages and the ends move the bar by its steps (1 and 1) and raise
    // its change; dragging the thumb raises its scroll, and letting it go its
    // change.
    void Request(BarRequest request, int value);

    // Moves the thumb there, within the range, without an event; true when it moved.
    bool Place(int value);

private:
    int value_ = 0;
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
