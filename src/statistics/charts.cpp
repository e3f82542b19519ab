/*
 * Shows labelled values as a bar or pie chart and puts the result on a printable page.
 * ChartPointsOf() turns dataset rows into points, showBars() or showPie() replaces the contents,
 * and replaceSeries() keeps points_ and kind_ in step with them. Bars and their texts are separate
 * graphics items, so placeMarks() must run after each change of layout. For printing, picture()
 * renders the chart to an image, ChartPage() fits it on a page with a title, and PrintChart()
 * opens the preview.
 */
#include "statistics/charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

#include "app/vornpreview.h"
#include "data/money.h"
#include "db/dataset.h"
#include "report/report.h"
#include "ui/slotguard.h"

namespace {

// Distinct colours for the bars, repeated past the last.
const QColor kPalette[] = {
    QColor(220, 50, 47),  QColor(38, 139, 210), QColor(133, 153, 0),  QColor(255, 190, 0),
    QColor(108, 113, 196), QColor(42, 161, 152), QColor(203, 75, 22),  QColor(211, 54, 130),
    QColor(0, 100, 0),    QColor(128, 0, 0),    QColor(0, 0, 128),    QColor(128, 128, 0),
    QColor(95, 158, 160), QColor(160, 82, 45),  QColor(70, 130, 180), QColor(154, 205, 50),
};

// Colours repeat after sixteen, so bar 16 looks like bar 0. Bars and their legend entries agree
// because both ask by the same index.
QColor barColour(size_t i) { return kPalette[i % std::size(kPalette)]; }

}  // namespace

// A closed dataset gives no points, while an unknown column is an error. Spaces around the value
// column's name are ignored.
std::vector<ChartPoint> ChartPointsOf(const db::Dataset& rows, const QString& labelColumn,
                                      const QString& valueColumn) {
    std::vector<ChartPoint> points;
    if (!rows.isOpen()) return points;
    const QString valueName = valueColumn.trimmed();
    const int label = rows.fieldIndex(labelColumn), value = rows.fieldIndex(valueName);
    if (label < 0) rows.field(labelColumn);   // throws the unknown-column error
    if (value < 0) rows.field(valueName);
    const int n = rows.recordCount();
    points.reserve(size_t(n));
    for (int r = 0; r < n; ++r) points.push_back({rows.text(r, label), rows.number(r, value)});
    return points;
}

// The bars are drawn over the series as items of their own, so that each can take its own colour; the
// series (transparent) gives the axes and the places, and a second series of empty sets gives the legend
// its coloured entries.
struct StatChart::Marks {
    // The axes live as long as the chart; each new series is attached to them.
    QBarCategoryAxis* categoryAxis = nullptr;
    QValueAxis* valueAxis = nullptr;
    // Set while bars are shown and null otherwise; placeMarks() does nothing when it is null.
    QBarSeries* series = nullptr;
    // bars[i], texts[i] and points_[i] belong to the same bar.
    std::vector<QGraphicsRectItem*> bars;
    std::vector<QGraphicsSimpleTextItem*> texts;
};

StatChart::StatChart(const QString& title, Legend legend, QWidget* parent)
    : QChartView(parent), marks_(std::make_unique<Marks>()) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(title);
    QFont f = chart()->titleFont();
    f.setPointSize(12);
    chart()->setTitleFont(f);
    // The bars are placed by computed position, and a picture may be taken straight after filling,
    // so nothing should still be moving.
    chart()->setAnimationOptions(QChart::NoAnimation);
    switch (legend) {
    case LegendRight: chart()->legend()->setAlignment(Qt::AlignRight); break;
    case LegendBelow: chart()->legend()->setAlignment(Qt::AlignBottom); break;
    case LegendHidden: chart()->legend()->hide(); break;
    }
    // The chart owns the axes once they are added. They stay hidden until showBars(), since an
    // empty chart and a pie need none.
    marks_->categoryAxis = new QBarCategoryAxis;
    marks_->valueAxis = new QValueAxis;
    chart()->addAxis(marks_->categoryAxis, Qt::AlignBottom);
    chart()->addAxis(marks_->valueAxis, Qt::AlignLeft);
    marks_->categoryAxis->hide();
    marks_->valueAxis->hide();
    // The plot area also moves when the title, legend or axis labels change size, without any
    // resize of the widget.
    ui::on(chart(), &QChart::plotAreaChanged, this, [this] { placeMarks(); });
}

// Defaulted here, where Marks is complete, because the unique_ptr has to be able to delete it.
StatChart::~StatChart() = default;

void StatChart::setTitle(const QString& title) { chart()->setTitle(title); }
QString StatChart::title() const { return chart()->title(); }

