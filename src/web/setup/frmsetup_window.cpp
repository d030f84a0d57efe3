/*
 * Builds the settings dialog in the page from the design table and links its elements to the setup
 * procedures. The constructor adds the elements, binds each control member to its table index, and
 * only then runs Form_Load. Events from the script enter through the exported functions at the
 * end, pass through the one global dialog, and reach the procedures or the scroll bars. The
 * procedures answer through the SetupDialog overrides and the control objects. OpenSetupPage must
 * have returned before the script calls an exported function, since these use the global without a
 * test.
 */
#include "frmsetup_window.h"

#include "setup_controls.h"

#include "core/resources/frmsetup_design.h"
#include "core/runtime/twips.h"
#include "core/setup/frmsetup.h"
#include "web/startup/page_options.h"

#include <emscripten.h>

#include <memory>
#include <string>

// clang-format off
// One element for each control of the design, in the table's order: its
// tab order, and its stacking order from the top. Places in CSS pixels;
// colours as colour values, -1 for the forms' default.
EM_JS(void, AddControl, (int index, int kind, const char* name, double left, double top, double width,
    double height, const char* caption, int back, int fore, const char* face, double points, int bold,
    int centred, int takesFocus, int border, int value, int min, int max), {
    SetupPage.addControl(index, {
        kind, name: UTF8ToString(name), left, top, width, height, caption: UTF8ToString(caption), back, fore,
        face: UTF8ToString(face), points, bold: bold !== 0, centred: centred !== 0, takesFocus: takesFocus !== 0,
        border: border !== 0, value, min, max,
    });
});
EM_JS(void, ShowDialog, (const char* caption, double width, double height, int back), {
    SetupPage.open(UTF8ToString(caption), width, height, back);
});
EM_JS(int, PageWidth, (), { return document.documentElement.clientWidth; });
EM_JS(int, PageHeight, (), { return document.documentElement.clientHeight; });
EM_JS(void, MoveDialog, (double left, double top), { SetupPage.move(left, top); });
EM_JS(void, ShowHelp, (), { SetupPage.help(); });
EM_JS(void, ShowFailure, (const char* message), { SetupPage.failure(UTF8ToString(message)); });
EM_JS(void, LeaveDialog, (), { SetupPage.leave(); });
EM_JS(void, ShowChoice, (const char* query), { SetupPage.choice(UTF8ToString(query)); });
// clang-format on

namespace zomka {
namespace {

// The page's CSS pixels stand for the pixels the design was laid out on.
constexpr double TwipsPerCssPixel = TwipsPerPixelAt(96);

// A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make one pixel: 300 twips give 20.
// The division is in double, so fractions of a pixel survive.
double Css(int twips)
{
    return twips / TwipsPerCssPixel;
}

class PageSetupDialog final : public SetupDialog {
public:
    PageSetupDialog();

    ScreenMetrics Screen() const override;
    void Move(double left, double top) override;
    // Only the page is told; the C++ object stays in the global, so a procedure that unloads the
    // dialog can still return through it.
    void Unload() override { LeaveDialog(); }
    std::string AppPath() const override { return {}; } // the help text is in the page
    void Help(const std::string&, unsigned, unsigned long) override { ShowHelp(); }
    void ShowSaveFailure(const std::string& message) override { ShowFailure(message.c_str()); }

    void Bar(int index, ScrollRequest request, int position);
    void BarKey(int index, ScrollKey key);
    void Click(int index);
    void ChoiceChanged();

private:
    PageScrollBar HScroll1 { "HScroll1" }, HScrollRed { "HScrollRed" }, HScrollGreen { "HScrollGreen" },
        HScrollBlue { "HScrollBlue" };
    PageLabel LabelScroll, LabelRed, LabelGreen, LabelBlue;
    PagePictureBox ColorSample;
    PageCheckBox CheckWaveObake;
    // Declared after the controls because its initialiser is handed them: members are built in
    // declaration order and destroyed in reverse.
    frmSetup procedures_;
};

std::unique_ptr<PageSetupDialog> dialog;

// A COLORREF keeps its top byte zero, so no real colour turns into -1; black stays 0 and is
// distinct from an absent colour.
int ColourOrDefault(const std::optional<COLORREF>& colour)
{
    return colour ? static_cast<int>(*colour) : -1;
}

int IndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < FrmSetupControls.size(); ++i) {
        if (FrmSetupControls[i].name == name)
            return static_cast<int>(i);
    }
    // No control has this name. Cast to size_t, -1 becomes the largest index, which at() rejects.
    return -1;
}

