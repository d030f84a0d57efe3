/*
 * Carries the dialog's control calls to the page's script by index, and turns scroll bar requests
 * into events for the form's procedures. A bar holds its own value and tells the page only of
 * changes; a check box holds nothing and asks the page each time.
 */
#include "page_controls.h"

#include "web/runtime/page_colour.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

// clang-format off
EM_JS(void, ShowBarValue, (int index, int value), { SetupPage.barValue(index, value); });
EM_JS(void, ShowCaption, (int index, const char* utf8, int length), {
    SetupPage.caption(index, UTF8ToString(utf8, length));
});
EM_JS(int, IsChecked, (int index), { return SetupPage.checked(index) ? 1 : 0; });
EM_JS(void, ShowChecked, (int index, int checked), { SetupPage.check(index, checked !== 0); });
EM_JS(void, ShowBackColour, (int index, int colour), { SetupPage.backColour(index, colour); });
// clang-format on

namespace zomka {

void PageScrollBar::SetValue(int value)
{
    // Setting the value already held raises nothing, so a Change handler that sets it again does
    // not call itself.
    if (Place(value))
        procedures->Change(name);
}

bool PageScrollBar::Place(int value)
{
    // Clamping comes before the comparison, so a step from max to max + 1 counts as no move.
    value = std::clamp(value, min, max);
    if (value == value_)
        return false;
    value_ = value;
    ShowBarValue(index, value_);
    return true;
}

void PageScrollBar::Request(BarRequest request, int value)
{
    switch (request) {
    case BarRequest::LineLeft:
    case BarRequest::PageLeft:
        SetValue(value_ - 1);
        return;
    case BarRequest::LineRight:
    case BarRequest::PageRight:
        SetValue(value_ + 1);
        return;
    case BarRequest::Home:
        SetValue(min);
        return;
    case BarRequest::End:
        SetValue(max);
        return;
    case BarRequest::Track:
        Place(value);
        procedures->Scroll(name);
        return;
    case BarRequest::Release:
        Place(value);
        // Raised even if Place moved nothing: the drag's Track requests may have set this value
        // already, and they raise only Scroll.
        procedures->Change(name);
        return;
    }
}

void PageLabel::SetCaption(std::string_view utf8)
{
    ShowCaption(index, utf8.data(), static_cast<int>(utf8.size()));
}

bool PageCheckBox::Value() const
{
    return IsChecked(index) != 0;
}

void PageCheckBox::SetValue(bool checked)
{
    ShowChecked(index, checked);
}

void PagePictureBox::SetBackColor(COLORREF colour)
{
    ShowBackColour(index, static_cast<int>(colour));
}

COLORREF PagePictureBox::NearestColor(COLORREF wanted) const
{
    return ShownColour(wanted);
}

} // namespace zomka
