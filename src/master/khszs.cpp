/*
 * Fills in the shared party edit window for customers: texts, SQL, opening receivable and the
 * picker that gets the name back. The base window binds values by parameter name, so :khmc must
 * match both lookupParam and nameParam, and :ysje must match the opening amount's param, which is
 * bound for the insert alone. The customer flag makes the base window read 我方应收金额 and record the
 * opening amount as a receivable document instead of a payable one. After a save the base window
 * reopens ADODS_kh and calls the customer list's ApplyGridLayout.
 */
#include "master/khszs.h"

#include "data/korvexsDM.h"
#include "master/khsz.h"
#include "master/xzkh.h"
#include "ui/forms.h"

// The change leaves 我方应收金额 alone: the balance belongs to the postings, and a value loaded when the
// window was prepared would undo every posting made since.
TkhszsForm::TkhszsForm(QWidget* parent)
    : TradingPartyEditForm(
          {
              .title = QStringLiteral("客户设置"),
              .nameColumn = QStringLiteral("客户名称"),
              .emptyNameText = QStringLiteral("客户名称不能为空！"),
              .duplicateNameText = QStringLiteral("客户名称不能重复！"),
              .lookupSql = QStringLiteral("select * from [客户] where [客户名称]=:khmc"),
              .lookupParam = QStringLiteral("khmc"),
              .insertSql = QStringLiteral("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额],[联系地址],[备注]) "
                                          "values(:khmc,:lxr,:lxdh,:ysje,:lxdz,:bz)"),
              .updateSql = QStringLiteral("update [客户] set [客户名称]=:khmc,[联系人]=:lxr,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                                          "[备注]=:bz where [编号]=:bh"),
              .listDataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_kh; },
              .applyListLayout = [] { forms::get<TkhszForm>().ApplyGridLayout(); },
          },
          {
              .caption = QStringLiteral("期初应收："),
              .note = QStringLiteral("(期初应收：新增时此客户目前欠我方的货款金额)"),
              .param = QStringLiteral("ysje"),
              .badAmountText = QStringLiteral("期初应收金额不正确！"),
              .customer = true,
          },
          {
              .nameCaption = QStringLiteral("客户名称："),
              .nameParam = QStringLiteral("khmc"),
              .picker = []() -> TradingPartyPickerForm& { return forms::get<TxzkhForm>(); },
          },
          parent) {
    setObjectName(QStringLiteral("khszsForm"));
}
