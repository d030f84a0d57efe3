/*
 * Implements the dialog's controls by passing values to page elements under their design index. A
 * scroll bar keeps its value in its model and passes the resulting event to the procedures; the
 * check box keeps its state in the page.
 */
#include "setup_controls.h"

#include "web/runtime/page_colour.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, ShowBarValue, (int index, int value), { SetupPage.barValue(index, value); });
// The length is in bytes and goes along because a string_view need not end in zero.
EM_JS(void, ShowCaption, (int index, const char* utf8, int length), {
    SetupPage.caption(index, UTF8ToString(utf8, length));
});
EM_JS(int, IsChecked, (int index), { return SetupPage.checked(index) ? 1 : 0; });
EM_JS(void, ShowChecked, (int index, int checked), { SetupPage.check(index, checked !== 0); });
EM_JS(void, ShowBackColour, (int index, int colour), { SetupPage.backColour(index, colour); });
// clang-format on

namespace zomka {

void PageScrollBar::Request(ScrollRequest request, int position)
{
    const int before = model_.Value;
    const ScrollEvent event = model_.Answer(request, position);
    if (model_.Value != before)
        ShowBarValue(index, model_.Value);
    // Raised even when the value stayed put; only the redraw depends on a change.
    procedures->Raise(name, event);
}

void PageScrollBar::Place(int min, int max, int value)
{
    model_.Min = min;
    model_.Max = max;
    // The range is set first so that the value is answered against it; the returned event is
    // dropped.
    model_.Answer(ScrollRequest::Set, value);
    ShowBarValue(index, model_.Value);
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
