/*
 * Configures the shared trading-party picker for suppliers: captions, the supplier dataset, the
 * columns a search covers, the supplier edit window and the query that reads one row by 编号.
 */
#include "master/xzghs.h"

#include "data/korvexsDM.h"
#include "master/ghsszs.h"
#include "ui/forms.h"

ui::HandBack<const QString&>& SupplierPickerTargets() {
    // Created on the first call and kept until the program ends, so registering windows and the
    // picker's constructor share one object.
    static ui::HandBack<const QString&> targets(QStringLiteral("TxzghsForm"));
    return targets;
}

TxzghsForm::TxzghsForm(QWidget* parent)
    : TradingPartyPickerForm({
          .title = QStringLiteral("选择供货商"),
          .searchLabel = QStringLiteral("查找供货商："),
          .newCaption = QStringLiteral("新增供货商"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_xzghs; },
          .searchColumns = {QStringLiteral("供货商名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"), QStringLiteral("联系地址")},
          .widths = {120, 100, 100, 150},
          .editForm = []() -> PartyEditForm& { return forms::get<TghsszsForm>(); },
          .rowSql = QStringLiteral("select * from [供货商] where [编号]=:bh"),
      },
      SupplierPickerTargets(), parent) {
    setObjectName(QStringLiteral("xzghsForm"));
}
