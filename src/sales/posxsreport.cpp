/*
 * Lays out and renders the roll receipt of a retail checkout. The TposxsreportForm constructor
 * builds the bands once with named labels, Fill puts one sale's values into those names and sizes
 * the paper, and RenderRetailReceipt measures the product names first so that Fill knows how much
 * longer the paper must be. Layout and measurement share baseFont and kNameWidth; if they
 * differed, the computed length would no longer fit the printed lines.
 */
#include "sales/posxsreport.h"

#include <algorithm>

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Measures are in millimetres. The band is the 57.9 wide paper less a margin of 5 on each side.
constexpr double kBandWidth = 47.9;
constexpr double kTextHeight = 4.0;
constexpr double kDetailHeight = 5.3;
constexpr double kNameWidth = 26.5;
constexpr double kColumnGap = 1.0;

const Font& baseFont() {
    static const Font f{QStringLiteral("宋体"), 9};
    return f;
}

// One line of the name box as the font lays it out.
double oneNameLineMm() { return wrappedHeightMm(baseFont(), QStringLiteral("名"), kNameWidth); }

}  // namespace

TposxsreportForm::TposxsreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("销售单"));
    QuickRep1.setTitle(QStringLiteral("销售单"));
    // Only the margins of this paper last: Fill sets a new size for each receipt and carries them
    // over.
    QuickRep1.setPaper(Paper::custom(57.9, 66.1).setMargins(5, 5, 5, 5));
    QuickRep1.setDefaultFont(baseFont());
    const Font heading{QStringLiteral("宋体"), 12, true};
    const double w = kBandWidth, h = kTextHeight;

    Band& title = QuickRep1.title().setHeight(15.9);
    title.addLabel(QStringLiteral("QRLabel15"), {0, 2.1, w, 5.5})
        .setFont(heading)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 10.1, 10.6, h}, QStringLiteral("客户："));
    title.addLabel(QStringLiteral("QRLabel3"), {10.6, 10.1, w - 10.6, h}).setAutoSize();
    title.addLine(QStringLiteral("QRShape1"), QLineF(0, 14.8, 46.6, 14.8), LineStyle::Dotted);

    Band& head = QuickRep1.columnHeader().setHeight(5.3);
    head.addLabel(QStringLiteral("QRLabel2"), {0, 1.3, 26.5, h}, QStringLiteral("商品名称"));
    head.addLabel(QStringLiteral("QRLabel5"), {28.0, 1.3, 9.0, h}, QStringLiteral("数量"));
    head.addLabel(QStringLiteral("QRLabel6"), {37.0, 1.3, w - 37.0, h}, QStringLiteral("金额"));

    Band& detail = QuickRep1.detail().setHeight(kDetailHeight);
    // A one-line name stays inside the band's 5.3 mm; only a name that wraps makes its band taller.
    const double nameTop = std::max(0.0, std::min(1.3, kDetailHeight - oneNameLineMm()));
    // If one line of the font needs 4.5 mm, the box starts at 5.3 - 4.5 = 0.8 instead of 1.3 and
    // is 4.5 high, ending exactly at the band's edge.
    detail.addField(QStringLiteral("QRDBText1"), {0, nameTop, kNameWidth, kDetailHeight - nameTop},
                    QStringLiteral("商品名称"))
        .setWordWrap();
    // The quantity ends short of the amount, so a quantity that fills its box ("1000") does not run into it.
    detail.addField(QStringLiteral("QRDBText4"), {28.6, 1.3, 8.4 - kColumnGap, h}, QStringLiteral("数量"));
    // The quantity box ends at 28.6 + 7.4 = 36.0, which leaves 1 mm before this one begins.
    detail.addField(QStringLiteral("QRDBText5"), {37.0, 1.3, w - 37.0, h}, QStringLiteral("总金额"));

    Band& sum = QuickRep1.summary().setHeight(29.1);
    sum.addLine(QStringLiteral("QRShape2"), QLineF(0, 0.5, 46.6, 0.5), LineStyle::Dotted);
    // Fill looks the value labels up by these names, so a renamed label has to be changed there
    // too.
    const struct {
        const char* caption;
        const char* captionName;
        const char* valueName;
        double top;
    } rows[] = {{"金额合计：", "QRLabel7", "QRLabel11", 2.1},
                {"收款时间：", "QRLabel10", "QRLabel12", 6.9},
                {"收 款 员：", "QRLabel4", "QRLabel13", 11.6},
                {"单据编号：", "QRLabel9", "QRLabel14", 16.4}};
    for (const auto& r : rows) {
        sum.addLabel(QString::fromUtf8(r.captionName), {0, r.top, 16.9, h}, QString::fromUtf8(r.caption));
        sum.addLabel(QString::fromUtf8(r.valueName), {16.9, r.top, w - 16.9, h}).setAutoSize();
    }
    sum.addLabel(QStringLiteral("QRLabel8"), {0, 22.8, w, 5.5}, QStringLiteral("欢迎下次光临"))
        .setFont(heading)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TposxsreportForm::Fill(const RetailReceipt& r, int lineCount, double wrappedExtraMm) {
    QuickRep1.label(QStringLiteral("QRLabel3")).setText(r.customer.trimmed());
    QuickRep1.label(QStringLiteral("QRLabel11")).setText(QStringLiteral("￥") + r.total);
    QuickRep1.label(QStringLiteral("QRLabel12")).setText(r.paidAt);
    QuickRep1.label(QStringLiteral("QRLabel13")).setText(r.cashier);
    QuickRep1.label(QStringLiteral("QRLabel14")).setText(r.number);
    QuickRep1.label(QStringLiteral("QRLabel15")).setText(r.company);
    // The margins are copied first because setPaper replaces the whole paper, margins included;
    // they are put back below.
    const QMarginsF margins = QuickRep1.paper().marginsMm;
    // Three lines with 4 mm of wrapping give 6 × 3 + 60 + 4 = 82 mm.
    QuickRep1.setPaper(Paper::custom(58, 6.0 * lineCount + 60 + wrappedExtraMm));
    QuickRep1.paper().marginsMm = margins;
}

std::shared_ptr<const report::Document> RenderRetailReceipt(const RetailReceipt& r, const db::Dataset& lines) {
    auto& form = forms::get<TposxsreportForm>();
    // Names that wrap onto further lines lengthen the roll by what they add, so the receipt stays one page.
    const int nameColumn = lines.fieldIndex(QStringLiteral("商品名称"));
    const double oneLine = oneNameLineMm();
    double extra = 0;
    for (int row = 0; row < lines.recordCount(); ++row) {
        // as the layout prints it: smaller for a word wider than the box, broken anywhere below that
        const QString name = lines.text(row, nameColumn);
        const FittedFont fitted = fitToWidth(baseFont(), name, kNameWidth, true);
        // A name that takes 8 mm where one line takes 4 adds 4. A name shrunk to fit can measure
        // less than one line, and the lower bound of 0 keeps it from shortening the paper.
        extra += std::max(0.0, fitted.sizeMm.height() - oneLine);
    }
    // Fill comes before render() because the page length must be settled first. The pages are
    // rendered before returning, since the retail window empties or closes these lines soon
    // afterwards.
    form.Fill(r, lines.recordCount(), extra);
    form.QuickRep1.setDataset(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintRetailReceipt(const RetailReceipt& r, const db::Dataset& lines) {
    return ShowReportPreview(RenderRetailReceipt(r, lines));
}
