#include "master/khszs.h"

#include "data/korvexsDM.h"
#include "master/khsz.h"
#include "master/xzkh.h"
#include "ui/forms.h"

// The change leaves 我方应收金额 alone: the balance belongs to the postings, and a value loaded when the
// window was prepared would undo every posting made since.
TkhszsForm::TkhszsForm(QWidget* parent)
    : TradingPartyEditForm(
          {QStringLiteral("客户设置"), QStringLiteral("客户名称"), QStringLiteral("客户名称不能为空！"),
           QStringLiteral("客户名称不能重复！"), QStringLiteral("select * from [客户] where [客户名称]=:khmc"),
           QStringLiteral("khmc"),
           QStringLiteral("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额],[联系地址],[备注]) "
                          "values(:khmc,:lxr,:lxdh,:ysje,:lxdz,:bz)"),
           QStringLiteral("update [客户] set [客户名称]=:khmc,[联系人]=:lxr,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                          "[备注]=:bz where [编号]=:bh"),
           []() -> db::Dataset& { return korvexsDMForm().ADODS_kh; },
           [] { forms::get<TkhszForm>().ApplyGridLayout(); }},
          {QStringLiteral("期初应收："), QStringLiteral("(期初应收：新增时此客户目前欠我方的货款金额)"),
           QStringLiteral("ysje"), QStringLiteral("期初应收金额不正确！"), true},
          {QStringLiteral("客户名称："), QStringLiteral("khmc"),
           []() -> TradingPartyPickerForm& { return forms::get<TxzkhForm>(); }},
          parent) {
    setObjectName(QStringLiteral("khszsForm"));
}
