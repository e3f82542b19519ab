/*
 * Checks where the report engine puts things and what it prints, by rendering small reports and
 * reading the pages back. Most tests take the shared list layout and rows, change one aspect,
 * render, and then compare text runs, lines and rectangles in millimetres. Rectangles on a page
 * are measured from the paper's edge, while items are placed relative to the margins, so the
 * expected values add the margin. The last tests cover errors and the parsing of summary
 * expressions.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "report/error.h"
#include "report/report.h"

using namespace report;
using reporttest::buildList;
using reporttest::lines;

namespace {

// Joins the pages in order, so the result also shows whether rows keep their sequence across page
// breaks.
QStringList allOf(const Document& d, const QString& item) {
    QStringList l;
    for (const Page& p : d.pages) l += p.textsOf(item);
    return l;
}

}  // namespace

TEST(ReportLayout, LabelsSetByTheCallerAppear) {
    Report r;
    buildList(r);
    r.label(QStringLiteral("QRLabel23")).setText(QStringLiteral("JH2401050001"));
    r.label(QStringLiteral("QRLabel1")).setText(QStringLiteral("采购退货单"));
    r.setRows(lines(2));
    auto doc = r.render();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->pages[0].textsOf(QStringLiteral("QRLabel23")), QStringList{QStringLiteral("JH2401050001")});
    EXPECT_EQ(doc->pages[0].textsOf(QStringLiteral("QRLabel1")), QStringList{QStringLiteral("采购退货单")});
    // Text set after rendering does not reach pages already made.
    r.label(QStringLiteral("QRLabel23")).setText(QStringLiteral("other"));
    EXPECT_TRUE(doc->pages[0].hasText(QStringLiteral("JH2401050001")));
}

TEST(ReportLayout, ReboundFieldPrintsTheNewColumn) {
    Report r;
    buildList(r);
    r.setRows(lines(3));
    // Rebinding works after setRows too, because the column is looked up when the report is
    // rendered.
    r.field(QStringLiteral("QRDBText1")).setField(QStringLiteral("商品名称"));
    auto doc = r.render();
    EXPECT_EQ(allOf(*doc, QStringLiteral("QRDBText1")),
              (QStringList{QStringLiteral("商品1"), QStringLiteral("商品2"), QStringLiteral("商品3")}));
}

TEST(ReportLayout, SumsAndCountCoverEveryPrintedRow) {
    Report r;
    buildList(r);
    r.setRows(lines(4));   // quantities 1..4, amounts 1.25 .. 5.00
    auto doc = r.render();
    const Page& last = doc->pages.back();
    // 1 + 2 + 3 + 4 = 10, and 10 times 1.25 gives 12.50.
    EXPECT_EQ(last.textsOf(QStringLiteral("QRExpr2")), QStringList{QStringLiteral("10")});
    EXPECT_EQ(last.textsOf(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("12.50")});
    EXPECT_EQ(last.textsOf(QStringLiteral("QRExprCount")), QStringList{QStringLiteral("4")});
}

TEST(ReportLayout, LongDataBreaksIntoPagesWithTheColumnHeaderOnEach) {
    Report r;
    buildList(r);
    r.setRows(lines(100));   // 6 mm lines on 277 mm of A4: several pages
    auto doc = r.render();
    // Page 1 has 277 - 20 - 7 = 250 mm for lines, or 41 rows; later pages lose just the 7 mm
    // header and take 45. So 100 rows split into 41, 45 and 14.
    ASSERT_GE(doc->pageCount(), 3);
    int printed = 0;
    for (int i = 0; i < doc->pageCount(); ++i) {
        const Page& p = doc->pages[size_t(i)];
        EXPECT_EQ(p.textsOf(QStringLiteral("HeadName")), QStringList{QStringLiteral("商品名称")}) << "page " << i + 1;
        EXPECT_EQ(p.textsOf(QStringLiteral("QRLabel1")).size(), i == 0 ? 1 : 0) << "title only on page 1";
        for (const TextRun& t : p.texts)
            EXPECT_LE(t.rectMm.bottom(), 297.0 - 10.0 + 0.01) << t.text.toStdString() << " below the margin";
        printed += int(p.textsOf(QStringLiteral("QRDBText1")).size());
    }
    // Counts the rows over all pages, so one lost or repeated at a break changes the total.
    EXPECT_EQ(printed, 100);
    // Rows stay in order across the break, and the sum covers all of them.
    EXPECT_EQ(allOf(*doc, QStringLiteral("QRDBText1")).last(), QStringLiteral("P100"));
    // 100 times 101 halved is 5050; a sum restarted on each page would come out lower.
    EXPECT_EQ(doc->pages.back().textsOf(QStringLiteral("QRExpr2")), QStringList{QStringLiteral("5050")});
}

TEST(ReportLayout, EmptyDataStillGivesOnePageWithTitleAndSummary) {
    // The first pass binds a source with no rows, the second binds nothing at all; both must give
    // the same single page.
    for (bool bound : {true, false}) {
        Report r;
        buildList(r);
        if (bound) r.setRows(lines(0));
        auto doc = r.render();
        ASSERT_EQ(doc->pageCount(), 1);
        const Page& p = doc->pages[0];
        EXPECT_TRUE(p.hasText(QStringLiteral("采购进货单")));
        EXPECT_TRUE(p.hasText(QStringLiteral("商品名称")));
        EXPECT_TRUE(p.hasText(QStringLiteral("汇总合计")));
        EXPECT_TRUE(p.textsOf(QStringLiteral("QRDBText1")).isEmpty());
        // The format applies to an empty sum as well, giving 0.00, while the unformatted count
        // stays a plain 0.
        EXPECT_EQ(p.textsOf(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("0.00")});
        EXPECT_EQ(p.textsOf(QStringLiteral("QRExprCount")), QStringList{QStringLiteral("0")});
    }
}

TEST(ReportLayout, ReportWithoutDetailBandPrintsItsTitle) {
    Report r;
    r.setPaper(Paper::custom(210, 90));
    r.title().setHeight(60).addLabel({}, {0, 0, 190, 10}, QStringLiteral("付  款  单"));
    auto doc = r.render();
    ASSERT_EQ(doc->pageCount(), 1);
    // The page keeps the custom paper size; it is not cut down to the 60 mm title.
    EXPECT_EQ(doc->pages[0].sizeMm, QSizeF(210, 90));
    EXPECT_TRUE(doc->pages[0].hasText(QStringLiteral("付  款  单")));
}

TEST(ReportLayout, PaperSizesAndMarginsPlaceTheBands) {
    struct Case {
        Paper paper;
        QSizeF size;
    };
    // Two of the cases derive the height from a number of 6 mm lines plus 60 mm: ten lines give
    // 120 mm, one line gives 66.
    const Case cases[] = {
        {Paper::a4(), {210, 297}},
        {Paper::a4(true), {297, 210}},
        {Paper::custom(58, 6 * 10 + 60).setMargins(5, 5, 5, 5), {58, 120}},
        {Paper::custom(58, 6 * 1 + 60).setMargins(5, 5, 5, 5), {58, 66}},
        {Paper::custom(210, 90), {210, 90}},
    };
    for (const Case& c : cases) {
        Report r;
        r.setPaper(c.paper);
        r.title().setHeight(10).addLabel(QStringLiteral("L"), {0, 2, 20, 5}, QStringLiteral("x"));
        auto doc = r.render();
        EXPECT_EQ(doc->pages[0].sizeMm, c.size);
        // The title is the first band and holds one label, so run 0 is that label. It was placed
        // at (0, 2) and must appear at the left margin and 2 mm below the top one.
        const QRectF at = doc->pages[0].texts.at(0).rectMm;
        EXPECT_DOUBLE_EQ(at.left(), c.paper.marginsMm.left());
        EXPECT_DOUBLE_EQ(at.top(), c.paper.marginsMm.top() + 2);
    }
}

TEST(ReportLayout, PageFooterSitsAtTheBottomOfEveryPage) {
    Report r;
    buildList(r);
    r.pageFooter().setHeight(6).addLabel(QStringLiteral("Foot"), {0, 0, 50, 6}, QStringLiteral("第页"));
    r.setRows(lines(100));
    auto doc = r.render();
    ASSERT_GE(doc->pageCount(), 2);
    for (const Page& p : doc->pages) {
        // Fatal on a wrong count, because findText on the next line is dereferenced without a
        // check.
        ASSERT_EQ(p.textsOf(QStringLiteral("Foot")).size(), 1);
        const double footTop = p.findText(QStringLiteral("第页"))->rectMm.top();
        // 297 mm less the 10 mm margin and the 6 mm footer is 281, also on the last page, which is
        // not full.
        EXPECT_DOUBLE_EQ(footTop, 297 - 10 - 6);
        for (const TextRun& t : p.texts)
            if (t.item != QStringLiteral("Foot")) {
                // Rows must stop above the footer and not just above the margin, so the footer's
                // height is taken off the room for lines.
                EXPECT_LE(t.rectMm.bottom(), footTop + 0.01);
            }
    }
}

TEST(ReportLayout, WrappedTextGrowsTheBandAndItsRuledCells) {
    Report r;
    r.setPaper(Paper::custom(58, 100).setMargins(5, 5, 5, 5));
    auto& d = r.detail().setHeight(5.3);
    // The long name needs several lines in 26.5 mm, while the band is designed for one. The text
    // starts 1.3 mm below the top of the band, an offset the last check has to take back out.
    d.addField(QStringLiteral("QRDBText1"), {0, 1.3, 26.5, 4}, QStringLiteral("商品名称")).setWordWrap();
    d.addField(QStringLiteral("QRDBText4"), {28.6, 1.3, 8, 4}, QStringLiteral("数量"));
    d.addLine({}, QLineF(27.5, 0, 27.5, 5.3));   // upright rule reaching the foot
    auto rows = std::make_shared<MemoryRows>(QStringList{QStringLiteral("商品名称"), QStringLiteral("数量")});
    rows->addRow({QStringLiteral("一个名字很长很长很长很长很长很长很长很长的商品"), 1.0});
    rows->addRow({QStringLiteral("短"), 2.0});
    r.setRows(rows);
    auto doc = r.render();
    const Page& p = doc->pages[0];
    const TextRun* longName = p.findText(QStringLiteral("一个名字很长很长很长很长很长很长很长很长的商品"));
    const TextRun* second = p.findText(QStringLiteral("短"));
    // Guards the pointers used below; findText gives null when the text is not on the page.
    ASSERT_TRUE(longName && second);
    EXPECT_TRUE(longName->wordWrap);
    // The box must be at least two line heights tall at the run's own font.
    EXPECT_GT(longName->rectMm.height(), 2 * lineHeightMm(longName->font) - 0.01) << "room for two lines or more";
    EXPECT_GE(second->rectMm.top(), longName->rectMm.bottom() - 0.01) << "the next line starts below the wrap";
    // The rule is part of the detail band, so it is drawn once for each of the two rows.
    ASSERT_EQ(p.lines.size(), 2u);
    // The second name's top less its 1.3 mm offset is the top of the second band, which is also
    // the foot of the first. The rule ended at 5.3 mm in the design and must be stretched to that
    // foot.
    EXPECT_NEAR(p.lines[0].lineMm.y2(), second->rectMm.top() - 1.3, 0.01) << "the rule follows the grown band";
}

TEST(ReportLayout, AutoSizedLabelWidensToItsText) {
    Report r;
    r.title().setHeight(10);
    // Both labels start 2 mm wide and without text, so the width can be worked out only at
    // rendering, after the text has been set.
    r.title().addLabel(QStringLiteral("QRLabel11"), {16.9, 0, 2, 5}).setAutoSize();
    r.title().addLabel(QStringLiteral("Right"), {100, 0, 2, 5}).setAutoSize().setAlignment(Qt::AlignRight);
    const QString text = QStringLiteral("￥12345.50");
    r.label(QStringLiteral("QRLabel11")).setText(text);
    r.label(QStringLiteral("Right")).setText(text);
    auto doc = r.render();
    const Font f = r.defaultFont();
    const TextRun& left = doc->pages[0].texts.at(0);
    const TextRun& right = doc->pages[0].texts.at(1);
    // A left-aligned label keeps its left edge and grows to the right; the right-aligned one keeps
    // its right edge at 10 + 100 + 2 = 112 mm and grows to the left.
    EXPECT_DOUBLE_EQ(left.rectMm.left(), 10 + 16.9);
    EXPECT_GE(left.rectMm.width(), textWidthMm(f, text) - 0.01);
    EXPECT_DOUBLE_EQ(right.rectMm.right(), 10 + 102);
    EXPECT_GE(right.rectMm.width(), textWidthMm(f, text) - 0.01);
}

TEST(ReportLayout, ShapesBecomeLinesOfTheirStyle) {
    Report r;
    auto& t = r.title().setHeight(30);
    t.addLine(QStringLiteral("QRShape1"), QLineF(0, 14.8, 46.6, 14.8), LineStyle::Dotted);
    t.addLine(QStringLiteral("Under"), QLineF(0, 10, 50, 10), LineStyle::Double);
    t.addBox(QStringLiteral("Box"), {0, 16, 40, 10});
    t.addLabel(QStringLiteral("Head"), {0, 16, 6, 10}, QStringLiteral("付款人")).setVertical().setFrame(AllSides);
    t.addPicture(QStringLiteral("Logo"), {50, 0, 10, 10}, QImage(4, 4, QImage::Format_RGB32));
    auto doc = r.render();
    const Page& p = doc->pages[0];
    // Copies the matching lines in drawing order, so a test can check both how many an item
    // produced and their style.
    auto linesOf = [&](const QString& item) {
        std::vector<LineRun> l;
        for (const LineRun& x : p.lines)
            if (x.item == item) l.push_back(x);
        return l;
    };
    ASSERT_EQ(linesOf(QStringLiteral("QRShape1")).size(), 1u);
    EXPECT_EQ(linesOf(QStringLiteral("QRShape1"))[0].style, LineStyle::Dotted);
    EXPECT_DOUBLE_EQ(linesOf(QStringLiteral("QRShape1"))[0].lineMm.length(), 46.6);
    EXPECT_EQ(linesOf(QStringLiteral("Under"))[0].style, LineStyle::Double);
    // A box breaks down into its four sides, and so does the frame around a label.
    EXPECT_EQ(linesOf(QStringLiteral("Box")).size(), 4u);
    EXPECT_EQ(linesOf(QStringLiteral("Head")).size(), 4u);
    const TextRun* head = p.findText(QStringLiteral("付款人"));
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->vertical);
    ASSERT_EQ(p.pictures.size(), 1u);
    // The 10 mm margins move the picture from (50, 0) to (60, 10) without changing its size.
    EXPECT_EQ(p.pictures[0].rectMm, QRectF(60, 10, 10, 10));
}

TEST(ReportLayout, SpanningCaptionOverTwoColumnHeadings) {
    Report r;
    auto& h = r.columnHeader().setHeight(12);
    // The caption runs from 20 to 80 mm and the two headings below it cover 20 to 50 and 50 to 80.
    // The span comes from the rectangles alone, with the upper half of the 12 mm band for the
    // caption.
    h.addCell(QStringLiteral("Span"), {20, 0, 60, 6}, QStringLiteral("本期"));
    h.addCell(QStringLiteral("Qty"), {20, 6, 30, 6}, QStringLiteral("数量"));
    h.addCell(QStringLiteral("Amount"), {50, 6, 30, 6}, QStringLiteral("金额"));
    auto doc = r.render();
    const Page& p = doc->pages[0];
    const QRectF span = p.findText(QStringLiteral("本期"))->rectMm;
    const QRectF qty = p.findText(QStringLiteral("数量"))->rectMm;
    const QRectF amount = p.findText(QStringLiteral("金额"))->rectMm;
    EXPECT_LT(span.left(), qty.left() + 0.01);
    EXPECT_GT(span.right(), amount.right() - 0.01);
    EXPECT_LE(span.bottom(), qty.top() + 0.01);
}

TEST(ReportLayout, MistakesOfTheCallerAreLoud) {
    Report r;
    buildList(r);
    // Looking up an unknown name throws instead of returning a dummy item.
    EXPECT_THROW(r.label(QStringLiteral("QRLabel99")), Error);
    EXPECT_THROW(r.label(QStringLiteral("QRDBText1")), Error) << "a field is not a label";
    EXPECT_THROW(r.title().addLabel(QStringLiteral("QRLabel1"), {0, 0, 1, 1}), Error) << "names are unique";
    EXPECT_THROW(r.summary().addExpression(QStringLiteral("X"), {0, 0, 1, 1}, QStringLiteral("avg([数量])")), Error);
    // The expression is checked before the item is registered, so a refused one leaves its name
    // free.
    EXPECT_FALSE(r.hasItem(QStringLiteral("X"))) << "a refused item is not half added";
    r.setRows(lines(1));
    // An unknown column is accepted here, since the rows may be bound later; the error comes from
    // render.
    r.field(QStringLiteral("QRDBText2")).setField(QStringLiteral("不存在"));
    try {
        r.render();
        FAIL() << "an unknown column renders";
    } catch (const Error& e) {
        // The message has to name both the missing column and the item that asked for it, so the
        // mistake can be found in the layout.
        EXPECT_TRUE(e.message().contains(QStringLiteral("不存在")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("QRDBText2")));
    }
}

TEST(ReportExpression, ReadsSumAndCount) {
    // The field is kept without its brackets, ready to be looked up as a column name.
    EXPECT_EQ(Expression::parse(QStringLiteral("sum([总金额])")).field, QStringLiteral("总金额"));
    // Upper case and blanks around the parts make no difference, and count may be written with or
    // without parentheses.
    EXPECT_EQ(Expression::parse(QStringLiteral(" SUM( [数量] ) ")).kind, Expression::Kind::Sum);
    EXPECT_EQ(Expression::parse(QStringLiteral("count")).kind, Expression::Kind::Count);
    EXPECT_EQ(Expression::parse(QStringLiteral("COUNT()")).kind, Expression::Kind::Count);
    // Refused are, among others, a column without brackets, anything after the closing parenthesis
    // and a function other than sum or count. Parsing must take in the whole text and not stop at
    // a valid beginning.
    for (const char* bad : {"", "sum(总金额)", "sum([a]) + 1", "max([a])"})
        EXPECT_THROW(Expression::parse(QString::fromUtf8(bad)), Error) << bad;
}
