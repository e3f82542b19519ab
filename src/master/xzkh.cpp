#include "master/xzkh.h"

#include "data/korvexsDM.h"
#include "db/error.h"
#include "master/khszs.h"
#include "ui/forms.h"
#include "ui/seams.h"

ui::HandBack<const QString&>& CustomerPickerTargets() {
    static ui::HandBack<const QString&> targets;
    return targets;
}

TxzkhForm::TxzkhForm(QWidget* parent)
    : PartyPickerForm({QStringLiteral("选择客户"),
                       QStringLiteral("查找客户："),
                       QStringLiteral("新增客户"),
                       []() -> db::Dataset& { return korvexsDMForm().ADODS_xzkh; },
                       {QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                        QStringLiteral("联系地址")},
                       {120, 100, 100, 150}},
                      parent) {
    setObjectName(QStringLiteral("xzkhForm"));
}

void TxzkhForm::OpenPartyPicker(int callerCode) {
    try {
        PrepareList();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CallerCode = callerCode;
    ui::showModal(this);
}

void TxzkhForm::DeliverCurrentRow() {
    CustomerPickerTargets().deliver(CallerCode, dataset().fieldText(QStringLiteral("客户名称")));
}

void TxzkhForm::HandBackAndClose(int callerCode, const QString& name) {
    CustomerPickerTargets().deliver(callerCode, name);
    CloseAfterChoice();
}

void TxzkhForm::BitBtn1Click() {
    auto& e = forms::get<TkhszsForm>();
    e.PrepareNew();
    e.PartyEditCallerCode = CallerCode + 1;
    ui::showModal(&e);
}

void TxzkhForm::BitBtn2Click() {
    if (!hasCurrentRow()) return;
    auto& e = forms::get<TkhszsForm>();
    try {
        db::Dataset* row = ReadCurrentRowAgain(QStringLiteral("select * from [客户] where [编号]=:bh"));
        if (!row) return;
        e.PrepareExisting(*row);
        row->close();
    } catch (const db::Error& err) {
        ui::error(err.text());
        return;
    }
    e.PartyEditCallerCode = CallerCode + 1;
    ui::showModal(&e);
}
