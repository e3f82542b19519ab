#include "data/ds_master.h"

MasterDatasets::MasterDatasets(db::Connection& c)
    // Products and categories.
    : ADODS_spxx(&c, QStringLiteral("select * from [商品信息] order by [商品编号]")),
      ADODS_splx(&c, QStringLiteral("select * from [商品类型]")),
      ADODS_splxmaxid(&c, QStringLiteral("select max([编号]) from [商品类型]")) {}
