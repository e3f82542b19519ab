/*
 * Configures the shared trading-party picker for customers: captions, the customer dataset, the
 * columns a search covers, the customer edit window and the query that reads one row by 编号.
 */
#include "master/xzkh.h"

#include "data/korvexsDM.h"
#include "master/khszs.h"
#include "ui/forms.h"

ui::HandBack<const QString&>& CustomerPickerTargets() {
    // Created on the first call and kept until the program ends, so registering windows and the
    // picker's constructor share one object.
    static ui::HandBack<const QString&> targets(QStringLiteral("TxzkhForm"));
    return targets;
}

TxzkhForm::TxzkhForm(QWidget* parent)
    : TradingPartyPickerForm({
          .title = QStringLiteral("选择客户"),
          .searchLabel = QStringLiteral("查找客户："),
          .newCaption = QStringLiteral("新增客户"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_xzkh; },
          .searchColumns = {QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"), QStringLiteral("联系地址")},
          .widths = {120, 100, 100, 150},
          .editForm = []() -> PartyEditForm& { return forms::get<TkhszsForm>(); },
          .rowSql = QStringLiteral("select * from [客户] where [编号]=:bh"),
      },
      CustomerPickerTargets(), parent) {
    setObjectName(QStringLiteral("xzkhForm"));
}
