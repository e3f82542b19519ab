#include "master/xzghs.h"

#include "data/korvexsDM.h"
#include "master/ghsszs.h"
#include "ui/forms.h"

ui::HandBack<const QString&>& SupplierPickerTargets() {
    static ui::HandBack<const QString&> targets(QStringLiteral("TxzghsForm"));
    return targets;
}

TxzghsForm::TxzghsForm(QWidget* parent)
    : TradingPartyPickerForm({QStringLiteral("选择供货商"),
                              QStringLiteral("查找供货商："),
                              QStringLiteral("新增供货商"),
                              []() -> db::Dataset& { return korvexsDMForm().ADODS_xzghs; },
                              {QStringLiteral("供货商名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                               QStringLiteral("联系地址")},
                              {120, 100, 100, 150},
                              []() -> PartyEditForm& { return forms::get<TghsszsForm>(); },
                              QStringLiteral("select * from [供货商] where [编号]=:bh")},
                             SupplierPickerTargets(), parent) {
    setObjectName(QStringLiteral("xzghsForm"));
}
