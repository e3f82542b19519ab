#include "data/ds_production.h"

ProductionDatasets::ProductionDatasets(db::Connection& c)
    : ADODS_cp(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号],[商品类型] from [商品信息] order by [商品编号]")),
      ADOQ_cppl(&c, QStringLiteral("select * from [产品配料] where [产品编号]=:cpbh order by [配料编号]")),
      ADODS_xzpl(&c, QStringLiteral("select [商品编号] as [配料编号],[商品名称] as [配料名称],[规格型号] as [规格],"
                                    "[商品类型] as [配料类型] from [商品信息] where [商品类型]<>'成品' order by [商品编号]")),
      ADODS_plfl(&c, QStringLiteral("select [商品编号] as [配料编号],[商品名称] as [配料名称],[规格型号] as [规格],"
                                    "[类别编号] from [商品信息] where [商品类型]<>'成品' order by [商品编号]")),
      ADODS_xzcp(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[商品类型] as [类型] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_tmppld(&c, QStringLiteral("select * from [临时配料单]")),
      ADODS_tmpscd(&c, QStringLiteral("select * from [临时生产单]")),
      ADODS_tmpxzscd(&c, QStringLiteral("select * from [临时新增生产单]")),
      ADODS_plxq(&c, QStringLiteral("select * from [配料需求]")),
      ADODS_plqd(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[库存数量] as [库存量] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_pllb(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号] as [规格],[颜色],[库存数量] as [库存量],[类别编号] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_dshscd(&c, QStringLiteral("select * from [生产单] where [状态]='待审核' order by [单据号] DESC")),
      ADOQ_scdmxQ(&c, QStringLiteral("select * from [生产单明细] where [单据号]=:djh order by [编号]")),
      // grouped by what the lines store, then joined to the few products left: the same rows as a group over
      // the joined lines, without carrying the product's columns through the grouping
      ADOQ_scdhz(&c, QStringLiteral(
          "select g.[产品编号],g.[产品名称],g.[生产数量],g.[生产成本],g.[单位],g.[规格型号],g.[颜色],s.[库存数量] "
          "from (select d.[商品编号] as [产品编号],d.[商品名称] as [产品名称],sum(d.[数量]) as [生产数量],"
          "sum(d.[总成本]) as [生产成本],d.[单位],d.[规格型号],d.[颜色] "
          "from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 "
          "group by d.[商品编号],d.[商品名称],d.[单位],d.[规格型号],d.[颜色]) g "
          "join [商品信息] s on s.[商品编号]=g.[产品编号] order by g.[产品编号]")),
      // "+" keeps the planner from walking every order in number order: the period's orders come by date.
      ADOQ_scdhzmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [产品编号],d.[数量] as [生产数量],"
          "d.[单价] as [生产成本],d.[总成本] as [生产总成本],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and d.[商品编号]=:spbh "
          "order by +h.[单据号] DESC")),
      ADOQ_scdmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [产品编号],d.[商品名称] as [产品名称],"
          "d.[数量] as [生产数量],d.[单价] as [生产成本],d.[总成本] as [生产总成本],h.[仓库名称],h.[经办人],"
          "h.[操作员],h.[备注],d.[编号] from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 order by +h.[单据号] DESC")),
      ADOQ_scdplmx(&c, QStringLiteral("select * from [生产单配料明细] where [上级编号]=:sjbh order by [配料编号]")),
      ADOQ_scplhz(&c, QStringLiteral(
          "select g.[配料编号],g.[配料名称],s.[单位],s.[规格型号],s.[颜色],g.[配料总数],s.[库存数量] as [库存剩余数量] "
          "from (select m.[配料编号],m.[配料名称],sum(m.[配料数量]*m.[生产数量]) as [配料总数] "
          "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 "
          "group by m.[配料编号],m.[配料名称]) g "
          "join [商品信息] s on s.[商品编号]=g.[配料编号] order by g.[配料编号]")),
      ADOQ_scplmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [所属产品],m.[配料编号],m.[配料名称],"
          "m.[配料数量] as [配料数],(m.[配料数量]*m.[生产数量]) as [配料总数],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
          "join [生产单明细] d on d.[编号]=m.[上级编号] and d.[单据号]=m.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and m.[配料编号]=:plbh "
          "order by +h.[单据号] DESC")),
      ADOQ_sccpplmx(&c, QStringLiteral(
          "select h.[开单日期],h.[单据号],d.[商品编号] as [所属产品],m.[配料编号],m.[配料名称],"
          "m.[配料数量] as [配料数],(m.[配料数量]*m.[生产数量]) as [配料总数],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
          "join [生产单明细] d on d.[编号]=m.[上级编号] and d.[单据号]=m.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 order by +h.[单据号] DESC")),
      ADOQ_ltd(&c, QStringLiteral("select * from [领退单] where [领退日期]>=:time1 and [领退日期]<=:time2 "
                                  "order by [领退单号] DESC")),
      ADOQ_ltdmxQ(&c, QStringLiteral("select [编号],[领退日期],[领退单号],[商品编号],[商品名称],[数量],[单位],[规格型号],"
                                     "[颜色] from [领退单明细] where [领退单号]=:ltdh order by [商品编号]")),
      // as the transfer totals: the period's headers bound the lines, their own date still filters them
      ADOQ_ltdhz(&c, QStringLiteral("select [商品编号],[商品名称],sum([数量]) as [领退数量],[单位],[规格型号],[颜色] "
                                    "from [领退单明细] where [领退单号] in (select [领退单号] from [领退单] "
                                    "where [领退日期]>=:time1 and [领退日期]<=:time2) "
                                    "and [领退日期]>=:time1 and [领退日期]<=:time2 "
                                    "group by [商品编号],[商品名称],[单位],[规格型号],[颜色] order by [商品编号]")),
      ADOQ_ltdhzmx(&c, QStringLiteral("select [领退单].[领退单号],[商品编号],[数量],[领出仓库],[领入仓库],[领退单].[领退日期],"
                                      "[经办人],[操作员],[备注] from [领退单明细],[领退单] "
                                      "where [领退单].[领退单号]=[领退单明细].[领退单号] and [领退单].[领退日期]>=:time1 "
                                      "and [领退单].[领退日期]<=:time2 and [商品编号]=:spbh "
                                      "order by [领退单].[领退单号] DESC")),
      ADOQ_ltdmx(&c, QStringLiteral("select [领退单].[领退日期],[领退单].[领退单号],[商品编号],[商品名称],[数量] as [领退数量],"
                                    "[领出仓库],[领入仓库],[经办人],[操作员],[备注] from [领退单明细],[领退单] "
                                    "where [领退单].[领退日期]>=:time1 and [领退单].[领退日期]<=:time2 "
                                    "and [领退单].[领退单号]=[领退单明细].[领退单号] order by +[领退单].[领退单号] DESC")),
      ADOQ_ltdmxxx(&c, QStringLiteral("select * from [领退单明细] where [领退单号]=:ltdh order by [编号]")),
      ADOQ_scdmxQQ(&c, QStringLiteral(
          "select [商品编号] as [产品编号],[商品名称] as [产品名称],[单位],[规格型号] as [规格],[颜色],"
          "[数量] as [生产数量],[单价] as [生产成本],[总成本] as [产品总成本] from [生产单明细] where [单据号]=:djh "
          "order by [编号]")) {}
