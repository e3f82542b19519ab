#pragma once
#include <QString>

#include "master/partypicker.h"
#include "ui/handback.h"

// The salesperson the picker hands over: the whole row, as its caller shows it.
struct SalespersonChoice {
    qint64 id = 0;          // 编号
    QString name;           // 员工姓名
    QString post;           // 所任职务
    QString phone;          // 联系电话
    QString address;        // 联系地址
};

// The salesperson picker has one caller, the salesperson management window, which registers its target
// under this code.
inline constexpr int kSalespersonPickerCaller = 1;
ui::HandBack<const SalespersonChoice&>& SalespersonPickerTargets();

// 选择业务员; 新增业务员 (BitBtn1) and 修改 (BitBtn2) open the employee edit window.
class TxzygForm : public PartyPickerForm {
    Q_OBJECT
public:
    explicit TxzygForm(QWidget* parent = nullptr);

    // The caller's side: list opened and laid out, search emptied, shown modally.
    void OpenPartyPicker();

    // After the employee window saved from this picker: the list is read again and moves to the saved
    // employee, so the new salesperson can be chosen at once; the search stays while it finds the employee
    // and is emptied when it does not. The picker stays open.
    void ShowSavedEmployee(qint64 id);

protected:
    void DeliverCurrentRow() override;
    // The employee window opened from here is told so by code 2.
    int EditCallerCode() const override { return 2; }
};
