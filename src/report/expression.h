#pragma once
#include <QString>

namespace report {

// What an expression item prints: the sum of one field over the rows printed so far, or their count.
// Read from the layout's text: "sum([总金额])", "SUM([数量])", "count".
struct Expression {
    enum class Kind { Sum, Count };
    Kind kind = Kind::Count;
    QString field;

    // Throws report::Error on a text it cannot read.
    static Expression parse(const QString& text);
};

}  // namespace report
