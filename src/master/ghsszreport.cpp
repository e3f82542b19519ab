/*
 * Describes the printed supplier list: each entry pairs a heading with its column, so 我方应付金额
 * prints under 应付金额. The six widths, 38+22+30+25+42+33, add up to 190.
 */
#include "master/ghsszreport.h"

TghsszreportForm::TghsszreportForm(QWidget* parent)
    : PartyReportForm(QStringLiteral("供货商信息"),
                      {{QStringLiteral("供货商名称"), QStringLiteral("供货商名称"), 38},
                       {QStringLiteral("联系人"), QStringLiteral("联系人"), 22},
                       {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30},
                       {QStringLiteral("应付金额"), QStringLiteral("我方应付金额"), 25, true},
                       {QStringLiteral("联系地址"), QStringLiteral("联系地址"), 42},
                       {QStringLiteral("备注"), QStringLiteral("备注"), 33}},
                      true, parent) {}
