/*
 * Hands PartyReportForm the title and five columns of the printed warehouse list; the false at the
 * end leaves out the record count.
 */
#include "master/ckszreport.h"

TckszreportForm::TckszreportForm(QWidget* parent)
    : PartyReportForm(QStringLiteral("仓库信息"),
                      {{QStringLiteral("仓库名称"), QStringLiteral("仓库名称"), 35},
                       {QStringLiteral("负责人"), QStringLiteral("负责人"), 30},
                       {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 35},
                       {QStringLiteral("仓库地址"), QStringLiteral("仓库地址"), 50},
                       {QStringLiteral("备注"), QStringLiteral("备注"), 40}},
                      false, parent) {}
