#pragma once
#include <QChartView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QGraphicsSimpleTextItem;
class QStackedBarSeries;
namespace db {
class Dataset;
}

// A bar chart filled from a dataset's visible rows: one bar per row, labelled by one column and as high
// as another, each bar in its own colour with its value above it (below it when negative). Qt colours a
// bar set, not a bar, so each row is a set of its own in a stacked series, holding its value in its own
// category and 0 in the others; the marks are the chart's own items, one per bar, so the empty cells
// print no "0". The value axis spans min(0, lowest) to max(0, highest).
//
//   Chart1->Fill(dm.ADODS_ywyyj, "业务员名称", "合计金额");   // the series rebuilt from the rows
//   Chart1->Release();                                         // the series and marks gone
class BarChart : public QChartView {
    Q_OBJECT
public:
    explicit BarChart(const QString& title, QWidget* parent = nullptr);
    ~BarChart() override;

    void Fill(const db::Dataset& rows, const QString& labelColumn, const QString& valueColumn);
    void Release();

    // What the chart shows, read back from its series and axes.
    QStackedBarSeries* series() const { return series_; }
    QStringList labels() const;
    std::vector<double> values() const;
    std::vector<QColor> colours() const;
    std::pair<double, double> valueRange() const;
    QStringList markTexts() const;
    // The scene rectangle of bar `i` and of its mark.
    QRectF barRect(int i) const;
    QRectF markRect(int i) const;

    // The palette: bar i takes colour i modulo its size.
    static const std::vector<QColor>& palette();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceMarks();

    QStackedBarSeries* series_ = nullptr;
    std::vector<double> values_;
    std::vector<QGraphicsSimpleTextItem*> marks_;
};
