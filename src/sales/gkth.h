#pragma once
#include <QString>
#include <functional>

#include "purchasing/returnwindow.h"

// 顾客退货: goods a customer brings back into one warehouse (a ReturnWindow with the customer side's
// setup: the goods go back into stock, the sold totals fall, the refund leaves 现金). A whole audited
// sale can be loaded for return (LoadSaleForReturn below).
class TgkthForm : public ReturnWindow {
    Q_OBJECT
public:
    explicit TgkthForm(QWidget* parent = nullptr);

protected:
    void OpenPartyPicker() override;
    void OpenAddItems(const QString& warehouse) override;
    LineDialog& ChangeLineDialog() override;
    void OpenFind() override;
    void PickWholeDocument() override;
};

// The main window's "顾客退货".
void OpenGkth();

// A whole sale loaded into the customer return window (ReturnWindow::LoadWholeDocument): its lines at the
// net price, 应退 its 应付金额 less its discount, 实退 its 实付金额.
bool LoadSaleForReturn(const QString& saleNumber, ReturnLoad how);

// What "整单退货" opens to choose the sale (the sales query registers it); unset does nothing.
std::function<void()>& WholeSaleReturnPicker();
