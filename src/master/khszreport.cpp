/*
 * Describes the printed customer list: each entry pairs a heading with its column, so 我方应收金额
 * prints under 应收金额. The six widths, 38+22+30+25+42+33, add up to 190.
 */
#include "master/khszreport.h"

TkhszreportForm::TkhszreportForm(QWidget* parent)
    : PartyReportForm(QStringLiteral("客户信息"),
                      {{QStringLiteral("客户名称"), QStringLiteral("客户名称"), 38},
                       {QStringLiteral("联系人"), QStringLiteral("联系人"), 22},
                       {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30},
                       {QStringLiteral("应收金额"), QStringLiteral("我方应收金额"), 25, true},
                       {QStringLiteral("联系地址"), QStringLiteral("联系地址"), 42},
                       {QStringLiteral("备注"), QStringLiteral("备注"), 33}},
                      true, parent) {}
