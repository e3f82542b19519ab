#pragma once
#include <QChartView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {
class Dataset;
}
namespace report {
struct Document;
}

// The statistics windows' one chart: a titled chart that shows one series of labelled values, either as
// bars (one colour per bar, its value marked above it, or below it when negative) or as a pie. A window
// creates one, names its title and legend place, and hands it the values of a list whenever its content
// changes:
//
//   DBChart1 = new StatChart(QStringLiteral("按日分析"), StatChart::LegendBelow, this);
//   DBChart1->showBars(ChartPointsOf(dm.ADODS_yyfxar, "日期", "销售数量"));
//   PrintChart(*DBChart1, QStringLiteral("按日分析"));        // the chart on an A4 landscape page, previewed
//
// The chart copies the values it is given, so the list may move on or close afterwards; `clear()`
// releases the series.
struct ChartPoint {
    QString label;
    double value = 0;
};

// One point per visible row of `rows`, in their order: the label from `labelColumn`, the value from
// `valueColumn` (trimmed). Throws db::Error when a column is unknown; a closed list gives no points.
std::vector<ChartPoint> ChartPointsOf(const db::Dataset& rows, const QString& labelColumn,
                                      const QString& valueColumn);

class StatChart : public QChartView {
public:
    enum Legend { LegendRight, LegendBelow, LegendHidden };
    enum class Kind { None, Bar, Pie };

    explicit StatChart(const QString& title, Legend legend = LegendRight, QWidget* parent = nullptr);
    ~StatChart() override;

    void setTitle(const QString& title);
    QString title() const;
    // The title's colour and weight (the ranking's charts have blue bold titles).
    void setTitleStyle(const QColor& colour, bool bold);

    // Replaces whatever the chart shows by one bar series over `points`: a category per point, in order,
    // each bar in its own colour, its value written beside its end. No points: an empty chart.
    void showBars(const std::vector<ChartPoint>& points);
    // Replaces whatever the chart shows by one pie over the points of a value above 0 (a pie cannot show a
    // negative share), each slice in its own colour and marked with its label and its percentage of the
    // slices shown. points() then holds the slices' points.
    void showPie(const std::vector<ChartPoint>& points);

    // Removes the series and their marks.
    void clear();

    Kind kind() const { return kind_; }
    // What the chart shows now, for the window and its tests.
    const std::vector<ChartPoint>& points() const { return points_; }
    QStringList labels() const;
    QStringList marks() const;   // the texts written on the bars or the slices

    // The chart drawn at `scale` times its on-screen size (laid out at 900 × 600 when it has no size yet).
    QImage picture(double scale = 3.0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void replaceSeries(QAbstractSeries* series, Kind kind, const std::vector<ChartPoint>& points);
    void placeMarks();

    struct Marks;
    std::unique_ptr<Marks> marks_;
    std::vector<ChartPoint> points_;
    Kind kind_ = Kind::None;
};

// The chart on an A4 landscape page: `title` centred and bold at the top, `caption` (what the bars measure,
// when the chart alone does not say) at the left and "打印时间：" and the time at the right under it, and
// the chart's picture filling the rest.
std::shared_ptr<const report::Document> ChartPage(StatChart& chart, const QString& title,
                                                  const QString& caption = {});
// The same page shown in the program's print preview.
void PrintChart(StatChart& chart, const QString& title, const QString& caption = {});
