#include "master/xzkh.h"

#include "data/korvexsDM.h"
#include "master/khszs.h"
#include "ui/forms.h"

ui::HandBack<const QString&>& CustomerPickerTargets() {
    static ui::HandBack<const QString&> targets(QStringLiteral("TxzkhForm"));
    return targets;
}

TxzkhForm::TxzkhForm(QWidget* parent)
    : TradingPartyPickerForm({QStringLiteral("选择客户"),
                              QStringLiteral("查找客户："),
                              QStringLiteral("新增客户"),
                              []() -> db::Dataset& { return korvexsDMForm().ADODS_xzkh; },
                              {QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                               QStringLiteral("联系地址")},
                              {120, 100, 100, 150},
                              []() -> PartyEditForm& { return forms::get<TkhszsForm>(); },
                              QStringLiteral("select * from [客户] where [编号]=:bh")},
                             CustomerPickerTargets(), parent) {
    setObjectName(QStringLiteral("xzkhForm"));
}
