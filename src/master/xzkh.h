#pragma once
#include <QString>

#include "master/partypicker.h"
#include "ui/handback.h"

// Where the customer picker writes the chosen name, by the caller's code. Each calling window registers
// its own code once, for example the sales window:
//
//   CustomerPickerTargets().add(1, [](const QString& name) { forms::get<TspxsForm>().Edit1->setText(name); });
//
// and opens the picker with forms::get<TxzkhForm>().OpenPartyPicker(1). A customer added or changed from
// the picker in the customer edit window is handed to the same target.
ui::HandBack<const QString&>& CustomerPickerTargets();

// 选择客户
class TxzkhForm : public PartyPickerForm {
    Q_OBJECT
public:
    explicit TxzkhForm(QWidget* parent = nullptr);

    int CallerCode = 0;

    // The caller's side: list opened and laid out, search emptied, CallerCode set, shown modally.
    void OpenPartyPicker(int callerCode);

    void BitBtn1Click() override;   // 新增客户
    void BitBtn2Click() override;   // 修改

    // Writes the name into the target of the code, then leaves as after a choice.
    void HandBackAndClose(int callerCode, const QString& name);

protected:
    void DeliverCurrentRow() override;
};
