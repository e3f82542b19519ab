/*
 * Draws one coloured, marked bar per dataset row on a Qt chart. Fill() discards the old contents,
 * builds a stacked series, its axes and the marks, and then places the marks. The marks are plain
 * graphics items that Qt does not move with the bars, so PlaceMarks() runs again after each
 * plot-area change and resize. values_ and marks_ share the row's index, which barRect() and
 * markRect() also take. The read-back methods look at the chart objects themselves, not at the
 * dataset.
 */
#include "statistics/barchart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "db/dataset.h"

namespace {

// Up to 15 significant digits without trailing zeros: 1250.50 is marked "1250.5".
QString mark(double v) { return QString::number(v, 'g', 15); }

}  // namespace

const std::vector<QColor>& BarChart::palette() {
    static const std::vector<QColor> p = {
        {255, 0, 0},   {0, 128, 0},     {255, 255, 0}, {0, 0, 255},     {255, 0, 255},   {0, 192, 192},
        {255, 128, 0}, {128, 0, 128},   {128, 128, 0}, {0, 128, 255},   {192, 128, 128}, {128, 128, 128},
    };
    return p;
}

BarChart::BarChart(const QString& title, QWidget* parent) : QChartView(parent) {
    chart()->setTitle(title);
    chart()->legend()->hide();
    setRenderHint(QPainter::Antialiasing);
    connect(chart(), &QChart::plotAreaChanged, this, [this](const QRectF&) { PlaceMarks(); });
}

BarChart::~BarChart() = default;

// The marks go before the series, so that a plot-area change set off by the removal finds none to
// place.
void BarChart::Release() {
    for (QGraphicsSimpleTextItem* m : marks_) delete m;
    marks_.clear();
    values_.clear();
    chart()->removeAllSeries();
    series_ = nullptr;
    for (QAbstractAxis* a : chart()->axes()) {
        // removeAxis() hands ownership back to the caller, hence the delete.
        chart()->removeAxis(a);
        delete a;
    }
}

void BarChart::Fill(const db::Dataset& rows, const QString& labelColumn, const QString& valueColumn) {
    Release();
    const int n = rows.isOpen() ? rows.recordCount() : 0;
    // A closed or empty dataset leaves the chart blank, without axes.
    if (n == 0) return;
    const int li = rows.fieldIndex(labelColumn), vi = rows.fieldIndex(valueColumn);
    QStringList categories;
    series_ = new QStackedBarSeries;
    double low = 0, high = 0;
    for (int r = 0; r < n; ++r) {
        QString label = rows.text(r, li);
        // the category axis keeps one of equal names: a repeated name is made distinct, unseen
        while (categories.contains(label)) label += QChar(0x200B);
        categories << label;
        const double v = rows.number(r, vi);
        values_.push_back(v);
        low = std::min(low, v);
        high = std::max(high, v);
        // The set keeps the name as read, without the characters added for the axis, so labels()
        // returns the original text.
        auto* set = new QBarSet(rows.text(r, li));
        // For three rows, row 1 with value 5 gives 0, 5, 0: stacked, each category shows just its
        // own bar.
        for (int c = 0; c < n; ++c) set->append(c == r ? v : 0);
        const QColor colour = palette()[size_t(r) % palette().size()];
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        series_->append(set);
    }
    chart()->addSeries(series_);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    // from min(0, lowest) to max(0, highest), with room beyond a bar's end for its mark
    const double span = high - low > 0 ? high - low : 1;
    // Values -30 and 120 give a span of 150 and a range of -45 to 135. If all are 0 the span
    // counts as 1, which gives 0 to 0.1 and not an empty range.
    y->setRange(low < 0 ? low - span / 10 : 0, high > 0 || low == 0 ? high + span / 10 : 0);
    y->applyNiceNumbers();
    // Keeps the zero line, where the bars start, inside the rounded range.
    y->setRange(std::min(0.0, y->min()), std::max(0.0, y->max()));
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    // Both the series and the axes must already belong to the chart when they are attached.
    series_->attachAxis(x);
    series_->attachAxis(y);
    for (double v : values_) {
        auto* m = new QGraphicsSimpleTextItem(mark(v), chart());
        marks_.push_back(m);
    }
    PlaceMarks();
}

void BarChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    PlaceMarks();
}

// Category i is centred on the whole number i, so with a bar width of 0.5 bar 2 runs from 1.75 to
// 2.25. The corners are the zero line and the value; normalized() puts them in order for either
// sign. An index out of range gives an empty rectangle.
QRectF BarChart::barRect(int i) const {
    if (!series_ || i < 0 || i >= int(values_.size())) return {};
    const double half = series_->barWidth() / 2;
    const QPointF a = chart()->mapToPosition(QPointF(i - half, 0), series_);
    const QPointF b = chart()->mapToPosition(QPointF(i + half, values_[size_t(i)]), series_);
    return QRectF(a, b).normalized();
}

QRectF BarChart::markRect(int i) const {
    if (i < 0 || i >= int(marks_.size())) return {};
    return marks_[size_t(i)]->mapRectToScene(marks_[size_t(i)]->boundingRect());
}

// Each mark centred over its bar, above a positive one and below a negative one.
void BarChart::PlaceMarks() {
    for (size_t i = 0; i < marks_.size(); ++i) {
        const QRectF bar = barRect(int(i));
        const QRectF text = marks_[i]->boundingRect();
        const double y = values_[i] < 0 ? bar.bottom() + 2 : bar.top() - text.height() - 2;
        marks_[i]->setPos(chart()->mapFromScene(QPointF(bar.center().x() - text.width() / 2, y)));
    }
}

QStringList BarChart::labels() const {
    QStringList l;
    if (!series_) return l;
    for (QBarSet* s : series_->barSets()) l << s->label();
    return l;
}

// Reads the diagonal, since set i has its value in category i and 0 elsewhere.
std::vector<double> BarChart::values() const {
    std::vector<double> v;
    if (!series_) return v;
    const auto sets = series_->barSets();
    for (int i = 0; i < sets.size(); ++i) v.push_back(sets[i]->at(i));
    return v;
}

std::vector<QColor> BarChart::colours() const {
    std::vector<QColor> c;
    if (!series_) return c;
    for (QBarSet* s : series_->barSets()) c.push_back(s->color());
    return c;
}

std::pair<double, double> BarChart::valueRange() const {
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (auto* y = qobject_cast<QValueAxis*>(a)) return {y->min(), y->max()};
    return {0, 0};
}

QStringList BarChart::markTexts() const {
    QStringList l;
    for (QGraphicsSimpleTextItem* m : marks_) l << m->text();
    return l;
}
