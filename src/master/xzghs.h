#pragma once
#include <QString>

#include "master/partypicker.h"
#include "ui/handback.h"

// Where the supplier picker writes the chosen name, by the caller's code. Each calling window registers
// its own code (a named constant) once, in its folder's registration.cpp, for example the purchase receipt:
//
//   SupplierPickerTargets().add(kCgjhSupplierCaller, [](const QString& name) { forms::get<TcgjhForm>().Edit1->setText(name); });
//
// and opens the picker with forms::get<TxzghsForm>().OpenPartyPicker(kCgjhSupplierCaller). A supplier added or changed from
// the picker in the supplier edit window is handed to the same target.
ui::HandBack<const QString&>& SupplierPickerTargets();

// 选择供货商; 新增供货商 (BitBtn1) and 修改 (BitBtn2) open the supplier edit window.
class TxzghsForm : public TradingPartyPickerForm {
    Q_OBJECT
public:
    explicit TxzghsForm(QWidget* parent = nullptr);
};
