/*
 * Builds a one-table A4 product report and shows it in a preview. The constructor lays out the
 * bands once, taking each column's header cell and data field from one table. Preview then binds a
 * dataset to that layout and renders it, so the layout is not rebuilt between previews.
 */
#include "master/spxxszreport.h"

#include "app/vornpreview.h"

namespace {

struct Column {
    const char* title;
    const char* field;
    // The widths add up to the full 190 (22 + 40 + 14 + 20 + 20 + 26 + 16 + 32), so widening one
    // column means narrowing another.
    double widthMm;
    bool money = false;
};

// A4 portrait leaves 190 mm between the margins.
constexpr Column kColumns[] = {
    {"商品编号", "商品编号", 22}, {"商品名称", "商品名称", 40}, {"单位", "单位", 14},
    {"进价", "预设进价", 20, true}, {"售价", "预设售价", 20, true},    {"规格型号", "规格型号", 26},
    {"颜色", "颜色", 16},         {"生产厂商", "生产厂商", 32},
};

}  // namespace

TspxxszreportForm::TspxxszreportForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spxxszreportForm"));
    QuickRep1.setPaper(report::Paper::a4());
    QuickRep1.setTitle(QStringLiteral("商品基本信息"));
    const double width = QuickRep1.paper().contentWidthMm();

    report::Band& title = QuickRep1.title().setHeight(20);
    title.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 2, width, 10), QStringLiteral("商品基本信息"))
        .setFontSize(16)
        .setBold()
        .setAlignment(Qt::AlignCenter);
    title.addLabel(QStringLiteral("QRLabel2"), QRectF(0, 14, width, 5)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    report::Band& header = QuickRep1.columnHeader().setHeight(7);
    report::Band& detail = QuickRep1.detail().setHeight(6);
    // Running left edge, 0, 22, 62, 76 and so on, shared by a header cell and the field under it.
    double x = 0;
    int n = 1;
    for (const Column& c : kColumns) {
        header.addCell({}, QRectF(x, 0, c.widthMm, 7), QString::fromUtf8(c.title)).setBold();
        report::Item& field =
            detail.addField(QStringLiteral("QRDBText%1").arg(n++), QRectF(x, 0, c.widthMm, 6), QString::fromUtf8(c.field));
        field.setFrame(report::AllSides).setWordWrap();
        if (c.money) field.setFormat(QStringLiteral("0.00")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        x += c.widthMm;
    }

    report::Band& summary = QuickRep1.summary().setHeight(8);
    summary.addLabel(QStringLiteral("QRLabel3"), QRectF(0, 2, width, 5));
}

void TspxxszreportForm::Preview(const db::Dataset& products) {
    QuickRep1.setDataset(products);
    ShowReportPreview(QuickRep1.render());
}
