/*
 * Prints the fixed assets of a period with a ready-made totals line from the caller. The shared
 * form is laid out once; each run has Prepare fill the list and then rearrange two labels, after
 * which the report is rendered and passed to the preview.
 */
#include "accounts/gdzcmxreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

using report::Closing;

// The 金额 column brings its own closing caption, so the constructor adds no separate label for it.
std::vector<report::ListColumn> columns() {
    return {{"日期", "发生日期", 30, Closing::Count},
            {"类型", "类型", 28, Closing::None},
            {"金额", "金额", 30, Closing::Sum, QStringLiteral("金额合计：")},
            {"经办人", "经办人", 26, Closing::None},
            {"附加说明", "附加说明", 76, Closing::None}};
}

}  // namespace

TgdzcmxreportForm::TgdzcmxreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("固定资产明细"));
    // Starts at 114, the sum of the first four widths (30 + 28 + 30 + 26), and so spans the 附加说明
    // column.
    QuickRep1.summary()
        .addLabel(QStringLiteral("QRLabel6"), {114, 0, 76, 6})
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TgdzcmxreportForm::Prepare(const QString& from, const QString& to, const QString& assetLine,
                                const db::Dataset& assets) {
    List.prepare(QStringLiteral("固定资产明细表"), QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to,
                 assets);
    // The totals line stands at the right under the title, the print time in the closing line.
    auto& time = QuickRep1.label(QStringLiteral("QRLabel3"));
    // QRLabel3's text has to be taken over before the next statement replaces it; in the other
    // order the closing line would repeat the totals. Both steps follow List.prepare, which fills
    // the label.
    QuickRep1.label(QStringLiteral("QRLabel6")).setText(time.text().trimmed());
    time.setText(assetLine + QStringLiteral("    "));
}

std::shared_ptr<const report::Document> RenderAssetList(const QString& from, const QString& to,
                                                        const QString& assetLine, const db::Dataset& assets) {
    auto& form = forms::get<TgdzcmxreportForm>();
    form.Prepare(from, to, assetLine, assets);
    return form.QuickRep1.render();
}

TVornPreview* PrintAssetList(const QString& from, const QString& to, const QString& assetLine,
                             const db::Dataset& assets) {
    return ShowReportPreview(RenderAssetList(from, to, assetLine, assets));
}
