#pragma once
#include <map>
#include <memory>

#include "report/band.h"
#include "report/page.h"
#include "report/paper.h"
#include "report/rowsource.h"

namespace report {

// Lays the bands out on pages: the title on the first page; page header and column header at the top of
// every page; one detail band per row, breaking to a new page when the next one would run into the
// page footer; the summary once after the last row; the page footer at the bottom of every page.
std::shared_ptr<const Document> layOut(const Paper& paper, const QString& title,
                                       const std::map<BandKind, const Band*>& bands, const RowSource* rows);

}  // namespace report
