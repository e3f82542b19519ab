/*
 * Turns the rows of a dataset into a printed list: the report is prepared from title, heading and
 * rows, rendered, and on request handed to the preview.
 */
#include "statistics/statisticslist.h"

#include "app/vornpreview.h"

// QuickRep1 refers into List, so List has to stay declared before it.
StatisticsListForm::StatisticsListForm(const QString& caption, std::vector<report::ListColumn> columns,
                                       report::Orientation orientation, QWidget* parent)
    : QWidget(parent), List(std::move(columns), orientation), QuickRep1(List.report()) {
    setWindowTitle(caption);
}

std::shared_ptr<const report::Document> StatisticsListForm::Render(const QString& title, const QString& heading,
                                                                   const db::Dataset& rows) {
    List.prepare(title, heading, rows);
    return QuickRep1.render();
}

TVornPreview* StatisticsListForm::Print(const QString& title, const QString& heading, const db::Dataset& rows) {
    return ShowReportPreview(Render(title, heading, rows));
}
