/*
 * Builds the fixed layout of a list printout: title, column headings, one detail line and an
 * optional summary, measured in millimetres. The data comes later, when the list window fills the
 * labels, binds its dataset and renders.
 */
#include "master/partyreport.h"

PartyReportForm::PartyReportForm(const QString& title, const std::vector<Column>& columns, bool withRecordCount,
                                 QWidget* parent)
    : QWidget(parent) {
    QuickRep1.setPaper(report::Paper::a4());
    QuickRep1.setTitle(title);
    const double width = QuickRep1.paper().contentWidthMm();

    auto& head = QuickRep1.title().setHeight(20);
    head.addLabel(QStringLiteral("QRLabelTitle"), QRectF(0, 2, width, 9), title)
        .setFontSize(16)
        .setBold()
        .setAlignment(Qt::AlignCenter);
    head.addLabel(kPrintTimeLabel, QRectF(0, 14, width, 5)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto& headings = QuickRep1.columnHeader().setHeight(7);
    auto& detail = QuickRep1.detail().setHeight(6);
    // x is the left edge shared by a heading and its field: widths 30 and 50 put the second column
    // at 30 and a third at 80. Widths are not scaled, so their sum has to fit the content width.
    double x = 0;
    int n = 1;
    for (const Column& c : columns) {
        headings.addCell({}, QRectF(x, 0, c.widthMm, 7), c.heading).setBold();
        auto& field = detail.addField(QStringLiteral("QRDBText%1").arg(n++), QRectF(x, 0, c.widthMm, 6), c.field)
                          .setFrame(report::AllSides);
        if (c.money) field.setFormat(QStringLiteral("0.00")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        x += c.widthMm;
    }

    // Creating this label is what makes hasRecordCount() true.
    if (withRecordCount) {
        auto& summary = QuickRep1.summary().setHeight(8);
        summary.addLabel(kRecordCountLabel, QRectF(0, 2, width, 5));
    }
}
