/*
 * Sets up the supplier query over ADODS_ghs with four searchable columns; the dataset is looked up
 * when asked for, not at construction.
 */
#include "master/ghscx.h"

#include "data/korvexsDM.h"

TghscxForm::TghscxForm(QWidget* parent)
    : PartyQueryForm(QStringLiteral("供货商查询"),
                     {QStringLiteral("供货商名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                      QStringLiteral("联系地址")},
                     []() -> db::Dataset& { return korvexsDMForm().ADODS_ghs; }, parent) {
    setObjectName(QStringLiteral("ghscxForm"));
}
