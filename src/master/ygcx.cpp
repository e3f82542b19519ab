/*
 * Sets up the employee query window with its title, four columns to query by and the employee
 * list's own dataset.
 */
#include "master/ygcx.h"

#include "data/korvexsDM.h"

TygcxForm::TygcxForm(QWidget* parent)
    : PartyQueryForm(QStringLiteral("员工查询"),
                     {QStringLiteral("员工姓名"), QStringLiteral("所任职务"), QStringLiteral("联系电话"),
                      QStringLiteral("联系地址")},
                     []() -> db::Dataset& { return korvexsDMForm().ADODS_ygxx; }, parent) {
    setObjectName(QStringLiteral("ygcxForm"));
}
