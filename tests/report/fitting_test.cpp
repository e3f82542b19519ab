// Texts that cannot be cut: printed smaller when wider than their box, broken between characters when even
// the smallest legible size is too wide, never wider than the box they are drawn in.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "report/painting.h"
#include "report/report.h"

using namespace report;

namespace {

// One detail row with a field of each kind of width, over the given values.
struct Row {
    QString amount, code, name;
};

// The three boxes are 18, 8 and 20 mm wide, and each test fills the one it needs. Amount and Code
// are single-line fields, Name may wrap. The column names of the source must stay in the order in
// which addRow receives the values.
std::shared_ptr<const Document> renderRows(const std::vector<Row>& rows) {
    Report r;
    r.setPaper(Paper::a4().setMargins(10, 10, 10, 10));
    auto& d = r.detail().setHeight(6);
    d.addField(QStringLiteral("Amount"), {0, 0, 18, 6}, QStringLiteral("金额"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d.addField(QStringLiteral("Code"), {18, 0, 8, 6}, QStringLiteral("编号")).setFrame(AllSides);
    d.addField(QStringLiteral("Name"), {26, 0, 20, 6}, QStringLiteral("名称")).setFrame(AllSides).setWordWrap();
    auto source = std::make_shared<MemoryRows>(QStringList{QStringLiteral("金额"), QStringLiteral("编号"), QStringLiteral("名称")});
    for (const Row& row : rows) source->addRow({row.amount, row.code, row.name});
    r.setRows(source);
    return r.render();
}

// Finds the index-th run of an item, counting from 0. The && raises seen for runs of that item
// alone, so other texts do not disturb the count. The reference points into the page, so the
// caller must keep the document alive; a missing run throws instead of giving a null.
const TextRun& only(const Page& p, const QString& item, int index = 0) {
    int seen = 0;
    for (const TextRun& t : p.texts)
        if (t.item == item && seen++ == index) return t;
    throw std::runtime_error("no such text");
}

// Measures a text the way it is drawn: the width of its wrapped block if it may break, otherwise
// the width of the single line. Measuring a wrapped text as one line would make it look far wider
// than its box.
double drawnWidthMm(const TextRun& t) {
    if (t.wordWrap || t.wrapAnywhere)
        return wrappedSizeMm(t.font, t.text, t.rectMm.width(), t.wrapAnywhere).width();
    return textWidthMm(t.font, t.text);
}

}  // namespace

TEST(ReportFitting, AWideAmountIsPrintedSmallerRightAlignedAndWhole) {
    const auto doc = renderRows({{QStringLiteral("1641975.41"), {}, {}}, {QStringLiteral("12.5"), {}, {}}});
    const TextRun& wide = only(doc->pages[0], QStringLiteral("Amount"), 0);
    const TextRun& narrow = only(doc->pages[0], QStringLiteral("Amount"), 1);
    EXPECT_EQ(wide.text, QStringLiteral("1641975.41")) << "every digit is drawn";
    EXPECT_LT(wide.font.pointSize, 9.0);
    // Shrinking has a floor that depends on the field's own size, here 9 points; the amount must
    // fit before reaching it, so it is not broken.
    EXPECT_GE(wide.font.pointSize, smallestFittedSize(9.0));
    // The 0.01 mm allows for rounding in the measurement, here and in the checks below.
    EXPECT_LE(textWidthMm(wide.font, wide.text), wide.rectMm.width() + 0.01);
    EXPECT_TRUE(wide.alignment & Qt::AlignRight);
    EXPECT_FALSE(wide.wrapAnywhere);
    EXPECT_DOUBLE_EQ(wide.rectMm.height(), 6.0) << "the row keeps its height";
    EXPECT_DOUBLE_EQ(narrow.font.pointSize, 9.0) << "a text that fits keeps its size";
    // the smaller size is the largest that fits, to the tenth of a point
    Font bigger = wide.font;
    // One tenth of a point more must already overflow, which rules out a size that fits but is
    // smaller than needed.
    bigger.pointSize += 0.1;
    EXPECT_GT(textWidthMm(bigger, wide.text), wide.rectMm.width());
}

TEST(ReportFitting, BelowTheSmallestSizeTheTextBreaksAnywhereAndTheRowGrows) {
    // Thirteen digits in an 8 mm box do not fit even at the smallest size, which forces the break.
    // The short second row shows where the following line lands.
    const auto doc = renderRows({{{}, QStringLiteral("6901234567890"), {}}, {{}, QStringLiteral("A1"), {}}});
    const Page& p = doc->pages[0];
    const TextRun& code = only(p, QStringLiteral("Code"), 0);
    const TextRun& next = only(p, QStringLiteral("Code"), 1);
    EXPECT_EQ(code.text, QStringLiteral("6901234567890"));
    EXPECT_TRUE(code.wrapAnywhere);
    EXPECT_DOUBLE_EQ(code.font.pointSize, smallestFittedSize(9.0));
    EXPECT_LE(drawnWidthMm(code), code.rectMm.width() + 0.01);
    // The height is compared with a fresh measurement at the same font, width and break mode, so
    // the box has room for all the broken lines.
    EXPECT_GE(code.rectMm.height(), wrappedHeightMm(code.font, code.text, code.rectMm.width(), true) - 0.01);
    EXPECT_GT(code.rectMm.height(), 6.0);
    EXPECT_GE(next.rectMm.top(), code.rectMm.bottom() - 0.01) << "the next row starts under the grown one";
}

TEST(ReportFitting, AWrappingFieldBreaksChineseAtCharactersButShrinksAWordWiderThanItsBox) {
    // Eighteen full-width characters at 9 points take about 57 mm, nearly three times the 20 mm
    // box, yet they can break between characters and so keep their size. The Latin word offers no
    // such place to break and has to shrink.
    const QString chinese = QStringLiteral("深圳市南山区宏远电子科技股份有限公司");
    const QString word = QStringLiteral("XK2000ABCDEFGH");
    const auto doc = renderRows({{{}, {}, chinese}, {{}, {}, word}});
    const TextRun& wrapped = only(doc->pages[0], QStringLiteral("Name"), 0);
    const TextRun& shrunk = only(doc->pages[0], QStringLiteral("Name"), 1);
    EXPECT_DOUBLE_EQ(wrapped.font.pointSize, 9.0);
    EXPECT_GT(wrapped.rectMm.height(), 6.0);
    EXPECT_LT(shrunk.font.pointSize, 9.0);
    EXPECT_LE(drawnWidthMm(shrunk), shrunk.rectMm.width() + 0.01);
    EXPECT_LE(drawnWidthMm(wrapped), wrapped.rectMm.width() + 0.01);
}

TEST(ReportFitting, AnAutoSizedLabelWidensOnlyToTheEdgeOfTheBandThenShrinks) {
    Report r;
    // 58 mm of paper less two margins of 5 leaves 48 mm of content. The label starts 10 mm in, so
    // it can widen from 20 to 38 mm at most; sixteen characters at 9 points need about 51 mm, and
    // the rest is made up by shrinking.
    r.setPaper(Paper::custom(58, 60).setMargins(5, 5, 5, 5));
    r.title().setHeight(10);
    const QString firm = QStringLiteral("深圳市南山区宏远电子科技有限公司");
    r.title().addLabel(QStringLiteral("Firm"), {10, 0, 20, 5}, firm).setAutoSize();
    const auto doc = r.render();
    const TextRun& t = doc->pages[0].texts.at(0);
    // Item positions are relative to the content, so the left margin is added: the box runs from
    // 15 to 53 mm.
    EXPECT_DOUBLE_EQ(t.rectMm.left(), 5 + 10.0);
    EXPECT_DOUBLE_EQ(t.rectMm.right(), 5 + 48.0) << "not past the paper's content";
    EXPECT_LT(t.font.pointSize, 9.0);
    EXPECT_LE(textWidthMm(t.font, t.text), t.rectMm.width() + 0.01);
}

// The painter draws the fitted text whole: no ink outside the run's box, and the last digit is there.
TEST(ReportFitting, ThePaintedAmountStaysInItsBox) {
    const auto doc = renderRows({{QStringLiteral("1641975.41"), {}, {}}});
    const Page& page = doc->pages[0];
    const TextRun& t = only(page, QStringLiteral("Amount"));
    // A page holding just this run; the field's frame lines are left out, as they would count as
    // ink on the box edges.
    Page textOnly{page.sizeMm, {t}, {}, {}};
    // At 20 pixels to the millimetre the 0.1 mm tolerance below equals two pixels. The image
    // covers the top 40 mm, enough for a row that starts at 10 mm.
    const double pxPerMm = 20;
    QImage img(QSize(int(page.sizeMm.width() * pxPerMm), int(40 * pxPerMm)), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter p(&img);
        paintPage(p, textOnly, QPointF(0, 0), pxPerMm);
    }
    // Start values that any dark pixel replaces; a blank image leaves maxX at -1, which the ASSERT
    // below catches before the edges are compared.
    int minX = img.width(), maxX = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    // The box spans 10 to 28 mm, so ink is expected between about pixel 200 and pixel 560.
    EXPECT_GE(minX / pxPerMm, t.rectMm.left() - 0.1);
    EXPECT_LE(maxX / pxPerMm, t.rectMm.right() + 0.1);
    EXPECT_GT(maxX / pxPerMm, t.rectMm.right() - 1.0) << "right-aligned: ink reaches the right edge";
    EXPECT_GE((maxX - minX) / pxPerMm, textWidthMm(t.font, t.text) - 1.0) << "the whole text is inked (less the side bearings), no digit clipped";
}
