#include "master/xzghs.h"

#include "data/korvexsDM.h"
#include "db/error.h"
#include "master/ghsszs.h"
#include "ui/forms.h"
#include "ui/seams.h"

ui::HandBack<const QString&>& SupplierPickerTargets() {
    static ui::HandBack<const QString&> targets;
    return targets;
}

TxzghsForm::TxzghsForm(QWidget* parent)
    : PartyPickerForm({QStringLiteral("选择供货商"),
                       QStringLiteral("查找供货商："),
                       QStringLiteral("新增供货商"),
                       []() -> db::Dataset& { return korvexsDMForm().ADODS_xzghs; },
                       {QStringLiteral("供货商名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                        QStringLiteral("联系地址")},
                       {120, 100, 100, 150}},
                      parent) {
    setObjectName(QStringLiteral("xzghsForm"));
}

void TxzghsForm::OpenPartyPicker(int callerCode) {
    try {
        PrepareList();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CallerCode = callerCode;
    ui::showModal(this);
}

void TxzghsForm::DeliverCurrentRow() {
    SupplierPickerTargets().deliver(CallerCode, dataset().fieldText(QStringLiteral("供货商名称")));
}

void TxzghsForm::HandBackAndClose(int callerCode, const QString& name) {
    SupplierPickerTargets().deliver(callerCode, name);
    CloseAfterChoice();
}

void TxzghsForm::BitBtn1Click() {
    auto& e = forms::get<TghsszsForm>();
    e.PrepareNew();
    e.PartyEditCallerCode = CallerCode + 1;
    ui::showModal(&e);
}

void TxzghsForm::BitBtn2Click() {
    if (!hasCurrentRow()) return;
    auto& e = forms::get<TghsszsForm>();
    try {
        db::Dataset* row = ReadCurrentRowAgain(QStringLiteral("select * from [供货商] where [编号]=:bh"));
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
