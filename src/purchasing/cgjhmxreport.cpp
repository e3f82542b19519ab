/*
 * Prints purchase document lines through a report::ListReport whose number heading and date field
 * vary by caller. The constructor sets the fixed columns and titles; each print prepares the
 * window from forms::get with its own texts and rows, then renders it for the preview.
 */
#include "purchasing/cgjhmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins; the count spans the date and number columns, dashes run under the
// product's description.
std::vector<report::ListColumn> columns() {
    // The widths fill the 190 mm: 20 + 26 + 36 + 22 + 12 + 12 + 18 + 18 + 26. The number column's
    // heading is given a label name because Prepare looks it up to change its text.
    return {
        {"开单日期", "进货日期", 20, Closing::Count},
        {"单据号", "单据号", 26, Closing::Count, {}, QStringLiteral("QRLabel5")},
        {"商品名称", "商品名称", 36, Closing::None},
        {"规格型号", "规格型号", 22, Closing::Dashes},
        {"颜色", "颜色", 12, Closing::Dashes},
        {"单位", "单位", 12, Closing::Dashes},
        {"单价", "单价", 18, Closing::None},
        {"数量", "数量", 18, Closing::Sum},
        {"总金额", "总金额", 26, Closing::Sum},
    };
}

}  // namespace

TcgjhmxreportForm::TcgjhmxreportForm(QWidget* parent)
    : QWidget(parent),
      List(columns(), report::Orientation::Portrait, QStringLiteral("QRLabel13")),
      QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("采购明细表"));
    QuickRep1.setTitle(QStringLiteral("商品采购进货明细表"));
    QuickRep1.label(QStringLiteral("QRLabel1")).setText(QStringLiteral("商品采购进货明细表"));
}

void TcgjhmxreportForm::Prepare(const QString& title, const QString& heading, const QString& numberHeading,
                                const QString& dateField, const db::Dataset& rows) {
    // Set on each call, since the window may still carry the heading of the previous caller.
    QuickRep1.label(QStringLiteral("QRLabel5")).setText(numberHeading);
    // The date field replaces the one the first column was set up with, so that column must stay
    // first.
    List.prepare(title, heading, rows, {dateField});
}

std::shared_ptr<const report::Document> RenderPurchaseLineList(const QString& title, const QString& heading,
                                                               const QString& numberHeading, const QString& dateField,
                                                               const db::Dataset& rows) {
    auto& form = forms::get<TcgjhmxreportForm>();
    form.Prepare(title, heading, numberHeading, dateField, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintPurchaseLineList(const QString& title, const QString& heading, const QString& numberHeading,
                                    const QString& dateField, const db::Dataset& rows) {
    return ShowReportPreview(RenderPurchaseLineList(title, heading, numberHeading, dateField, rows));
}
