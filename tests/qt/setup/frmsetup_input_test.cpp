/*
 * Drives the setup dialog with synthetic keys, clicks and slider moves, and checks what its
 * widgets then show. A test opens the dialog through the fixture, with stored settings where it
 * needs a starting value, acts on a control found by its design name, and reads the bar, its
 * label, the colour preview or the button's effect. Tests that depend on focus or real clicks use
 * a shown, active window; the table tests clear the scratch folder before each case, so that a
 * case starts from its own lines.
 */
#include "frmsetup_fixture.h"

#include "core/resources/frmsetup_design.h"
#include "qt/runtime/get_nearest_color.h"
#include "qt/setup/design_widgets.h"
#include "tab_order.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTextBrowser>

#include <vector>

namespace zomka {
namespace {

class FrmSetupInputTest : public FrmSetupTest {
protected:
    // A failed ASSERT leaves only the function it stands in, so after a failed wait the calling
    // test still goes on. The macro also needs this function to return void.
    void OpenShown(const test::SettingLines& file = {})
    {
        Open(file);
        dialog->show();
        // QApplication::focusWidget() is null while no window of the program is active, so keys
        // must wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Gives an empty string when nothing has the focus, so a comparison fails with a message
    // instead of dereferencing null.
    static QString FocusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
};

// The controls that take the focus, by the design's tab indices: the order
// itself is the design's test's.
std::vector<QString> DesignFocusOrder()
{
    std::vector<QString> names;
    // The names are compared with Qt object names, so they are copied by pointer and length into
    // QString.
    for (const ControlDesign* control : test::InTabOrder(FrmSetupControls)) {
        if (TakesFocus(control->kind))
            names.push_back(QString::fromUtf8(control->name.data(), qsizetype(control->name.size())));
    }
    return names;
}

TEST_F(FrmSetupInputTest, TabVisitsTheFocusableControlsInTheDesignsTabOrderBothWays)
{
    OpenShown();
    const std::vector<QString> order = DesignFocusOrder();
    // With an empty order both loops would run zero times and the test would pass without pressing
    // Tab.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(FocusName(), "EXIT");
    // The count runs to the full size to prove the wrap: with three controls, steps 1, 2 and 3
    // expect indices 1, 2 and 0.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusName(), order[step % order.size()]) << "after " << step << " tabs";
    }
    // Starts from order[0], where the first loop ended. With three controls, back-tabs 1, 2 and 3
    // expect indices 2, 1 and 0.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), order[(order.size() - step) % order.size()]) << "after " << step << " back-tabs";
    }
}

// One key press on one bar: the value is stored under the settings key, the dialog opens with it,
// and both the bar and its label must then show the result.
struct KeyStep {
    const char* bar;
    const char* label;
    const char* key;
    int from;
    Qt::Key press;
    int to;
};

TEST_F(FrmSetupInputTest, BarKeysStepAndStopAtTheEnds)
{
    // Page keys move by one like the arrows, and Up and Down act as Left and Right. Home and End
    // show the ranges, 0 to 255 for a colour and 1 to 1000 for HScroll1; a key pressed at an end
    // leaves the value there.
    const KeyStep cases[] = {
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_Right, 101 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_Down, 101 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_Left, 99 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_Up, 99 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_PageDown, 101 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_PageUp, 99 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_Home, 0 },
        { "HScrollRed", "LabelRed", "uRed", 100, Qt::Key_End, 255 },
        { "HScrollGreen", "LabelGreen", "uGreen", 255, Qt::Key_Right, 255 },
        { "HScrollGreen", "LabelGreen", "uGreen", 255, Qt::Key_PageDown, 255 },
        { "HScrollBlue", "LabelBlue", "uBlue", 0, Qt::Key_Left, 0 },
        { "HScrollBlue", "LabelBlue", "uBlue", 0, Qt::Key_PageUp, 0 },
        { "HScroll1", "LabelScroll", "HSCROLL", 150, Qt::Key_Right, 151 },
        { "HScroll1", "LabelScroll", "HSCROLL", 150, Qt::Key_Up, 149 },
        { "HScroll1", "LabelScroll", "HSCROLL", 150, Qt::Key_PageDown, 151 },
        { "HScroll1", "LabelScroll", "HSCROLL", 150, Qt::Key_Home, 1 },
        { "HScroll1", "LabelScroll", "HSCROLL", 150, Qt::Key_End, 1000 },
        { "HScroll1", "LabelScroll", "HSCROLL", 1, Qt::Key_Left, 1 },
        { "HScroll1", "LabelScroll", "HSCROLL", 1000, Qt::Key_Down, 1000 },
    };
    for (const KeyStep& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " from " + std::to_string(c.from) + ", key "
            + QKeySequence(c.press).toString().toStdString());
        test::ResetScratch();
        OpenShown({ { c.key, std::to_string(c.from) } });
        HScrollBar& bar = Bar(c.bar);
        bar.setFocus();
        QTest::keyClick(&bar, c.press);
        EXPECT_EQ(bar.value(), c.to);
        EXPECT_EQ(LabelText(c.label), QString::number(c.to));
    }
}

