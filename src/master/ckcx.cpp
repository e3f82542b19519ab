/*
 * Sets up PartyQueryForm for warehouses with four column names and a function that fetches the
 * warehouse dataset when called.
 */
#include "master/ckcx.h"

#include "data/korvexsDM.h"

TckcxForm::TckcxForm(QWidget* parent)
    : PartyQueryForm(QStringLiteral("仓库查询"),
                     {QStringLiteral("仓库名称"), QStringLiteral("负责人"), QStringLiteral("联系电话"),
                      QStringLiteral("仓库地址")},
                     []() -> db::Dataset& { return korvexsDMForm().ADODS_ck; }, parent) {
    setObjectName(QStringLiteral("ckcxForm"));
}
