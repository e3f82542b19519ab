#include "data/ds_purchasing.h"

PurchasingDatasets::PurchasingDatasets(db::Connection& c)
    : ADODS_tmpdj(&c, QStringLiteral("select * from [临时单据]")),
      ADODS_tmpxzdj(&c, QStringLiteral("select * from [临时新增单据]")),
      ADOQ_spbhxx(&c, QStringLiteral("select * from [商品信息] where [商品编号]=:spbh")),
      ADOQ_spkcxx(&c, QStringLiteral("select * from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck")) {}
