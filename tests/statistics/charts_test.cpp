/*
 * Checks how rows of an open list become chart points, how a StatChart draws them as bars and how
 * the chart reaches a printed page. The fixture fills a table and opens it as ADODS_list;
 * ChartPointsOf reads two named columns of that list, showBars turns the points into series,
 * labels and marks, and ChartPage and PrintChart put a picture of the result on paper. The list
 * must be open before points are read, since a closed one yields none.
 */
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>

#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "statistics/charts.h"

namespace {

using harness::SchemaDbTest;

// The three rows carry a whole, a negative and a fractional value in the columns the tests plot,
// so signs and number formatting are covered by one data set.
class ChartTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // The dates go in newest first, so a reader that sorted by label would not return the
        // order the tests expect.
        conn().exec("insert into [营业分析按日] values('2024-03-02', 0, 0, 3, 30, 21, 9, 30)");
        conn().exec("insert into [营业分析按日] values('2024-03-01', 5, 50, -2, -20, -14, -6, 30)");
        conn().exec("insert into [营业分析按日] values('2024-02-29', 0, 0, 0.1, 1.5, 1, 0.5, 33.33)");
        dm().ADODS_list.setSql("select * from [营业分析按日]");
        dm().ADODS_list.open();
    }
    void TearDown() override {
        // The list is closed before the base class takes down what its own SetUp built, the
        // reverse of the opening order.
        dm().ADODS_list.close();
        SchemaDbTest::TearDown();
    }
};

TEST_F(ChartTest, PointsComeFromTheLabelAndTheChosenColumnInListOrder) {
    // The spaces around the column name are deliberate: the lookup must ignore them and still find
    // 销售数量.
    const auto points = ChartPointsOf(dm().ADODS_list, "日期", " 销售数量 ");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].label, "2024-03-02");
    EXPECT_EQ(points[1].label, "2024-03-01");
    EXPECT_DOUBLE_EQ(points[0].value, 3);
    EXPECT_DOUBLE_EQ(points[1].value, -2);
    EXPECT_DOUBLE_EQ(points[2].value, 0.1);
    EXPECT_EQ(dm().ADODS_list.recNo(), 1) << "reading the points leaves the current row";

    dm().ADODS_list.close();
    EXPECT_TRUE(ChartPointsOf(dm().ADODS_list, "日期", "销售数量").empty());
}

TEST_F(ChartTest, AnUnknownColumnIsAnError) {
    EXPECT_ANY_THROW(ChartPointsOf(dm().ADODS_list, "日期", "销售毛利"));
    // The label column is held to the same rule as the value column: a name the list lacks throws
    // instead of giving blank labels.
    EXPECT_ANY_THROW(ChartPointsOf(dm().ADODS_list, "月份", "销售数量"));
}

TEST_F(ChartTest, BarsReplaceTheSeriesEachWithItsColourAndMark) {
    StatChart chart(QStringLiteral("按日分析"), StatChart::LegendBelow);
    chart.resize(800, 500);
    EXPECT_EQ(chart.kind(), StatChart::Kind::None);
    EXPECT_EQ(chart.chart()->legend()->alignment(), Qt::AlignBottom);

    chart.showBars(ChartPointsOf(dm().ADODS_list, "日期", "销售金额"));
    EXPECT_EQ(chart.kind(), StatChart::Kind::Bar);
    EXPECT_EQ(chart.labels(), QStringList({"2024-03-02", "2024-03-01", "2024-02-29"}));
    // Marks are the plotted values as short text, without trailing zeros: 30 and not 30.00, while
    // 1.5 keeps its fraction.
    EXPECT_EQ(chart.marks(), QStringList({"30", "-20", "1.5"}));

    // The legend names every bar, each in a colour of its own.
    QStringList legend;
    QList<QColor> colours;
    // Hidden markers are skipped, because only what the user sees in the legend has to match the
    // labels.
    for (QLegendMarker* m : chart.chart()->legend()->markers())
        if (m->isVisible()) {
            legend << m->label();
            if (!colours.contains(m->brush().color())) colours << m->brush().color();
        }
    EXPECT_EQ(legend, chart.labels());
    EXPECT_EQ(colours.size(), 3);

    // Another content: the same rows, new values, and nothing of the old series left.
    chart.showBars(ChartPointsOf(dm().ADODS_list, "日期", "销售利润"));
    EXPECT_EQ(chart.labels(), QStringList({"2024-03-02", "2024-03-01", "2024-02-29"}));
    EXPECT_EQ(chart.marks(), QStringList({"9", "-6", "0.5"}));
    // Series left over from the first showBars would raise this count above two.
    EXPECT_EQ(chart.chart()->series().size(), 2) << "the bars and their legend";

    chart.clear();
    EXPECT_EQ(chart.kind(), StatChart::Kind::None);
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    EXPECT_TRUE(chart.marks().isEmpty());
}

