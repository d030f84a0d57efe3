#include "frmsetup_window.h"

#include "core/resources/frmsetup_design.h"
#include "core/runtime/scaled_screen.h"
#include "core/runtime/twips.h"
#include "core/setup/frmsetup.h"
#include "core/setup/setup_layout.h"
#include "help_window.h"
#include "setup_controls.h"
#include "win32/runtime/monitors.h"
#include "win32/runtime/resource_ids.h"
#include "win32/runtime/utf16.h"
#include "win32/runtime/window_class.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zomka {
namespace {

constexpr wchar_t DialogClass[] = L"ZomkaSetup";
// Above IDOK and IDCANCEL, which the dialog manager sends for Enter and
// Escape: no button is the default or the cancel button.
constexpr int FirstControlId = 100;
// An owner in another process may go without taking its owned windows along
// (Wine does), so the dialog looks for it twice a second.
constexpr UINT_PTR OwnerWatch = 1;
constexpr UINT OwnerWatchInterval = 500; // ms

struct Child {
    HWND window = nullptr;
    const PlacedControl* placed = nullptr;

    const ControlDesign& design() const { return *placed->design; }
};

class FrmSetupDialog final : public SetupDialog {
public:
    FrmSetupDialog(HINSTANCE instance, HWND owner);
    ~FrmSetupDialog();
    FrmSetupDialog(const FrmSetupDialog&) = delete;
    FrmSetupDialog& operator=(const FrmSetupDialog&) = delete;

    HWND window = nullptr;
    bool done = false;

    // Shows it in front, its owner disabled as under a modal dialog; activated,
    // it gives the focus to the first control of the tab order.
    void Show();

    ScreenMetrics Screen() const override;
    void Move(double left, double top) override;
    void Unload() override;
    std::string AppPath() const override;
    void Help(const std::string& helpFile, unsigned command, unsigned long data) override;
    void ShowSaveFailure(const std::string& message) override;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void BuildControls(HINSTANCE instance);
    HWND MakeControl(HINSTANCE instance, const PlacedControl& placed, int id);
    HWND Find(std::string_view name) const;
    const Child* ChildOf(HWND child) const;
    HFONT FontFor(const SetupFont& font);
    HBRUSH BrushFor(zomka::COLORREF colour);
    LRESULT ControlColours(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam);
    void DrawLabel(const DRAWITEMSTRUCT& item);
    void Scrolled(HWND bar, int code);
    void Clicked(HWND button);
    void ReleaseOwner();

    SetupLayout layout_;
    std::vector<Child> children_;
    std::map<std::tuple<std::string_view, int, bool>, HFONT> fonts_;
    std::map<zomka::COLORREF, HBRUSH> brushes_;
    HWND focus_ = nullptr; // the control that gets the focus back when the dialog is activated
    HWND owner_ = nullptr; // disabled while the dialog is open

    ScrollBar HScroll1 { "HScroll1" }, HScrollRed { "HScrollRed" }, HScrollGreen { "HScrollGreen" },
        HScrollBlue { "HScrollBlue" };
    Label LabelScroll, LabelRed, LabelGreen, LabelBlue;
    PictureBox ColorSample;
    CheckBox CheckWaveObake;
    frmSetup procedures_;
};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* dialog = Attached<FrmSetupDialog>(window, message, lParam);
    if (!dialog)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return dialog->Handle(message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance)
{
    return RegisterWindowClass(instance, DialogClass, DialogProc, LoadIconW(instance, MAKEINTRESOURCEW(IDI_GHOST)))
        && RegisterPictureBoxClass(instance);
}

// A bar's notification as its model's request; none for the end of a scroll.
std::optional<ScrollRequest> RequestFor(int code)
{
    switch (code) {
    case SB_LINELEFT:
        return ScrollRequest::LineLeft;
    case SB_LINERIGHT:
        return ScrollRequest::LineRight;
    case SB_PAGELEFT:
        return ScrollRequest::PageLeft;
    case SB_PAGERIGHT:
        return ScrollRequest::PageRight;
    case SB_LEFT:
        return ScrollRequest::ToMin;
    case SB_RIGHT:
        return ScrollRequest::ToMax;
    case SB_THUMBTRACK:
        return ScrollRequest::Track;
    case SB_THUMBPOSITION:
        return ScrollRequest::Release;
    }
    return std::nullopt;
}

// A fixed dialog frame with a caption, and no window menu, so no close box.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

FrmSetupDialog::FrmSetupDialog(HINSTANCE instance, HWND owner)
    : layout_(SetupLayoutAt(PrimaryMonitor().dpi))
    , owner_(owner)
    , procedures_({ *this, HScroll1, HScrollRed, HScrollGreen, HScrollBlue, LabelScroll, LabelRed, LabelGreen,
          LabelBlue, ColorSample, CheckWaveObake })
{
    // The design's size is the client area; the frame comes on top of it.
    RECT frame { 0, 0, layout_.clientWidth, layout_.clientHeight };
    AdjustWindowRectExForDpi(&frame, DialogStyle, FALSE, DialogExStyle, UINT(PrimaryMonitor().dpi));
    if (!CreateWindowExW(DialogExStyle, DialogClass, Utf16(FrmSetupForm.caption).c_str(), DialogStyle, 0, 0,
            frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, this))
        return;
    BuildControls(instance);

    for (ScrollBar* bar : { &HScroll1, &HScrollRed, &HScrollGreen, &HScrollBlue }) {
        bar->window = Find(bar->name);
        bar->procedures = &procedures_;
    }
    LabelScroll.window = Find("LabelScroll");
    LabelRed.window = Find("LabelRed");
    LabelGreen.window = Find("LabelGreen");
    LabelBlue.window = Find("LabelBlue");
    CheckWaveObake.window = Find("CheckWaveObake");
    const auto first
        = std::ranges::find_if(children_, [](const Child& child) { return TakesFocus(child.design().kind); });
    focus_ = first == children_.end() ? nullptr : first->window;

    procedures_.Form_Load();
}

FrmSetupDialog::~FrmSetupDialog()
{
    if (window)
        DestroyWindow(window);
    for (const auto& [spec, font] : fonts_)
        DeleteObject(font);
    for (const auto& [colour, brush] : brushes_)
        DeleteObject(brush);
}

void FrmSetupDialog::BuildControls(HINSTANCE instance)
{
    // Each new child goes below its elder siblings, so the tab order, which
    // follows the stacking order from the top, is the order they are made in.
    int id = FirstControlId;
    for (const PlacedControl& placed : layout_.controls) {
        const HWND child = MakeControl(instance, placed, id++);
        if (!child)
            continue;
        children_.push_back({ child, &placed });
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(placed.font)), FALSE);
    }
}

