#include "master/khszs.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "data/korvexsDM.h"
#include "master/khsz.h"
#include "master/partyfields.h"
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
          parent) {
    setObjectName(QStringLiteral("khszsForm"));
    Edit1 = party::lineEdit(this, "Edit1");
    Edit2 = party::lineEdit(this, "Edit2");
    Edit3 = party::lineEdit(this, "Edit3");
    Edit4 = party::lineEdit(this, "Edit4");
    Memo1 = party::memo(this, "Memo1");
    addField(Edit1, QStringLiteral("客户名称："), QStringLiteral("客户名称"), QStringLiteral("khmc"));
    addField(Edit2, QStringLiteral("联 系 人："), QStringLiteral("联系人"), QStringLiteral("lxr"));
    addField(Edit3, QStringLiteral("联系电话："), QStringLiteral("联系电话"), QStringLiteral("lxdh"));
    addField(Edit4, QStringLiteral("联系地址："), QStringLiteral("联系地址"), QStringLiteral("lxdz"));
    addField(Memo1, QStringLiteral("备    注："), QStringLiteral("备注"), QStringLiteral("bz"));
    addOpeningRow();
    finishLayout();
}

void TkhszsForm::handBack(int pickerCallerCode, const QString& name) {
    forms::get<TxzkhForm>().HandBackAndClose(pickerCallerCode, name);
}
