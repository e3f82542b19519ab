#pragma once
#include <QString>

#include "master/partypicker.h"
#include "ui/handback.h"

// Where the supplier picker writes the chosen name, by the caller's code. Each calling window registers
// its own code once, for example the purchase receipt:
//
//   SupplierPickerTargets().add(1, [](const QString& name) { forms::get<TcgjhForm>().Edit1->setText(name); });
//
// and opens the picker with forms::get<TxzghsForm>().OpenPartyPicker(1). A supplier added or changed from
// the picker in the supplier edit window is handed to the same target.
ui::HandBack<const QString&>& SupplierPickerTargets();

// 选择供货商
class TxzghsForm : public PartyPickerForm {
    Q_OBJECT
public:
    explicit TxzghsForm(QWidget* parent = nullptr);

    int CallerCode = 0;

    // The caller's side: list opened and laid out, search emptied, CallerCode set, shown modally.
    void OpenPartyPicker(int callerCode);

    void BitBtn1Click() override;   // 新增供货商
    void BitBtn2Click() override;   // 修改

    // Writes the name into the target of the code, then leaves as after a choice.
    void HandBackAndClose(int callerCode, const QString& name);

protected:
    void DeliverCurrentRow() override;
};
