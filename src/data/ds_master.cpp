#include "data/ds_master.h"

MasterDatasets::MasterDatasets(db::Connection& /*c*/) {}
