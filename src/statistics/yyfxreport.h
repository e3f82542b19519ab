#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "report/report.h"
#include "statistics/businessanalysis.h"

// 营业（综合）分析: the overall sheet on an A4 portrait page, no data rows: the period, time and weekday line,
// the six sections with their printed captions, and "操作员：" at the bottom right.
class TyyfxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TyyfxreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // `figures` as SheetFigures gives them, with the texts the sheet shows.
    std::shared_ptr<const report::Document> Render(const QString& periodLine, const QString& timeLine,
                                                   const QString& weekday, const std::vector<SheetFigure>& figures,
                                                   const QString& operatorName);
    void Print(const QString& periodLine, const QString& timeLine, const QString& weekday,
               const std::vector<SheetFigure>& figures, const QString& operatorName);

private:
    std::vector<QString> valueItems_;   // per figure: the item that prints its value, empty when not printed
};
