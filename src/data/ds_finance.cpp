#include "data/ds_finance.h"

// Within one day the later row comes first too, so a list of one day reads newest first. "Table order"
// is key order: a select of the name alone would walk the name's index instead.
FinanceDatasets::FinanceDatasets(db::Connection& c)
    : ADOQ_fysrxx(&c, QStringLiteral("select * from [费用收入] where [日期]>=:time1 and [日期]<=:time2 "
                                     "order by [日期] desc, rowid desc")),
      ADOQ_fysrhzxx(&c, QStringLiteral("select * from [费用收入汇总] where [项目名称]=:xmmc")),
      ADODS_fysrhz(&c, QStringLiteral("select * from [费用收入汇总]")),
      ADOQ_fysrmx(&c, QStringLiteral("select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] "
                                     "where [项目名称]=:xmmc and [日期]>=:time1 and [日期]<=:time2 "
                                     "order by [日期] desc, rowid desc")),
      ADODS_zhxx(&c, QStringLiteral("select [编号],[现金及银行] as [科目名称],[累计余额],[备注] as [附加说明] "
                                    "from [帐户信息] order by [编号]")),
      ADOQ_xjyhmx(&c, QStringLiteral("select * from [现金银行明细] where [科目名称]=:kmmc and [日期]>=:time1 "
                                     "and [日期]<=:time2 order by [日期] desc, [编号] desc")),
      ADOQ_gdzc(&c, QStringLiteral("select * from [固定资产] where [发生日期]>=:time1 and [发生日期]<=:time2 "
                                   "order by [发生日期] desc, [编号] desc")),
      ADODS_xjyhqc(&c, QStringLiteral("select [编号],[现金及银行],[累计余额] as [期初金额],[备注] from [帐户信息] "
                                      "order by [编号]")) {}