// Starts from the present title font, so the size set in the constructor is kept.
void StatChart::setTitleStyle(const QColor& colour, bool bold) {
    chart()->setTitleBrush(colour);
    QFont f = chart()->titleFont();
    f.setBold(bold);
    chart()->setTitleFont(f);
}

// The items are deleted and the series pointer cleared before the series go, so a plot-area change
// on the way finds nothing to place. The axes are hidden, not deleted, for the next showBars().
void StatChart::clear() {
    for (auto* item : marks_->bars) delete item;
    for (auto* item : marks_->texts) delete item;
    marks_->bars.clear();
    marks_->texts.clear();
    marks_->series = nullptr;
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes()) axis->hide();
    points_.clear();
    kind_ = Kind::None;
}

// clear() empties points_ and kind_, so they are set after it; for the same reason points must not
// refer to points_ itself.
void StatChart::replaceSeries(QAbstractSeries* series, Kind kind, const std::vector<ChartPoint>& points) {
    clear();
    points_ = points;
    kind_ = kind;
    chart()->addSeries(series);
}

void StatChart::showBars(const std::vector<ChartPoint>& points) {
    auto* series = new QBarSeries;
    auto* set = new QBarSet(QString());
    set->setColor(Qt::transparent);
    set->setBorderColor(Qt::transparent);
    QStringList categories;
    double low = 0, high = 0;
    for (const ChartPoint& p : points) {
        *set << p.value;
        categories << p.label;
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    series->append(set);
    series->setBarWidth(0.7);
    replaceSeries(series, Kind::Bar, points);
    // Set after replaceSeries(), whose clear() would otherwise null it again.
    marks_->series = series;

    QBarCategoryAxis* categoryAxis = marks_->categoryAxis;
    categoryAxis->clear();
    categoryAxis->append(categories);
    // Up to 12 labels lie flat; from 13 on they stand upright to fit.
    categoryAxis->setLabelsAngle(categories.size() > 12 ? -90 : 0);
    QValueAxis* valueAxis = marks_->valueAxis;
    // Room above and below for the marks.
    const double span = high - low;
    // A tenth of the span is added at an end that has bars: 50 and 200 give 0 to 220, -20 and 80
    // give -30 to 90. If all values are 0, the added (span == 0) makes the range 0 to 1.
    valueAxis->setRange(low < 0 ? low - span * 0.1 : 0, high > 0 || low == 0 ? high + span * 0.1 + (span == 0) : 0);
    valueAxis->applyNiceNumbers();
    categoryAxis->show();
    valueAxis->show();
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);

    // The legend's entries: one empty set per bar, in the bar's colour.
    auto* legendSeries = new QBarSeries;
    for (size_t i = 0; i < points.size(); ++i) {
        auto* entry = new QBarSet(points[i].label);
        entry->setColor(barColour(i));
        legendSeries->append(entry);
    }
    chart()->addSeries(legendSeries);
    legendSeries->attachAxis(categoryAxis);
    legendSeries->attachAxis(valueAxis);
    // Hides the transparent series' own entry, which would show as a blank line in the legend.
    for (QLegendMarker* m : chart()->legend()->markers(series)) m->setVisible(false);

    for (size_t i = 0; i < points.size(); ++i) {
        auto* bar = new QGraphicsRectItem(chart());
        bar->setBrush(barColour(i));
        // A pen of width 0 stays one pixel wide whatever the scale of the painter.
        bar->setPen(QPen(barColour(i).darker(140), 0));
        bar->setZValue(5);
        marks_->bars.push_back(bar);
        auto* text = new QGraphicsSimpleTextItem(FormatGeneral(points[i].value), chart());
        text->setZValue(6);
        marks_->texts.push_back(text);
    }
    // Lays the chart out now, so that the positions computed next use the final plot area.
    chart()->layout()->activate();
    placeMarks();
}

// Values of 0 or less have no share in a pie and are left out. Colours go by the place among the
// remaining points, so they can differ from those of the same rows shown as bars.
void StatChart::showPie(const std::vector<ChartPoint>& points) {
    std::vector<ChartPoint> shown;
    for (const ChartPoint& p : points)
        if (p.value > 0) shown.push_back(p);
    auto* series = new QPieSeries;
    for (size_t i = 0; i < shown.size(); ++i) {
        QPieSlice* slice = series->append(shown[i].label, shown[i].value);
        slice->setColor(barColour(i));
    }
    // The percentages are known once every slice is in.
    for (QPieSlice* slice : series->slices()) {
        // For 30 and 10 the labels end in 75.0% and 25.0%.
        slice->setLabel(slice->label() + QStringLiteral(" ") + QString::number(slice->percentage() * 100, 'f', 1) +
                        QStringLiteral("%"));
        slice->setLabelVisible(true);
    }
    // Passes the filtered points, so labels() matches the slices.
    replaceSeries(series, Kind::Pie, shown);
}

