#include "master/ghsszs.h"

#include "data/korvexsDM.h"
#include "master/ghssz.h"
#include "master/xzghs.h"
#include "ui/forms.h"

TghsszsForm::TghsszsForm(QWidget* parent)
    : TradingPartyEditForm(
          {QStringLiteral("供货商设置"), QStringLiteral("供货商名称"), QStringLiteral("供货商名称不能为空！"),
           QStringLiteral("供货商名称不能重复！"),
           QStringLiteral("select * from [供货商] where [供货商名称]=:ghsmc"), QStringLiteral("ghsmc"),
           QStringLiteral("insert into [供货商] ([供货商名称],[联系人],[联系电话],[我方应付金额],[联系地址],[备注]) "
                          "values(:ghmc,:lxr,:lxdh,:yfje,:lxdz,:bz)"),
           QStringLiteral("update [供货商] set [供货商名称]=:ghmc,[联系人]=:lxr,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                          "[备注]=:bz where [编号]=:bh"),
           []() -> db::Dataset& { return korvexsDMForm().ADODS_ghs; },
           [] { forms::get<TghsszForm>().ApplyGridLayout(); }},
          {QStringLiteral("期初应付："), QStringLiteral("(期初应付：新增时我方目前欠此供货商的货款金额)"),
           QStringLiteral("yfje"), QStringLiteral("期初应付金额不正确！"), false},
          {QStringLiteral("供货商名称："), QStringLiteral("ghmc"),
           []() -> TradingPartyPickerForm& { return forms::get<TxzghsForm>(); }},
          parent) {
    setObjectName(QStringLiteral("ghsszsForm"));
}
