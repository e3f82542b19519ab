#pragma once
#include <QString>

#include "master/partypicker.h"
#include "ui/handback.h"

// Where the customer picker writes the chosen name, by the caller's code. Each calling window registers
// its own code (a named constant) once, in its folder's registration.cpp, for example the sales window:
//
//   CustomerPickerTargets().add(kSpxsCustomerCaller, [](const QString& name) { forms::get<TspxsForm>().Edit1->setText(name); });
//
// and opens the picker with forms::get<TxzkhForm>().OpenPartyPicker(kSpxsCustomerCaller). A customer added or
// changed from the picker in the customer edit window is handed to the same target.
ui::HandBack<const QString&>& CustomerPickerTargets();

// 选择客户; 新增客户 (BitBtn1) and 修改 (BitBtn2) open the customer edit window.
class TxzkhForm : public TradingPartyPickerForm {
    Q_OBJECT
public:
    explicit TxzkhForm(QWidget* parent = nullptr);
};
