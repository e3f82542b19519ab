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
      ADOQ_ltdmxxx(&c, QStringLiteral("select * from [领退单明细] where [领退单号]=:ltdh")),
      ADOQ_scdmxQQ(&c, QStringLiteral(
          "select [商品编号] as [产品编号],[商品名称] as [产品名称],[单位],[规格型号] as [规格],[颜色],"
          "[数量] as [生产数量],[单价] as [生产成本],[总成本] as [产品总成本] from [生产单明细] where [单据号]=:djh "
          "order by [编号]")) {}
