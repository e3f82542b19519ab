/*
 * Prepares the datasets for operators and their rights on one connection; the two shared ones
 * start without a statement, so set one before opening them.
 */
#include "data/ds_app.h"

AppDatasets::AppDatasets(db::Connection& c)
    : ADOQ_change(&c),
      ADODS_list(&c),
      ADOQ_findgzqx(&c, QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and "
                                       "[系统功能名称]=:gnmc")),
      ADODS_gzqx(&c, QStringLiteral("select * from [操作权限集合表]")),
      ADOQ_findsamery(&c, QStringLiteral("select * from [操作人员] where [操作人员]=:czry")),
      ADODS_gzry(&c, QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'")),
      ADOQ_czqx(&c, QStringLiteral("select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from "
                                   "[工作人员操作权限] where [操作人员]=:czry")) {
    // Set on this dataset alone; the others keep their default.
    ADOQ_czqx.setBatchUpdates(true);
}
