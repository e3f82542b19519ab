/*
 * Builds a boxed list from a table of columns and fills it for printing. The constructor fixes the
 * geometry once, walking the columns from left to right and giving each a heading, a detail field
 * and a closing cell at the same x. prepare() then finds the items by name and sets their texts
 * and fields, so the names used in both places must agree. It can be called again to print other
 * rows with the same layout.
 */
#include "report/listreport.h"

#include <QDateTime>

#include "db/dataset.h"

namespace report {

namespace {
// Counts from 1: column 0 is "QRDBText1".
QString fieldName(size_t i) { return QStringLiteral("QRDBText%1").arg(i + 1); }
}  // namespace

ListReport::ListReport(std::vector<ListColumn> columns, Orientation orientation, QString countLabel,
                       const std::vector<ListGroup>& groups, double sideMm)
    : columns_(std::move(columns)), countLabel_(std::move(countLabel)) {
    report_.setPaper(Paper::a4(orientation == Orientation::Landscape).setMargins(sideMm, 10, sideMm, 10));
    report_.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = report_.paper().contentWidthMm();

    Band& title = report_.title().setHeight(20);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9})
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel2"), {0, 13, w / 2, 5});
    title.addLabel(QStringLiteral("QRLabel3"), {w / 2, 13, w / 2, 5}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Groups add a 6 mm row on top, making the header 12 mm high with the column headings starting
    // at 6.
    const double headTop = groups.empty() ? 0 : 6;
    Band& head = report_.columnHeader().setHeight(headTop + 6);
    {
        double gx = 0;
        size_t next = 0;
        for (const ListGroup& g : groups) {
            double gw = 0;
            // A group is as wide as the columns it takes: 20 and 30 mm give a 50 mm box. It stops
            // at the last column if it asks for more.
            for (int k = 0; k < g.columns && next < columns_.size(); ++k) gw += columns_[next++].widthMm;
            head.addCell({}, {gx, 0, gw, 6}, g.caption);
            gx += gw;
        }
    }
    Band& detail = report_.detail().setHeight(6);
    Band& sum = report_.summary().setHeight(6);
    double x = 0, countFrom = -1, countTo = 0;
    int sums = 0;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ListColumn& c = columns_[i];
        const QRectF cell(x, 0, c.widthMm, 6);
        const bool amount = c.closing == Closing::Sum;
        const Qt::Alignment align = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        head.addCell(c.headingName, cell.translated(0, headTop), c.heading);
        Item& f = detail.addField(fieldName(i), cell, c.field).setFrame(AllSides).setAlignment(align);
        // Wrapping text can make the row taller; summed columns do not wrap at words.
        if (!amount) f.setWordWrap();
        const bool captionNext = i + 1 < columns_.size() && columns_[i + 1].closing == Closing::Sum &&
                                 !columns_[i + 1].sumCaption.isEmpty();
        // The caption of the next sum takes this closing cell, replacing even a sum of this
        // column. A Count column is exempt and keeps its place in the count's span.
        if (captionNext && c.closing != Closing::Count) {
            sum.addCell({}, cell, columns_[i + 1].sumCaption).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The continue skips the advance at the end of the loop, so x must move here or later
            // columns would overlap.
            x += c.widthMm;
            continue;
        }
        switch (c.closing) {
        case Closing::Dashes: sum.addCell({}, cell, QStringLiteral("--------")); break;
        case Closing::Sum:
            sum.addExpression(QStringLiteral("QRExpr%1").arg(++sums), cell, QStringLiteral("sum([") + c.field + "])")
                .setFrame(AllSides)
                .setAlignment(align);
            break;
        case Closing::Count:
            // The first Count column sets the start, each one moves the end: widths 22 and 26 from
            // x = 0 give one cell from 0 to 48. The start value -1 means none, as 0 is a valid
            // position.
            if (countFrom < 0) countFrom = x;
            countTo = x + c.widthMm;
            break;
        case Closing::None: break;
        }
        x += c.widthMm;
    }
    if (countFrom >= 0)
        sum.addCell(countLabel_, {countFrom, 0, countTo - countFrom, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListReport::prepare(const QString& title, const QString& caption, const db::Dataset& rows,
                         const std::vector<QString>& fields) {
    report_.setTitle(title);
    report_.label(QStringLiteral("QRLabel1")).setText(title);
    report_.label(QStringLiteral("QRLabel2")).setText(caption);
    report_.label(QStringLiteral("QRLabel3"))
        .setText(QStringLiteral("打印时间：") +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("    "));
    // The count label exists only if some column closes with Count, so it is looked up under that
    // condition.
    for (const ListColumn& c : columns_)
        if (c.closing == Closing::Count) {
            report_.label(countLabel_)
                .setText(QStringLiteral("记录数：") + QString::number(rows.isOpen() ? rows.recordCount() : 0));
            break;
        }
    // Columns beyond the end of `fields` get their own field back, which undoes a replacement from
    // an earlier call.
    for (size_t i = 0; i < columns_.size(); ++i)
        report_.field(fieldName(i)).setField(i < fields.size() ? fields[i] : columns_[i].field);
    report_.setDataset(rows);
}

}  // namespace report
