/*
 * Binds the daily and monthly analysis queries to one connection.
 */
#include "data/ds_analysis.h"

AnalysisDatasets::AnalysisDatasets(db::Connection& c)
    : ADODS_yyfxar(&c, QStringLiteral("select * from [营业分析按日] order by rowid")),
      ADODS_yyfxay(&c, QStringLiteral("select * from [营业分析按月] order by rowid")) {}
