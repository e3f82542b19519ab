#pragma once
#include <QString>
#include <vector>

#include "report/report.h"

namespace db {
class Dataset;
}

// A boxed list: a title, a caption line (the period, or nothing) and "打印时间：…" at the right, the
// column headings repeated on every page, one framed line per row, and a closing line under the last row
// with a sum, dashes or the record count under each column. Built from a table of columns; the pending
// lists, query lists, loan, production and stock lists print through it.
//
//   report::ListReport list({{"日期", "开单日期", 22, report::Closing::Count},
//                            {"单号", "单据号", 26, report::Closing::Dashes},
//                            {"应付金额", "应付金额", 18, report::Closing::Sum}});
//   list.prepare(QStringLiteral("待审核进货单据清单"), QStringLiteral("统计日期：2024-03-01 至 2024-03-31"), rows);
//   ShowReportPreview(list.report().render());
//
// Item names, for tests and for callers that change a part: the title "QRLabel1", the caption "QRLabel2",
// the print time "QRLabel3", the count (ListReport::kCountLabel unless named), the fields "QRDBText1" … in column order
// and the sums "QRExpr1" … in the order of the summed columns.
namespace report {

// What closes a column under the last row.
enum class Closing {
    None,
    Dashes,   // "--------"
    Sum,      // sum([field]), right-aligned; so is the column's detail
    Count,    // the record count "记录数：n", spanning every Count column (keep them adjacent)
};

struct ListColumn {
    QString heading;
    QString field;   // the dataset's column
    double widthMm = 20;
    Closing closing = Closing::None;
    // With Sum: a caption such as "数量合计：", right-aligned in the closing cell just before the sum, in
    // place of what that column closes with.
    QString sumCaption = {};
    // A name for the heading cell, for callers that change the heading ("QRLabel5"); empty: anonymous.
    QString headingName = {};
};

enum class Orientation { Portrait, Landscape };

// A caption boxed over `columns` adjacent columns, in a heading row above the column headings.
struct ListGroup {
    QString caption;
    int columns = 1;
};

class ListReport {
public:
    static inline const QString kCountLabel = QStringLiteral("QRLabel14");

    // An A4 sheet with margins of 10 mm (`sideMm` at the left and right); the widths should add up to its
    // width between them (190 mm in portrait, 277 mm in landscape, with 10 mm sides).
    // `countLabel` names the record count. With `groups`, the headings take two rows: the group captions,
    // from the first column on, over them.
    explicit ListReport(std::vector<ListColumn> columns, Orientation orientation = Orientation::Portrait,
                        QString countLabel = kCountLabel, const std::vector<ListGroup>& groups = {},
                        double sideMm = 10);

    // Sets the title (also the document's), the caption line, the print time and the count, points every
    // field at its column (`fields` replaces the leading columns' fields, for callers whose datasets name
    // them otherwise) and binds `rows` as filtered. Every part is set, so nothing of an earlier caller stays.
    void prepare(const QString& title, const QString& caption, const db::Dataset& rows,
                 const std::vector<QString>& fields = {});

    Report& report() { return report_; }
    const std::vector<ListColumn>& columns() const { return columns_; }

private:
    std::vector<ListColumn> columns_;
    QString countLabel_;
    Report report_;
};

}  // namespace report
