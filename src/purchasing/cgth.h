#pragma once
#include <QString>
#include <functional>

#include "purchasing/returnwindow.h"

// 采购退货: goods sent back to a supplier from one warehouse's stock (a ReturnWindow with the supplier
// side's setup). A whole purchase receipt can be loaded for return (LoadReceiptForReturn below).
class TcgthForm : public ReturnWindow {
    Q_OBJECT
public:
    explicit TcgthForm(QWidget* parent = nullptr);

protected:
    void OpenPartyPicker() override;
    void OpenAddItems(const QString& warehouse) override;
    LineDialog& ChangeLineDialog() override;
    void OpenFind() override;
    void PickWholeDocument() override;
};

// The main window's "采购退货".
void OpenCgth();

// A whole purchase receipt loaded into the purchase return window (ReturnWindow::LoadWholeDocument).
bool LoadReceiptForReturn(const QString& receiptNumber, ReturnLoad how);

// What "整单退货" opens to choose the receipt (the purchase query registers it); unset does nothing.
std::function<void()>& WholeReturnPicker();