TEST_F(ChartTest, NoPointsGiveAnEmptyChartThatStillDraws) {
    StatChart chart(QStringLiteral("按月分析"));
    chart.showBars({});
    EXPECT_TRUE(chart.labels().isEmpty());
    // An empty point list is valid input: the chart still renders to an image that is not null.
    EXPECT_FALSE(chart.picture(1).isNull());
}

TEST_F(ChartTest, ANegativeBarHangsBelowTheAxis) {
    StatChart chart(QStringLiteral("x"));
    chart.resize(800, 500);
    chart.showBars({{"a", 10}, {"b", -5}});
    const QImage image = chart.picture(1);
    // In chart coordinates x is the index of the bar and y its value, so b's end is (1, -5).
    // Mapped positions count y downwards from the top, hence "above" is the smaller y.
    ASSERT_FALSE(image.isNull());
    // The zero line lies between the tops of the two bars: a's rises above it, b's hangs below.
    const QPointF zero = chart.chart()->mapToPosition(QPointF(0, 0), chart.chart()->series().first());
    const QPointF top = chart.chart()->mapToPosition(QPointF(0, 10), chart.chart()->series().first());
    const QPointF bottom = chart.chart()->mapToPosition(QPointF(1, -5), chart.chart()->series().first());
    EXPECT_LT(top.y(), zero.y());
    EXPECT_GT(bottom.y(), zero.y());
}

TEST_F(ChartTest, ThePrintedPageIsALandscapeA4WithTitleTimeAndPicture) {
    StatChart chart(QStringLiteral("按日分析"), StatChart::LegendBelow);
    chart.showBars(ChartPointsOf(dm().ADODS_list, "日期", "销售数量"));
    const auto doc = ChartPage(chart, QStringLiteral("按日分析"));
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_DOUBLE_EQ(page.sizeMm.width(), 297);
    EXPECT_DOUBLE_EQ(page.sizeMm.height(), 210);
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList({"按日分析"}));
    ASSERT_EQ(page.textsOf("QRLabel2").size(), 1);
    EXPECT_TRUE(page.textsOf("QRLabel2")[0].startsWith("打印时间：20"));
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_FALSE(page.pictures[0].image.isNull());
    EXPECT_GT(page.pictures[0].rectMm.width(), 200);
    // The page is 210 mm high, so a bottom edge of at most 200 leaves 10 mm free below the
    // picture.
    EXPECT_LE(page.pictures[0].rectMm.bottom(), 200);

    // The picture is the chart: not a blank sheet.
    const QImage& image = page.pictures[0].image;
    int coloured = 0;
    // Sampling one pixel in seven both ways keeps the loop short, and more than 100 samples that
    // are not white rule out a blank picture.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++coloured;
    EXPECT_GT(coloured, 100);

    PrintChart(chart, QStringLiteral("按日分析"));
    // PrintChart hands its document to a preview, which the harness collects here instead of a
    // window being inspected.
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages[0].pictures.size(), 1u);
}

}  // namespace