void StatChart::placeMarks() {
    if (!marks_->series) return;
    const double width = marks_->series->barWidth();
    // The axes move while a new series is set up, before its bars exist.
    for (size_t i = 0; i < marks_->bars.size() && i < points_.size(); ++i) {
        // Bar i is centred on i: with a width of 0.7, bar 2 runs from 1.65 to 2.35.
        const double x = double(i), v = points_[i].value;
        const QPointF left = chart()->mapToPosition(QPointF(x - width / 2, 0), marks_->series);
        const QPointF right = chart()->mapToPosition(QPointF(x + width / 2, v), marks_->series);
        marks_->bars[i]->setRect(QRectF(left, right).normalized());
        QGraphicsSimpleTextItem* text = marks_->texts[i];
        const QRectF box = text->boundingRect();
        const double centre = (left.x() + right.x()) / 2;
        // Vertical positions grow downwards, so the larger one is the bar's lower end. A negative
        // value's text goes 2 below it, any other 2 above the upper end.
        const double y = v < 0 ? std::max(left.y(), right.y()) + 2 : std::min(left.y(), right.y()) - box.height() - 2;
        text->setPos(centre - box.width() / 2, y);
    }
}

void StatChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    placeMarks();
}

QStringList StatChart::labels() const {
    QStringList out;
    for (const ChartPoint& p : points_) out << p.label;
    return out;
}

// A pie's texts are part of its slices, so they are read from the series; those of bars are the
// separate items.
QStringList StatChart::marks() const {
    QStringList out;
    if (kind_ == Kind::Pie) {
        for (QAbstractSeries* s : chart()->series())
            if (auto* pie = qobject_cast<QPieSeries*>(s))
                for (const QPieSlice* slice : pie->slices()) out << slice->label();
        return out;
    }
    for (const auto* t : marks_->texts) out << t->text();
    return out;
}

QImage StatChart::picture(double scale) {
    // The items of a replaced series go, and the legend is laid out, at the next turn of the event loop; a
    // picture taken before must not show the old state.
    QCoreApplication::sendPostedEvents();
    chart()->layout()->activate();
    // A chart that is not on screen may have no size from its view yet. It takes the widget's size
    // if both sides exceed 100, otherwise 900 by 600, and is laid out by hand.
    if (chart()->size().isEmpty() || !isVisible()) {
        const QSizeF laidOut = width() > 100 && height() > 100 ? QSizeF(size()) : QSizeF(900, 600);
        chart()->resize(laidOut);
        chart()->layout()->activate();
        placeMarks();
    }
    // The image covers the chart alone, times the scale: 900 by 600 at scale 2 gives 1800 by 1200.
    // The format has no transparency, hence the white fill first.
    const QRectF source = chart()->sceneBoundingRect();
    QImage image((source.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    chart()->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), source);
    return image;
}

// Stacks everything in the title band, in millimetres: the title from 0 to 9, one line from 10 to
// 16 with the caption on the left and the print time on the right, and the picture from 18.
std::shared_ptr<const report::Document> ChartPage(StatChart& chart, const QString& title, const QString& caption) {
    report::Report page;
    page.setPaper(report::Paper::a4(true));
    page.setTitle(title);
    const double width = page.paper().contentWidthMm();
    const double height = page.paper().pageSizeMm().height() - 20;
    report::Band& band = page.title();
    band.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, width, 9), title)
        .setFontSize(16)
        .setBold()
        .setAlignment(Qt::AlignCenter);
    band.addLabel(QStringLiteral("QRLabel2"), QRectF(0, 10, width, 6),
                  QStringLiteral("打印时间：") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                      QStringLiteral("    "))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!caption.isEmpty())
        band.addLabel(QStringLiteral("QRLabel3"), QRectF(0, 10, width / 2, 6), caption)
            .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The picture keeps the chart's proportions inside the rest of the page.
    const QImage picture = chart.picture();
    const QSizeF room(width, height - 18);
    // A picture of 1800 by 1200 in a room of 250 by 150 becomes 225 by 150, and centring it leaves
    // 12.5 on either side.
    QSizeF size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
    band.addPicture(QStringLiteral("QRImage1"),
                    QRectF(QPointF((width - size.width()) / 2, 18), size), picture);
    band.setHeight(height);
    return page.render();
}

void PrintChart(StatChart& chart, const QString& title, const QString& caption) {
    ShowReportPreview(ChartPage(chart, title, caption));
}
