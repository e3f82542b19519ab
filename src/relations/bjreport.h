#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "relations/quotationside.h"
#include "report/listreport.h"

class TVornPreview;

// 报价单: a tab's quotation list as shown (narrowing included), A4 portrait, seven boxed columns, the
// title "（name）报价表", "统计日期：" the tab's period and "记录数：" the rows printed.
class TwfbjreportForm : public QWidget {   // tab 我方报价
    Q_OBJECT
public:
    explicit TwfbjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

class TghsbjreportForm : public QWidget {   // tab 供货商报价
    Q_OBJECT
public:
    explicit TghsbjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// "（name）报价表" for a trimmed name, the side's "（全部…）报价表" without one.
QString QuotationListTitle(const QuotationSide& side, const QString& name);
// Prepares the side's printout over `rows` and renders its pages.
std::shared_ptr<const report::Document> RenderQuotationList(const QuotationSide& side, const QString& name,
                                                            const QString& from, const QString& to);
// The same, shown in a new preview window.
TVornPreview* PrintQuotationList(const QuotationSide& side, const QString& name, const QString& from, const QString& to);