HWND FrmSetupDialog::MakeControl(HINSTANCE instance, const PlacedControl& placed, int id)
{
    const ControlDesign& design = *placed.design;
    const wchar_t* className = L"STATIC";
    // Where controls overlap, the one higher in the stacking order shows.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (TakesFocus(design.kind) ? WS_TABSTOP : 0);
    void* parameter = nullptr;
    switch (design.kind) {
    case ControlKind::CommandButton:
        className = L"BUTTON";
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::CheckBox:
        className = L"BUTTON";
        style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::HScrollBar:
        className = L"SCROLLBAR";
        style |= SBS_HORZ;
        break;
    case ControlKind::PictureBox:
        className = PictureBoxClass;
        ColorSample.border = design.border;
        parameter = &ColorSample;
        break;
    default:
        style |= SS_OWNERDRAW; // a label, see DrawLabel
        break;
    }
    const PixelRect& r = placed.rect;
    const HWND child = CreateWindowExW(0, className, Utf16(design.caption).c_str(), style, r.x, r.y, r.width, r.height,
        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, parameter);
    if (!child)
        return nullptr;
    if (design.kind == ControlKind::HScrollBar) {
        SetScrollRange(child, SB_CTL, design.min, design.max, FALSE);
        SetScrollPos(child, SB_CTL, design.value, FALSE);
    } else if (design.kind == ControlKind::CheckBox) {
        SendMessageW(child, BM_SETCHECK, design.value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return child;
}

HWND FrmSetupDialog::Find(std::string_view name) const
{
    const auto found = std::ranges::find(children_, name, [](const Child& child) { return child.design().name; });
    return found == children_.end() ? nullptr : found->window;
}

const Child* FrmSetupDialog::ChildOf(HWND child) const
{
    const auto found = std::ranges::find(children_, child, &Child::window);
    return found == children_.end() ? nullptr : &*found;
}

HFONT FrmSetupDialog::FontFor(const SetupFont& font)
{
    HFONT& made = fonts_[{ font.face, font.height, font.bold }];
    if (!made) {
        made = CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
            font.japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH | (font.japanese ? FF_MODERN : FF_SWISS), Utf16(font.face).c_str());
    }
    return made;
}

HBRUSH FrmSetupDialog::BrushFor(zomka::COLORREF colour)
{
    HBRUSH& brush = brushes_[colour];
    if (!brush)
        brush = CreateSolidBrush(colour);
    return brush;
}

// The check box in its designed colours; where the design gives none, the
// system's.
LRESULT FrmSetupDialog::ControlColours(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Child* found = ChildOf(child);
    if (!found || (!found->design().backColour && !found->design().foreColour))
        return DefWindowProcW(window, message, wParam, lParam);
    const ControlDesign& design = found->design();
    const zomka::COLORREF back = design.backColour ? *design.backColour : GetSysColor(COLOR_BTNFACE);
    SetTextColor(dc, design.foreColour ? *design.foreColour : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(BrushFor(back));
}

// A label's caption on one line, clipped at its edges: a static control would
// wrap it, and a substitute font a pixel wider per glyph than the designed
// one would wrap the last character of はやい out of sight.
void FrmSetupDialog::DrawLabel(const DRAWITEMSTRUCT& item)
{
    const Child* found = ChildOf(item.hwndItem);
    if (!found)
        return;
    const ControlDesign& design = found->design();
    const zomka::COLORREF back = design.backColour ? *design.backColour : GetSysColor(COLOR_BTNFACE);
    RECT rect = item.rcItem;
    FillRect(item.hDC, &rect, BrushFor(back));
    const int length = GetWindowTextLengthW(item.hwndItem);
    std::wstring caption(std::size_t(length) + 1, L'\0');
    caption.resize(std::size_t(GetWindowTextW(item.hwndItem, caption.data(), length + 1)));
    const HGDIOBJ oldFont = SelectObject(item.hDC, FontFor(found->placed->font));
    SetTextColor(item.hDC, design.foreColour ? *design.foreColour : GetSysColor(COLOR_BTNTEXT));
    SetBkMode(item.hDC, TRANSPARENT);
    DrawTextW(item.hDC, caption.c_str(), int(caption.size()), &rect,
        DT_NOPREFIX | DT_SINGLELINE | (design.alignment == TextAlignment::Centre ? DT_CENTER : DT_LEFT));
    SelectObject(item.hDC, oldFont);
}

// The bar's own requests (its arrows, trough, keys and thumb) go to its model.
void FrmSetupDialog::Scrolled(HWND bar, int code)
{
    ScrollBar* const bars[] = { &HScroll1, &HScrollRed, &HScrollGreen, &HScrollBlue };
    const auto found = std::ranges::find(bars, bar, &ScrollBar::window);
    const std::optional<ScrollRequest> request = RequestFor(code);
    if (found == std::end(bars) || !request)
        return;
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(bar, SB_CTL, &info);
    (*found)->Request(*request, info.nTrackPos);
}

void FrmSetupDialog::Clicked(HWND button)
{
    const Child* found = ChildOf(button);
    if (found)
        procedures_.Click(found->design().name);
}

LRESULT FrmSetupDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client {};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(*FrmSetupForm.backColour));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message, wParam, lParam);
    case WM_DRAWITEM:
        DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_HSCROLL:
        Scrolled(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            Clicked(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the dialog and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                focus_ = focus;
        } else if (focus_) {
            SetFocus(focus_);
        }
        return 0;
    case WM_TIMER:
        if (wParam == OwnerWatch && owner_ && !IsWindow(owner_)) {
            owner_ = nullptr;
            Unload(); // as when the system closes it: nothing is saved
        }
        return 0;
    case WM_CLOSE: // the system closes it: nothing is saved
        Unload();
        return 0;
    case WM_DESTROY:
        ReleaseOwner(); // destroyed from outside
        done = true;
        return 0;
    case WM_NCDESTROY:
        window = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ScreenMetrics FrmSetupDialog::Screen() const
{
    const MonitorPlace primary = PrimaryMonitor();
    const RECT& r = primary.rect;
    return ScaleScreen(r.right - r.left, r.bottom - r.top, primary.dpi, primary.dpi, 1).metrics;
}

void FrmSetupDialog::Move(double left, double top)
{
    const MonitorPlace primary = PrimaryMonitor();
    const ScreenMetrics screen = Screen();
    SetWindowPos(window, nullptr, primary.rect.left + TwipsToPixels(left, screen.TwipsPerPixelX),
        primary.rect.top + TwipsToPixels(top, screen.TwipsPerPixelY), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmSetupDialog::Show()
{
    if (owner_) {
        EnableWindow(owner_, FALSE);
        SetTimer(window, OwnerWatch, OwnerWatchInterval, nullptr);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

// Before the dialog goes, so that the owner is the window activated next.
void FrmSetupDialog::ReleaseOwner()
{
    if (owner_)
        EnableWindow(owner_, TRUE);
    owner_ = nullptr;
}

void FrmSetupDialog::Unload()
{
    ReleaseOwner();
    DestroyWindow(window);
}

// The folder without its last backslash, but a drive's root keeps it.
std::string FrmSetupDialog::AppPath() const
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    path.erase(std::min(path.find_last_of(L'\\'), path.size()));
    if (path.size() == 2 && path[1] == L':')
        path += L'\\';
    return Utf8(path);
}

void FrmSetupDialog::Help(const std::string& helpFile, unsigned command, unsigned long)
{
    ShowHelp(window, helpFile, command);
}

// Over the dialog, with its caption; the dialog stays open behind it.
void FrmSetupDialog::ShowSaveFailure(const std::string& message)
{
    MessageBoxW(window, Utf16(message).c_str(), Utf16(FrmSetupForm.caption).c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace

void RunSettingsDialog(HINSTANCE instance, HWND owner)
{
    if (!RegisterClasses(instance))
        return;
    FrmSetupDialog dialog(instance, owner && IsWindow(owner) ? owner : nullptr);
    if (!dialog.window)
        return;
    dialog.Show();

    MSG message;
    while (!dialog.done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0)
            return;
        if (IsDialogMessageW(dialog.window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace zomka
