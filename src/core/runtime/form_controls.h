#pragma once
// The forms' controls as their procedures see them: only what a procedure
// reads or sets. Each toolkit's form implements them over its own widgets, so
// the procedures are written once and tested with no toolkit at all.
#include "colour_value.h"

#include <string_view>

namespace zomka {

class ScrollBarControl {
public:
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0; // the toolkit raises the bar's change event when it moves

protected:
    ~ScrollBarControl() = default;
};

class LabelControl {
public:
    virtual void SetCaption(std::string_view utf8) = 0;

protected:
    ~LabelControl() = default;
};

class CheckBoxControl {
public:
    virtual bool Value() const = 0;
    virtual void SetValue(bool checked) = 0;

protected:
    ~CheckBoxControl() = default;
};

// A picture box used as a colour swatch: its back colour, and the colour its
// device shows for a wanted one (GetNearestColor on its device context).
class PictureBoxControl {
public:
    virtual void SetBackColor(COLORREF colour) = 0;
    virtual COLORREF NearestColor(COLORREF wanted) const = 0;

protected:
    ~PictureBoxControl() = default;
};

class ImageControl {
public:
    virtual void SetVisible(bool visible) = 0;

protected:
    ~ImageControl() = default;
};

class TimerControl {
public:
    virtual void SetInterval(int milliseconds) = 0; // counts from now
    virtual void SetEnabled(bool enabled) = 0;

protected:
    ~TimerControl() = default;
};

class FormControl {
public:
    virtual void Unload() = 0;

protected:
    ~FormControl() = default;
};

} // namespace zomka
