#pragma once
#include "purchasing/documentquery.h"

// 采购单据查询: the audited purchase receipts of a period in three views, previewed as the printed
// receipt, printed as lists, narrowed by the find dialog, and returned whole into the purchase return
// window. A DocumentQueryForm over the purchase datasets.
class TcgdjcxForm : public DocumentQueryForm {
    Q_OBJECT
public:
    explicit TcgdjcxForm(QWidget* parent = nullptr);

    // The stored receipt `number` as the printed "采购进货单", with its debt or discount note.
    void PreviewPurchaseDocument(const QString& number);

protected:
    void PreviewDocument(const QString& number) override { PreviewPurchaseDocument(number); }
    void PrintView(View view, const db::Dataset& rows, const QString& heading) override;
    void OpenFind() override;
    bool LoadForReturn(const QString& number, bool showReturnWindow) override;
};

// The main window's "采购单据查询" (its right checked by the command).
void OpenCgdjcx();
