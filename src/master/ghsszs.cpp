/*
 * Fills in the shared party edit window for suppliers: texts, SQL, opening payable and the picker
 * that gets the name back. The base window binds the values by parameter name, so the SQL here and
 * the names given there must agree.
 */
#include "master/ghsszs.h"

#include "data/korvexsDM.h"
#include "master/ghssz.h"
#include "master/xzghs.h"
#include "ui/forms.h"

// The lookup names its parameter :ghsmc, while insert and update use :ghmc; lookupParam and
// nameParam must each match their own statement. :lxr, :lxdh, :lxdz and :bz come from the shared
// fields, and :bh is added for a change. :yfje is bound for the insert alone, which is why the
// update must not mention it.
TghsszsForm::TghsszsForm(QWidget* parent)
    : TradingPartyEditForm(
          {
              .title = QStringLiteral("供货商设置"),
              .nameColumn = QStringLiteral("供货商名称"),
              .emptyNameText = QStringLiteral("供货商名称不能为空！"),
              .duplicateNameText = QStringLiteral("供货商名称不能重复！"),
              .lookupSql = QStringLiteral("select * from [供货商] where [供货商名称]=:ghsmc"),
              .lookupParam = QStringLiteral("ghsmc"),
              .insertSql = QStringLiteral("insert into [供货商] ([供货商名称],[联系人],[联系电话],[我方应付金额],[联系地址],[备注]) "
                                          "values(:ghmc,:lxr,:lxdh,:yfje,:lxdz,:bz)"),
              .updateSql = QStringLiteral("update [供货商] set [供货商名称]=:ghmc,[联系人]=:lxr,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                                          "[备注]=:bz where [编号]=:bh"),
              .listDataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ghs; },
              .applyListLayout = [] { forms::get<TghsszForm>().ApplyGridLayout(); },
          },
          {
              .caption = QStringLiteral("期初应付："),
              .note = QStringLiteral("(期初应付：新增时我方目前欠此供货商的货款金额)"),
              .param = QStringLiteral("yfje"),
              .badAmountText = QStringLiteral("期初应付金额不正确！"),
              .customer = false,
          },
          {
              .nameCaption = QStringLiteral("供货商名称："),
              .nameParam = QStringLiteral("ghmc"),
              .picker = []() -> TradingPartyPickerForm& { return forms::get<TxzghsForm>(); },
          },
          parent) {
    setObjectName(QStringLiteral("ghsszsForm"));
}