PageSetupDialog::PageSetupDialog()
    : procedures_({ *this, HScroll1, HScrollRed, HScrollGreen, HScrollBlue, LabelScroll, LabelRed, LabelGreen,
        LabelBlue, ColorSample, CheckWaveObake })
{
    const FormDesign& form = FrmSetupForm;
    // The string copies supply the terminating zero that a string_view does not promise; they live
    // until the call returns, and the script has decoded them by then.
    ShowDialog(std::string(form.caption).c_str(), Css(form.rect.width), Css(form.rect.height),
        ColourOrDefault(form.backColour));
    // The loop counter becomes the element's index, the same number IndexOf finds later, so calls
    // in both directions agree on the control.
    for (std::size_t i = 0; i < FrmSetupControls.size(); ++i) {
        const ControlDesign& c = FrmSetupControls[i];
        const FontSpec font = c.font.value_or(FontSpec {});
        AddControl(static_cast<int>(i), static_cast<int>(c.kind), std::string(c.name).c_str(), Css(c.rect.left),
            Css(c.rect.top), Css(c.rect.width), Css(c.rect.height), std::string(c.caption).c_str(),
            ColourOrDefault(c.backColour), ColourOrDefault(c.foreColour), std::string(font.face).c_str(), font.points,
            font.bold, c.alignment == TextAlignment::Centre, TakesFocus(c.kind), c.border, c.value, c.min, c.max);
    }

    for (PageScrollBar* bar : { &HScroll1, &HScrollRed, &HScrollGreen, &HScrollBlue }) {
        // The index comes first because Place already shows the bar's value under it. Place raises
        // no event, so the procedures pointer can follow.
        bar->index = IndexOf(bar->name);
        const ControlDesign& design = FrmSetupControls.at(static_cast<std::size_t>(bar->index));
        bar->Place(design.min, design.max, design.value);
        bar->procedures = &procedures_;
    }
    // These need only their index, but need it before Form_Load, since their setters pass it to
    // the page.
    LabelScroll.index = IndexOf("LabelScroll");
    LabelRed.index = IndexOf("LabelRed");
    LabelGreen.index = IndexOf("LabelGreen");
    LabelBlue.index = IndexOf("LabelBlue");
    ColorSample.index = IndexOf("ColorSample");
    CheckWaveObake.index = IndexOf("CheckWaveObake");

    // Runs once every index and pointer is set: a bar value assigned from here on raises an event
    // through the bar's procedures pointer.
    procedures_.Form_Load();
    ChoiceChanged();
}

ScreenMetrics PageSetupDialog::Screen() const
{
    // Measured anew at each call, so a resized page gives its current size.
    ScreenMetrics screen;
    screen.TwipsPerPixelX = screen.TwipsPerPixelY = TwipsPerCssPixel;
    screen.Width = PixelsToTwips(PageWidth(), TwipsPerCssPixel);
    screen.Height = PixelsToTwips(PageHeight(), TwipsPerCssPixel);
    return screen;
}

void PageSetupDialog::Move(double left, double top)
{
    // Divides here rather than through Css, whose int parameter would cut off fractions of a twip.
    // A left of 3000 becomes 200 pixels.
    MoveDialog(left / TwipsPerCssPixel, top / TwipsPerCssPixel);
}

void PageSetupDialog::Bar(int index, ScrollRequest request, int position)
{
    // An index that belongs to no bar matches nothing, and then only the query is shown again.
    for (PageScrollBar* bar : { &HScroll1, &HScrollRed, &HScrollGreen, &HScrollBlue }) {
        if (bar->index == index)
            bar->Request(request, position);
    }
    ChoiceChanged();
}

void PageSetupDialog::BarKey(int index, ScrollKey key)
{
    // A key carries no thumb position, so 0 fills the place.
    Bar(index, RequestForKey(key), 0);
}

void PageSetupDialog::Click(int index)
{
    // The procedures know controls by name, so the table turns the script's index back into one;
    // at() rejects an index outside it.
    procedures_.Click(FrmSetupControls.at(static_cast<std::size_t>(index)).name);
}

// The query that holds what the controls show now, for a host without storage.
void PageSetupDialog::ChoiceChanged()
{
    // The bars answer from their models, while the check box asks the page at this moment.
    ShowChoice(ChoiceQuery(
        HScroll1.Value(), HScrollRed.Value(), HScrollGreen.Value(), HScrollBlue.Value(), CheckWaveObake.Value())
                   .c_str());
}

} // namespace

void OpenSetupPage()
{
    // When a dialog already exists, it is destroyed only after the new one is fully constructed.
    dialog = std::make_unique<PageSetupDialog>();
}

} // namespace zomka

// The page's script calls these with a control's place in the design table.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zomka_setup_bar(int index, int request, int position)
{
    // The cast checks nothing, so the script's numbers must match the order of ScrollRequest.
    zomka::dialog->Bar(index, static_cast<zomka::ScrollRequest>(request), position);
}

EMSCRIPTEN_KEEPALIVE void zomka_setup_bar_key(int index, int key)
{
    zomka::dialog->BarKey(index, static_cast<zomka::ScrollKey>(key));
}

EMSCRIPTEN_KEEPALIVE void zomka_setup_click(int index)
{
    zomka::dialog->Click(index);
}

// The check box has no handler of its own; only the query follows it.
EMSCRIPTEN_KEEPALIVE void zomka_setup_checked()
{
    zomka::dialog->ChoiceChanged();
}

} // extern "C"
