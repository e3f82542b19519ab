/*
 * Gives the shared party report its title and five employee columns, from name to remark, in the
 * order listed here. No behaviour is added beyond the base class.
 */
#include "master/ygszreport.h"

TygszreportForm::TygszreportForm(QWidget* parent)
    : PartyReportForm(QStringLiteral("员工信息"),
                      {{QStringLiteral("员工姓名"), QStringLiteral("员工姓名"), 30},
                       {QStringLiteral("所任职务"), QStringLiteral("所任职务"), 30},
                       {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 35},
                       {QStringLiteral("联系地址"), QStringLiteral("联系地址"), 55},
                       {QStringLiteral("备注"), QStringLiteral("备注"), 40}},
                      true, parent) {}
