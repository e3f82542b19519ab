/*
 * Lets the user pick a salesperson from the employee table. The window is shown only once its list
 * is prepared; the current row is then copied into a SalespersonChoice and delivered to the
 * registered target. The employee edit window calls ShowSavedEmployee after a save that began
 * here.
 */
#include "master/xzyg.h"

#include "data/korvexsDM.h"
#include "db/error.h"
#include "master/ygszs.h"
#include "ui/forms.h"
#include "ui/seams.h"

ui::HandBack<const SalespersonChoice&>& SalespersonPickerTargets() {
    static ui::HandBack<const SalespersonChoice&> targets(QStringLiteral("TxzygForm"));
    return targets;
}

TxzygForm::TxzygForm(QWidget* parent)
    : PartyPickerForm({
          .title = QStringLiteral("选择业务员"),
          .searchLabel = QStringLiteral("查找业务员："),
          .newCaption = QStringLiteral("新增业务员"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_xzyg; },
          .searchColumns = {QStringLiteral("员工姓名"), QStringLiteral("所任职务"), QStringLiteral("联系电话"), QStringLiteral("联系地址")},
          .widths = {90, 90, 150, 150},
          .editForm = []() -> PartyEditForm& { return forms::get<TygszsForm>(); },
          .rowSql = QStringLiteral("select * from [员工信息] where [编号]=:bh"),
      },
      parent) {
    setObjectName(QStringLiteral("xzygForm"));
}

void TxzygForm::OpenPartyPicker() {
    if (TryPrepareList()) ui::showModal(this);
}

// Reads the dataset's current row, so the dataset must already stand on the chosen salesperson.
void TxzygForm::DeliverCurrentRow() {
    const db::Dataset& ds = dataset();
    SalespersonChoice c;
    c.id = ds.field(QStringLiteral("编号")).toLongLong();
    c.name = ds.fieldText(QStringLiteral("员工姓名"));
    c.post = ds.fieldText(QStringLiteral("所任职务"));
    c.phone = ds.fieldText(QStringLiteral("联系电话"));
    c.address = ds.fieldText(QStringLiteral("联系地址"));
    SalespersonPickerTargets().deliver(kSalespersonPickerCaller, c);
}

void TxzygForm::ShowSavedEmployee(qint64 id) {
    db::Dataset& ds = dataset();
    if (!ds.isOpen()) return;
    try {
        // Closing and opening again rereads the table; without it an employee just added would not
        // be found below.
        ds.close();
        ds.open();
        // A search that does not find the saved employee is emptied, or "确定" would choose another row.
        if (!ds.locate(QStringLiteral("编号"), id)) {
            Edit1->clear();
            // Located a second time because the first attempt, made under the old search, did not
            // reach the employee.
            ds.locate(QStringLiteral("编号"), id);
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}
