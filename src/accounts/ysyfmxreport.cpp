/*
 * Prints one party's documents over a period, with sums of the amounts due and paid. Prepare puts
 * the party into the title and the period into the subtitle while binding the rows, and
 * RenderPartyDocuments calls it before rendering. PrintPartyDocuments shows that same document in
 * the preview.
 */
#include "accounts/ysyfmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

std::vector<report::ListColumn> columns() {
    // The first five widths add up to 22 + 26 + 24 + 22 + 22 = 116 and the last three to 18 + 18 +
    // 38 = 74. The constructor's dashed cell uses these as its left edge and width, so a changed
    // width here needs a change there.
    return {{"日期", "日期", 22, Closing::Count},          {"单号", "单号", 26, Closing::Count},
            {"内容摘要", "内容摘要", 24, Closing::Dashes}, {"应付金额", "应付金额", 22, Closing::Sum},
            {"实付金额", "实付金额", 22, Closing::Sum},    {"操作员", "操作员", 18, Closing::None},
            {"经办人", "经办人", 18, Closing::None},       {"备    注", "备注", 38, Closing::None}};
}

}  // namespace

TysyfmxreportForm::TysyfmxreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("应收应付明细表"));
    // One rule of dashes under the last three columns.
    QuickRep1.summary().addCell(QStringLiteral("QRLabel5"), {116, 0, 74, 6}, QStringLiteral("----------------------------"));
}

void TysyfmxreportForm::Prepare(const QString& from, const QString& to, const QString& party,
                                const db::Dataset& documents) {
    List.prepare(QStringLiteral("应收应付明细表（") + party + QStringLiteral("）"),
                 QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to, documents);
}

std::shared_ptr<const report::Document> RenderPartyDocuments(const QString& from, const QString& to,
                                                             const QString& party, const db::Dataset& documents) {
    auto& form = forms::get<TysyfmxreportForm>();
    form.Prepare(from, to, party, documents);
    return form.QuickRep1.render();
}

TVornPreview* PrintPartyDocuments(const QString& from, const QString& to, const QString& party,
                                  const db::Dataset& documents) {
    return ShowReportPreview(RenderPartyDocuments(from, to, party, documents));
}
