// Every caption must come out in the face it was designed for, with a real
// glyph for each character: glyph 0 is the empty box of a missing character,
// and a run in another family means Qt fell back to a different font.
#include "qt/runtime/qt_rect.h"
#include "qt/resources/design_text.h"
#include "qt/resources/fonts.h"
#include "core/resources/form1_design.h"
#include "core/resources/frmsetup_design.h"
#include "core/resources/pixel_rect.h"
#include "core/resources/title2_design.h"

#include "core/runtime/twips.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zomka {
namespace {

// The family each designed face must end up in.
QString ExpectedFamily(const std::optional<FontSpec>& font)
{
    // A control without a font of its own is expected in the same family as the form's default
    // font.
    if (!font)
        return QStringLiteral("IPAPGothic");
    if (font->face == "ＭＳ ゴシック")
        return QStringLiteral("IPAGothic");
    if (font->face == "Arial Rounded MT Bold")
        return QStringLiteral("Liberation Sans");
    // An empty name marks a face this table does not know; the glyph test stops on it rather than
    // comparing against nothing.
    return {};
}

// One text to lay out, with the font the program gives it and the family that must result. The
// owner, such as form.control, only identifies it in failure messages.
struct Caption {
    std::string owner;
    QString text;
    QFont font;
    QString family;
};

// Adds the form's own caption first, in the default font, then those of its controls, skipping the
// empty ones. The table's length is part of its type, so N is deduced for each form.
template <std::size_t N>
void AddControls(std::vector<Caption>& captions, const FormDesign& form, const ControlTable<N>& controls)
{
    const std::string formName(form.name);
    captions.push_back({ formName, DesignText(form.caption), FormsDefaultFont(), ExpectedFamily({}) });
    for (const ControlDesign& control : controls) {
        if (!control.caption.empty()) {
            captions.push_back({ formName + "." + std::string(control.name), DesignText(control.caption),
                ControlFont(control), ExpectedFamily(control.font) });
        }
    }
}

std::vector<Caption> AllCaptions()
{
    std::vector<Caption> captions;
    AddControls(captions, Form1Form, Form1Controls);
    AddControls(captions, Title2Form, Title2Controls);
    AddControls(captions, FrmSetupForm, FrmSetupControls);
    return captions;
}

// Shapes the caption as Qt would draw it and returns the glyph runs. No width is set on the single
// line, so nothing wraps. A change of font within the text starts a new run, which is how a
// fallback shows up.
QList<QGlyphRun> LaidOut(const Caption& caption)
{
    QTextLayout layout(caption.text, caption.font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

TEST(CaptionFonts, TheDesignFacesAreInstalled)
{
    // Without these families Qt would substitute others and the remaining tests would measure the
    // wrong fonts, so a failure here explains failures there.
    const QStringList families = QFontDatabase::families();
    for (const char* family : { "IPAGothic", "IPAPGothic", "Liberation Sans" })
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
}

TEST(CaptionFonts, EveryCaptionIsDrawnInItsOwnFaceWithRealGlyphs)
{
    for (const Caption& caption : AllCaptions()) {
        SCOPED_TRACE(caption.owner + " \"" + caption.text.toStdString() + "\"");
        // ASSERT leaves the whole test, so captions after an unknown face are not examined.
        ASSERT_FALSE(caption.family.isEmpty()) << "a face with no installed counterpart";
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : LaidOut(caption)) {
            // Family names match regardless of case; substitutes are held lower-cased.
            EXPECT_EQ(run.rawFont().familyName().toLower().toStdString(), caption.family.toLower().toStdString());
            for (quint32 index : run.glyphIndexes())
                EXPECT_NE(index, 0u);
            glyphs += run.glyphIndexes().size();
        }
        // Code points are counted, not UTF-16 units: a character stored as a surrogate pair has
        // size 2 in the QString but needs one glyph. This also catches a layout with no runs, for
        // which the loop above checks nothing.
        EXPECT_EQ(glyphs, caption.text.toUcs4().size()) << "characters left out of the layout";
    }
}

// Labels, buttons and the check box clip their captions: each must fit.
TEST(CaptionFonts, EveryCaptionFitsItsControl)
{
    const double twipsPerPixel = TwipsPerPixelAt(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    QCheckBox checkBox;
    // The check box spends part of its width on the indicator and the gap beside it. Both come
    // from the active style, so the room left for text depends on the style the test runs under.
    const int indicator = checkBox.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &checkBox)
        + checkBox.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &checkBox);
    for (const ControlDesign& control : FrmSetupControls) {
        if (control.caption.empty())
            continue;
        SCOPED_TRACE(std::string(control.name));
        // The design rectangle is in twips; the horizontal resolution is used for both axes, and
        // only the width matters here.
        const double room = ToPixels(control.rect, twipsPerPixel, twipsPerPixel).width
            - (control.kind == ControlKind::CheckBox ? indicator : 0);
        // The advance includes the space around the glyphs, so this is the full length of the text
        // on one line.
        EXPECT_LE(QFontMetricsF(ControlFont(control)).horizontalAdvance(DesignText(control.caption)), room);
    }
}

// The value labels show their bars' widest values in the design's fonts.
TEST(CaptionFonts, TheWidestValuesFitTheirLabels)
{
    const double twipsPerPixel = TwipsPerPixelAt(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    const std::pair<const char*, const char*> values[] = {
        { "LabelRed", "255" },
        { "LabelGreen", "255" },
        { "LabelBlue", "255" },
        { "LabelScroll", "1000" },
    };
    for (const auto& [name, widest] : values) {
        SCOPED_TRACE(name);
        const ControlDesign* label = FindControl(FrmSetupControls, name);
        // ASSERT rather than EXPECT, because the pointer is dereferenced next; a renamed label
        // fails here instead of crashing.
        ASSERT_NE(label, nullptr);
        const QRect rect = ToQRect(ToPixels(label->rect, twipsPerPixel, twipsPerPixel));
        // The ink rectangle covers only the painted marks, without the side space an advance would
        // add. The height is not compared.
        const QRectF ink = QFontMetricsF(ControlFont(*label)).boundingRect(QString::fromLatin1(widest));
        EXPECT_LE(ink.width(), rect.width());
    }
}

} // namespace
} // namespace zomka