// An arrow or a trough click moves a bar by one, both ways.
TEST_F(FrmSetupInputTest, ArrowAndTroughClicksStepByOne)
{
    struct Click {
        const char* what;
        int x; // from the left edge, or from the right when negative
        int to;
    };
    // The distances are chosen to hit the arrow at 4 pixels and the trough at 24. The stored value
    // of 100 keeps the thumb off both ends, so there is trough on either side of it.
    const Click clicks[] = {
        { "left arrow", 4, 99 },
        { "right arrow", -4, 101 },
        { "trough left of the thumb", 24, 99 },
        { "trough right of the thumb", -24, 101 },
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        test::ResetScratch();
        OpenShown({ { "uRed", "100" } });
        HScrollBar& bar = Bar("HScrollRed");
        // A negative x counts back from the right edge: in a bar 200 pixels wide, -4 becomes 196.
        const int x = c.x >= 0 ? c.x : bar.width() + c.x;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, bar.height() / 2));
        EXPECT_EQ(bar.value(), c.to);
        EXPECT_EQ(LabelText("LabelRed"), QString::number(c.to));
    }
}

// Without stored settings the box starts unticked, so the first Space has to tick it and the
// second to clear it.
TEST_F(FrmSetupInputTest, SpaceTogglesTheFocusedCheckBox)
{
    OpenShown();
    QCheckBox& box = Find<QCheckBox>("CheckWaveObake");
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
}

// EXIT comes last because it hides the dialog that the other two buttons need.
TEST_F(FrmSetupInputTest, SpacePressesTheFocusedButton)
{
    OpenShown();
    QPushButton& ok = Find<QPushButton>("OK");
    ok.setFocus();
    QTest::keyClick(&ok, Qt::Key_Space);
    EXPECT_FALSE(test::ReadBytes(SettingsFilePath()).empty()) << "OK did not save";

    QPushButton& help = Find<QPushButton>("HELP");
    help.setFocus();
    QTest::keyClick(&help, Qt::Key_Space);
    // Must be fatal, as front() on an empty list is undefined.
    ASSERT_EQ(HelpWindows().size(), 1);
    EXPECT_TRUE(HelpWindows().front()->isVisible());

    QPushButton& exit = Find<QPushButton>("EXIT");
    exit.setFocus();
    QTest::keyClick(&exit, Qt::Key_Space);
    EXPECT_FALSE(dialog->isVisible());
}

// Dragging the green thumb recolours the preview at once, with the current
// red and blue.
TEST_F(FrmSetupInputTest, DraggingAThumbRecoloursThePreviewAsItGoes)
{
    OpenShown({ { "uRed", "10" }, { "uGreen", "20" }, { "uBlue", "30" } });
    HScrollBar& green = Bar("HScrollGreen");
    const QFrame& sample = Find<QFrame>("ColorSample");
    // While the slider counts as held down, setSliderPosition() also emits sliderMoved, as a drag
    // by mouse does. The checks run before the release, so a preview that waited for it would
    // fail.
    green.setSliderDown(true);
    for (int position : { 40, 90, 140 }) {
        green.setSliderPosition(position);
        // The expected colour goes through the same mapping for the same widget, so the test holds
        // on displays that cannot show the exact colour.
        EXPECT_EQ(BackColor(sample), GetNearestColor(&sample, RGB(10, position, 30)));
        EXPECT_EQ(LabelText("LabelGreen"), QString::number(position));
    }
    green.setSliderDown(false);
}

// Whichever bar moves, the preview takes all three bars' current values.
TEST_F(FrmSetupInputTest, EachBarRecoloursThePreviewWithTheOtherTwo)
{
    struct Move {
        const char* bar;
        const char* label;
        int to;
        COLORREF preview;
    };
    // The stored 10, 20 and 30 all differ, so a swapped or stale channel shows: red moved to 99
    // must give 99, 20, 30.
    const Move moves[] = {
        { "HScrollRed", "LabelRed", 99, RGB(99, 20, 30) },
        { "HScrollGreen", "LabelGreen", 0, RGB(10, 0, 30) },
        { "HScrollBlue", "LabelBlue", 255, RGB(10, 20, 255) },
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.bar);
        test::ResetScratch();
        Open({ { "uRed", "10" }, { "uGreen", "20" }, { "uBlue", "30" } });
        Bar(m.bar).setValue(m.to);
        const QFrame& sample = Find<QFrame>("ColorSample");
        EXPECT_EQ(BackColor(sample), GetNearestColor(&sample, m.preview));
        EXPECT_EQ(LabelText(m.label), QString::number(m.to));
    }
}

} // namespace
} // namespace zomka
