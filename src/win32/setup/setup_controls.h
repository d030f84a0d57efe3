#pragma once
// The dialog's controls on Windows, as its procedures see them: classic
// controls behind the interfaces of form_controls.h.
#include "core/setup/frmsetup.h"
#include "win32/runtime/utf16.h"

#include <windows.h>

#include <string_view>

namespace zomka {

// A horizontal SCROLLBAR control, moved as the bar's model answers each
// request. Setting its value raises its change event, as a Qt bar's setValue
// does.
class ScrollBar final : public ScrollBarControl {
public:
    explicit ScrollBar(std::string_view name)
        : name(name)
    {
    }

    const std::string_view name; // the design's, by which its events reach the procedures
    HWND window = nullptr;
    frmSetup* procedures = nullptr;

    int Value() const override { return GetScrollPos(window, SB_CTL); }
    void SetValue(int value) override { Request(ScrollRequest::Set, value); }

    // Moves the thumb where the model says and raises the event it answers.
    void Request(ScrollRequest request, int position = 0)
    {
        ScrollBarModel bar { .Value = Value() };
        GetScrollRange(window, SB_CTL, &bar.Min, &bar.Max);
        const int before = bar.Value;
        const ScrollEvent event = bar.Answer(request, position);
        if (bar.Value != before)
            SetScrollPos(window, SB_CTL, bar.Value, TRUE);
        procedures->Raise(name, event);
    }
};

class Label final : public LabelControl {
public:
    HWND window = nullptr;

    void SetCaption(std::string_view utf8) override { SetWindowTextW(window, Utf16(utf8).c_str()); }
};

class CheckBox final : public CheckBoxControl {
public:
    HWND window = nullptr;

    bool Value() const override { return SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetValue(bool checked) override
    {
        SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
};

// A child window of our own class that paints its back colour inside a
// one-pixel black border, and takes the focus as a picture box does.
class PictureBox final : public PictureBoxControl {
public:
    HWND window = nullptr;
    bool border = true;
    ::COLORREF back = RGB(255, 255, 255); // the window colour, until the dialog sets one

    void SetBackColor(zomka::COLORREF colour) override
    {
        back = colour;
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window); // the thumb's drag loop paints nothing else
    }

    zomka::COLORREF NearestColor(zomka::COLORREF wanted) const override
    {
        HDC dc = GetDC(window);
        const ::COLORREF nearest = GetNearestColor(dc, wanted);
        ReleaseDC(window, dc);
        return nearest == CLR_INVALID ? wanted : nearest;
    }

    void Paint() const;
};

// The picture box's window class, registered once per program.
bool RegisterPictureBoxClass(HINSTANCE instance);
inline constexpr wchar_t PictureBoxClass[] = L"ZomkaPictureBox";

} // namespace zomka
