#pragma once
#include "purchasing/documentquery.h"

// 销售单据查询: the audited sales of a period in three views (the detail with its profit at the present
// cost), previewed as the printed "商品销售单", printed as lists, narrowed by the customer-side find
// dialog, and returned whole into the customer return window. A DocumentQueryForm over the sales datasets.
class TxsdjcxForm : public DocumentQueryForm {
    Q_OBJECT
public:
    explicit TxsdjcxForm(QWidget* parent = nullptr);

    // The stored sale `number` as the printed "商品销售单", with its debt or discount note; nothing when
    // no sale has that number.
    void PreviewSaleDocument(const QString& number);

protected:
    void PreviewDocument(const QString& number) override { PreviewSaleDocument(number); }
    void PrintView(View view, const db::Dataset& rows, const QString& heading) override;
    void OpenFind() override;
    bool LoadForReturn(const QString& number, bool showReturnWindow) override;
};

// The main window's "销售单据查询" (its right checked by the command).
void OpenXsdjcx();
