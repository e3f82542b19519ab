#pragma once
#include <QString>
#include <vector>

#include "relations/quotationside.h"

namespace db {
class Connection;
}

// The save of a quotation entry window: every line's row in one transaction, every value bound.
namespace quotationbook {

struct Entry {
    QString party, quoter, remark;   // trimmed by the caller; the quoter only on the customer side
};

struct Line {
    int serial = 0;   // 序号 of the working line
    QString code, name;
    double price = 0;
};

// The working lines of the entry windows, in table order.
std::vector<Line> ReadWorkingLines(db::Connection& c);

// Checks every line's product first: when one is gone, nothing is written and its serial is returned.
// Otherwise one row per line, dated today, with the product's unit, size (规格), colour and preset
// prices as they are now, all in one transaction; 0 is returned.
int SaveQuotation(db::Connection& c, const QuotationSide& side, const Entry& entry, const std::vector<Line>& lines);

}  // namespace quotationbook
