#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// A printed list of the statistics windows: a report::ListReport under a window of its own name, set
// afresh at every use (title, "查询日期：…至…", print time, the rows as filtered and "记录数：").
class StatisticsListForm : public QWidget {
    Q_OBJECT
public:
    StatisticsListForm(const QString& caption, std::vector<report::ListColumn> columns,
                       report::Orientation orientation, QWidget* parent);

    report::ListReport List;
    report::Report& QuickRep1;

    std::shared_ptr<const report::Document> Render(const QString& title, const QString& heading,
                                                   const db::Dataset& rows);
    TVornPreview* Print(const QString& title, const QString& heading, const db::Dataset& rows);
};
