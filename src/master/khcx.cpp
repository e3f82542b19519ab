/*
 * Sets up the customer query over ADODS_kh with four searchable columns; the dataset is looked up
 * when asked for, not at construction.
 */
#include "master/khcx.h"

#include "data/korvexsDM.h"

TkhcxForm::TkhcxForm(QWidget* parent)
    : PartyQueryForm(QStringLiteral("客户查询"),
                     {QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                      QStringLiteral("联系地址")},
                     []() -> db::Dataset& { return korvexsDMForm().ADODS_kh; }, parent) {
    setObjectName(QStringLiteral("khcxForm"));
}
