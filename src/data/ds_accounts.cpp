#include "data/ds_accounts.h"

// Empty until the window's first query sets the statement.
AccountsDatasets::AccountsDatasets(db::Connection& c)
    : ADOQ_ghsdjhz(&c),
      ADOQ_khdjhz(&c),
      ADOQ_djmxdjh1(&c, QStringLiteral("select * from [单据明细] where [单据号]=:djh order by [商品编号]")) {}
