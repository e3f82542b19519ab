#include "data/ds_finance.h"

// Within one day the later row comes first too, so a list of one day reads newest first. "Table order"
// is key order: a select of the name alone would walk the name's index instead.
FinanceDatasets::FinanceDatasets(db::Connection& c)
    : ADOQ_fysrxx(&c, QStringLiteral("select * from [费用收入] where [日期]>=:time1 and [日期]<=:time2 "
                                     "order by [日期] desc, rowid desc")),
      ADOQ_fysrhzxx(&c, QStringLiteral("select * from [费用收入汇总] where [项目名称]=:xmmc")),
      ADODS_fysrhz(&c, QStringLiteral("select * from [费用收入汇总]")),
      ADOQ_fysrmx(&c, QStringLiteral("select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] "
                                     "where [项目名称]=:xmmc and [项目类型]=:xmlx and [日期]>=:time1 "
                                     "and [日期]<=:time2 order by [日期] desc, rowid desc")),
      ADODS_fyxm(&c, QStringLiteral("select * from [费用项目] order by [编号]")),
      ADODS_srxm(&c, QStringLiteral("select * from [收入项目] order by [编号]")),
      ADODS_zhxx(&c, QStringLiteral("select [编号],[现金及银行] as [科目名称],[累计余额],[备注] as [附加说明] "
                                    "from [帐户信息] order by [编号]")),
      ADOQ_xjyhmx(&c, QStringLiteral("select * from [现金银行明细] where [科目名称]=:kmmc and [日期]>=:time1 "
                                     "and [日期]<=:time2 order by [日期] desc, [编号] desc")),
      ADOQ_gdzc(&c, QStringLiteral("select * from [固定资产] where [发生日期]>=:time1 and [发生日期]<=:time2 "
                                   "order by [发生日期] desc, [编号] desc")),
      ADODS_xjyhqc(&c, QStringLiteral("select [编号],[现金及银行],[累计余额] as [期初金额],[备注] from [帐户信息] "
                                      "order by [编号]")),
      ADODS_ysyfhz(&c, QStringLiteral("select * from [应收应付汇总] order by rowid")),
      ADOQ_ysyfmx(&c, QStringLiteral("select [开单日期] as [日期],[单据号] as [单号],[单据说明] as [内容摘要],[应付金额],"
                                     "[实付金额],[操作员],[经办人],[备注],[欠款金额] from [单据汇总] "
                                     "where [客户名称]=:khmc and [客户对象]=:khdx and [状态]='已审核' "
                                     "and [开单日期]>=:time1 and [开单日期]<=:time2 order by [开单日期] desc, [单据号] desc")),
      ADODS_jyqk(&c, QStringLiteral("select * from [经营情况] order by rowid")),
      ADOQ_jyqkmx(&c, QStringLiteral("select [开单日期] as [日期],[业务类型] as [说明],[应付金额] as [金额],[经办人],[备注] "
                                     "from [单据汇总] where [业务类型] in ('商品销售','销售退货') and [状态]='已审核' "
                                     "and [开单日期]>=:time1 and [开单日期]<=:time2 order by [开单日期], [单据号]")),
      ADOQ_fysrjysrmx(&c, QStringLiteral("select [日期],[项目名称] as [说明],[金额],[经办人],[备注] from [费用收入] "
                                         "where [项目类型]='收入' and [日期]>=:time1 and [日期]<=:time2 "
                                         "order by [日期], rowid")),
      ADOQ_fysrjyfymx(&c, QStringLiteral("select [日期],[项目名称] as [说明],-[金额] as [金额],[经办人],[备注] "
                                         "from [费用收入] where [项目类型]='费用' and [日期]>=:time1 "
                                         "and [日期]<=:time2 order by [日期], rowid")),
      ADOQ_fysrsrmx(&c, QStringLiteral("select [日期],[项目名称] as [说明],[金额],[经办人],[备注] from [费用收入] "
                                       "where [项目名称]=:xmmc and [项目类型]='收入' and [日期]>=:time1 "
                                       "and [日期]<=:time2 order by [日期], rowid")),
      ADOQ_fysrfymx(&c, QStringLiteral("select [日期],[项目名称] as [说明],-[金额] as [金额],[经办人],[备注] "
                                       "from [费用收入] where [项目名称]=:xmmc and [项目类型]='费用' "
                                       "and [日期]>=:time1 and [日期]<=:time2 order by [日期], rowid")),
      ADODS_zcfz(&c, QStringLiteral("select * from [资产负债] order by rowid")) {}
