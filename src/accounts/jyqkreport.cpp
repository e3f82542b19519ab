/*
 * Prints the operating statement of a period, line by line with its amount and running total. The
 * constructor fixes the layout of the shared form; Prepare sets title, dates and lines before each
 * rendering, and the preview shows the result.
 */
#include "accounts/jyqkreport.h"

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

namespace {

// No column names a closing, in keeping with the summary band set to height 0 below.
std::vector<report::ListColumn> columns() {
    return {{"科目名称", "科目名称", 90}, {"发生金额", "发生金额", 50}, {"累计金额", "累计金额", 50}};
}

}  // namespace

TjyqkreportForm::TjyqkreportForm(QWidget* parent) : QWidget(parent), List(columns()), QuickRep1(List.report()) {
    setWindowTitle(QStringLiteral("经营情况表"));
    QuickRep1.summary().setHeight(0);   // no closing line
    // These are the two amount columns: with this format 5 prints as 5.00. The items can be looked
    // up here because List has already been built from columns().
    for (const char* f : {"QRDBText2", "QRDBText3"}) {
        QuickRep1.item(QString::fromUtf8(f)).setFormat(QStringLiteral("0.00"));
        QuickRep1.item(QString::fromUtf8(f)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TjyqkreportForm::Prepare(const QString& from, const QString& to, const db::Dataset& lines) {
    List.prepare(QStringLiteral("经营情况表"), QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to, lines);
}

std::shared_ptr<const report::Document> RenderOperatingStatement(const QString& from, const QString& to,
                                                                 const db::Dataset& lines) {
    auto& form = forms::get<TjyqkreportForm>();
    form.Prepare(from, to, lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintOperatingStatement(const QString& from, const QString& to, const db::Dataset& lines) {
    return ShowReportPreview(RenderOperatingStatement(from, to, lines));
}
