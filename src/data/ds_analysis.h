#pragma once
#include "db/dataset.h"

// Datasets of the business analysis. Each member is a db::Dataset initialised with its text in ds_analysis.cpp.
struct AnalysisDatasets {
    explicit AnalysisDatasets(db::Connection& c);

    // Every column of 营业分析按日 and of 营业分析按月, in the order written (last day or month first).
    db::Dataset ADODS_yyfxar;
    db::Dataset ADODS_yyfxay;
};
