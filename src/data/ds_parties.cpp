/*
 * Gives the party list windows their whole tables and the pickers a few named columns.
 */
#include "data/ds_parties.h"

// No text has an order by, so the row order is left to SQLite.
PartiesDatasets::PartiesDatasets(db::Connection& c)
    : ADODS_ck(&c, QStringLiteral("select * from [仓库]")),
      ADODS_ghs(&c, QStringLiteral("select * from [供货商]")),
      ADODS_kh(&c, QStringLiteral("select * from [客户]")),
      ADODS_ygxx(&c, QStringLiteral("select * from [员工信息]")),
      ADODS_xzkh(&c, QStringLiteral("select [编号],[客户名称],[联系人],[联系电话],[联系地址] from [客户]")),
      ADODS_xzghs(&c, QStringLiteral("select [编号],[供货商名称],[联系人],[联系电话],[联系地址] from [供货商]")),
      ADODS_xzyg(&c, QStringLiteral("select [编号],[员工姓名],[所任职务],[联系电话],[联系地址] from [员工信息]")) {}
