#include "data/ds_accounts.h"

// Empty until the window's first query sets the statement.
AccountsDatasets::AccountsDatasets(db::Connection& c)
    : ADOQ_ghsdjhz(&c),
      ADOQ_khdjhz(&c) {}
