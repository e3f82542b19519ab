/*
 * Gives each product, category and vocabulary dataset its SELECT text; only the sale price query
 * takes a parameter.
 */
#include "data/ds_master.h"

// max([编号]) is NULL on an empty table, and equals the newest id only while ids keep rising.
MasterDatasets::MasterDatasets(db::Connection& c)
    // Products and categories.
    : ADODS_spxx(&c, QStringLiteral("select * from [商品信息] order by [商品编号]")),
      ADODS_splx(&c, QStringLiteral("select * from [商品类型]")),
      ADODS_splxmaxid(&c, QStringLiteral("select max([编号]) from [商品类型]")),
      // The product edit window's lists.
      ADODS_ggxh(&c, QStringLiteral("select * from [规格型号]")),
      ADODS_dw(&c, QStringLiteral("select * from [单位]")),
      ADODS_ys(&c, QStringLiteral("select * from [颜色]")),
      ADODS_fkfs(&c, QStringLiteral("select * from [付款方式]")),
      ADOQ_spsj(&c, QStringLiteral("select [编号],[售价列表],[售价] from [商品售价] where [商品编号]=:spbh")) {}
