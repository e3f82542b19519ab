/*
 * Lays out and prints the list of a supplier's account documents. A fixed column table shapes the
 * list, the form owns the list and its report, and the free functions fill the form, render it and
 * pass the result to the preview. The form is filled before each rendering, since the report shows
 * whatever Prepare last put in.
 */
#include "purchasing/wlzwghsreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// 190 mm between the margins of an A4 portrait sheet; the count spans the two columns that close with
// nothing of their own.
std::vector<report::ListColumn> columns() {
    // Each row gives the caption, the dataset field, the width and how the column closes. The
    // widths 22 + 28 + 26 + 14, four times 18 and twice 14 make exactly 190, so widening one
    // column means narrowing another.
    return {
        {"日期", "开单日期", 22, Closing::Count},      {"供货商名称", "供货商", 28, Closing::Count},
        {"单号", "单据号", 26, Closing::Dashes},       {"类型", "单据类型", 14, Closing::Dashes},
        {"应付金额", "应付金额", 18, Closing::Sum},    {"实付金额", "实付金额", 18, Closing::Sum},
        {"欠款金额", "欠款金额", 18, Closing::Sum},    {"优惠金额", "优惠金额", 18, Closing::Sum},
        {"经办人", "经办人", 14, Closing::Dashes},     {"操作员", "操作员", 14, Closing::Dashes},
    };
}

}  // namespace

// QuickRep1 is bound to the report inside List, so List has to be declared before it in the class:
// members are initialised in order of declaration.
TwlzwghsreportForm::TwlzwghsreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("往来帐务（供货商）"));
    QuickRep1.setTitle(QStringLiteral("（供货商）往来帐务"));
    QuickRep1.label(QStringLiteral("QRLabel1")).setText(QStringLiteral("（供货商）往来帐务"));
}

void TwlzwghsreportForm::Prepare(const QString& title, const QString& heading,
                                 const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    List.prepare(title, heading, rows, {firstColumns.begin(), firstColumns.end()});
}

std::shared_ptr<const report::Document> RenderSupplierDocumentList(const QString& title, const QString& heading,
                                                                   const std::array<QString, 4>& firstColumns,
                                                                   const db::Dataset& rows) {
    auto& form = forms::get<TwlzwghsreportForm>();
    form.Prepare(title, heading, firstColumns, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintSupplierDocumentList(const QString& title, const QString& heading,
                                        const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    return ShowReportPreview(RenderSupplierDocumentList(title, heading, firstColumns, rows));
}
