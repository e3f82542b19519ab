/*
 * Builds a fixed report layout once in the constructor and refills it for each printout. The
 * constructor walks the figures of a default OverallSheet, places headings, captions and value
 * labels in two columns, and notes in valueItems_ which label belongs to which figure. Render
 * writes new texts into those labels by position, so its figures must come in the same order as
 * those the layout was built from. Print passes the rendered document to the preview.
 */
#include "statistics/yyfxreport.h"

#include "app/vornpreview.h"

namespace {

constexpr double kRow = 6;
constexpr double kTop = 24;

}  // namespace

TyyfxreportForm::TyyfxreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("营业（综合）分析"));
    QuickRep1.setPaper(report::Paper::a4());
    QuickRep1.setTitle(QStringLiteral("营业（综合）分析"));
    const double w = QuickRep1.paper().contentWidthMm();
    report::Band& band = QuickRep1.title();
    band.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 10}, QStringLiteral("营业（综合）分析"))
        .setFontSize(16)
        .setBold()
        .setAlignment(Qt::AlignCenter);
    band.addLabel(QStringLiteral("QRLabel2"), {0, 13, w, 6});
    band.addLine({}, QLineF(0, 20, w, 20));

    // Two columns: purchases and sales at the left, the rest at the right.
    const double half = w / 2;
    // Each column keeps its own next free height in millimetres, so a section in one does not push
    // the other down.
    double y[2] = {kTop, kTop};
    int column = 0;
    int values = 0;
    for (const SheetFigure& f : SheetFigures(OverallSheet{})) {
        // The switch is one-way: this section and all later ones go to the right column.
        if (f.section == QStringLiteral("库存调拨情况")) column = 1;
        const double x = column * half + 4;
        if (!f.section.isEmpty()) {
            report::Font heading = QuickRep1.defaultFont();
            heading.bold = true;
            heading.underline = true;
            band.addLabel({}, {x, y[column], half - 8, kRow}, f.section).setFont(heading);
            y[column] += kRow;
        }
        if (f.printCaption.isEmpty()) {
            // A figure without a printed caption still gets an empty entry, so index i here stays
            // the index of figure i. With captions on the first and third of three figures, the
            // list is QRValue1, empty, QRValue2.
            valueItems_.emplace_back();
            continue;
        }
        band.addLabel({}, {x + 6, y[column], 42, kRow}, f.printCaption);
        const QString name = QStringLiteral("QRValue%1").arg(++values);
        band.addLabel(name, {x + 48, y[column], half - 56, kRow});
        valueItems_.push_back(name);
        y[column] += kRow;
    }
    // The longer column sets the height: columns ending at 84 and 60 put the operator label at 92
    // and make the band 98 high.
    const double bottom = std::max(y[0], y[1]) + 8;
    band.addLabel(QStringLiteral("QRLabel3"), {w / 2, bottom, w / 2, kRow}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band.setHeight(bottom + kRow);
}

std::shared_ptr<const report::Document> TyyfxreportForm::Render(const QString& periodLine, const QString& timeLine,
                                                                const QString& weekday,
                                                                const std::vector<SheetFigure>& figures,
                                                                const QString& operatorName) {
    QuickRep1.label(QStringLiteral("QRLabel2"))
        .setText(periodLine + QStringLiteral("    ") + timeLine + QStringLiteral("    ") + weekday);
    // Stops at the shorter of the two lists; labels past that point are not touched.
    for (size_t i = 0; i < figures.size() && i < valueItems_.size(); ++i)
        if (!valueItems_[i].isEmpty()) QuickRep1.label(valueItems_[i]).setText(figures[i].value);
    QuickRep1.label(QStringLiteral("QRLabel3")).setText(QStringLiteral("操作员：") + operatorName);
    return QuickRep1.render();
}

void TyyfxreportForm::Print(const QString& periodLine, const QString& timeLine, const QString& weekday,
                            const std::vector<SheetFigure>& figures, const QString& operatorName) {
    ShowReportPreview(Render(periodLine, timeLine, weekday, figures, operatorName));
}
