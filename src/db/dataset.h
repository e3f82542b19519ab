#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "db/connection.h"
#include "db/filter.h"
#include "db/value.h"

namespace db {

class Statement;

// A client-side dataset: the rows of one select, read into memory on open, walked with a current row,
// narrowed by a typed filter, and, when its rows come from one table, edited and written back by key.
//
//   ds.close();
//   ds.setSql("select * from [商品信息] where [类别编号]=:lbbh");
//   ds.param("lbbh", 3).open();
//   for (ds.first(); !ds.eof(); ds.next()) total += ds.field("库存数量").toDouble();
//
// Parameters are cleared whenever the text changes, so one use never leaks into the next; a parameter
// the text does not have is an error. A filter stays set across close and reopen until clearFilter().
// Moving, filtering or refreshing posts a pending edit; close() drops it and any unapplied batch.
// On an empty dataset field() reads NULL; on a closed one it throws.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection* connection = nullptr, const QString& sql = {}, QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* c);
    Connection* connection() const;

    // The text (SQL.Text of a query, CommandText of a dataset). Setting it closes the dataset and
    // clears the parameters.
    void setSql(const QString& sql);
    QString sql() const;
    Dataset& param(const QString& name, const QVariant& value);
    void clearParams();

    Dataset& open();                       // reads every row (or a first block), moves to the first visible row
    void close();
    bool isOpen() const;
    void refresh();                        // close and open again, keeping the current key if it is still there
    void execSql();                        // runs the text as a statement (insert, update, delete)

    // Navigation over the rows the filter leaves.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    int recNo() const;                     // 1-based position of the current row, 0 when none
    void setRecNo(int recNo);
    int recordCount() const;               // rows the filter leaves
    bool isEmpty() const;
    bool locate(const QString& column, const QVariant& value);   // case-insensitive for text

    // Columns in select order.
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;                   // -1 when unknown
    int fieldCount() const;
    QVariant field(const QString& name) const;                   // throws db::Error on an unknown name
    QVariant field(int position) const;
    QString fieldText(const QString& name) const;                // field(name).toString()
    QString fieldText(int position) const;
    double fieldNumber(const QString& name) const;               // field(name).toDouble()
    double fieldNumber(int position) const;
    SqlValue::Kind fieldKind(int position) const;                // of the current row; Null when none

    // Grid access by visible row (0-based) without moving the current row. A text read shares the
    // stored characters: no copy, no decode.
    QVariant value(int visibleRow, int column) const;
    SqlValue::Kind kind(int visibleRow, int column) const;      // Null outside the rows
    QString text(int visibleRow, int column) const;             // value(...).toString()
    double number(int visibleRow, int column) const;            // value(...).toDouble()
    int currentRow() const;                                      // 0-based visible row, -1 when none
    void setCurrentRow(int visibleRow);

    // Filter.
    void setFilter(const Filter& f);
    void clearFilter();
    const Filter& filter() const;
    // Stored (unfiltered) row access for filter predicates.
    QVariant storedValue(int storedRow, int column) const;
    SqlValue::Kind storedKind(int storedRow, int column) const;
    QStringView storedText(int storedRow, int column) const;    // a Text cell; valid until the rows change
    QStringView storedFoldedText(int storedRow, int column) const;   // the same, ASCII letters folded

    // Editing. Works when every column comes from one base table (known once open) and the text has no
    // DISTINCT, GROUP BY or UNION; throws db::Error otherwise. setField() outside edit/append throws.
    bool isEditable() const;
    QString baseTable() const;
    void edit();
    void append();                          // a new empty row, current until post or cancel
    void setField(const QString& name, const QVariant& value);
    void setField(int position, const QVariant& value);
    void post();                            // writes the row to the base table by its key
    void cancel();
    void remove();                          // deletes the current row from the base table
    enum class State { Inactive, Browse, Edit, Insert };
    State state() const;

    // Batch updates: post() keeps the change in memory until applyUpdates() writes all in one transaction.
    void setBatchUpdates(bool on);
    bool hasPendingUpdates() const;
    void applyUpdates();
    void cancelUpdates();

    // Reading in steps, for a long list shown in a grid. open() reads rows until `firstRows` of them pass
    // the filter (or none are left); the rest follow `stepRows` at a time from the event loop, each block
    // announced by rowsAppended(). Whatever needs every row reads the rest first, at once, from the same
    // statement: counts, locate, last, a walk past the rows read, a read of a row not yet read, a filter
    // change, refresh, edits, any write or transaction on the connection. So every answer is the one a
    // read at open gives. Close drops what is unread. Kept across close and open; 0 reads at open.
    void setIncremental(int firstRows, int stepRows = 4000);
    bool isReading() const;                // open, with rows still to read
    void readAll();                        // reads the rest now
    int loadedCount() const;               // rows the filter leaves among those read so far

    // Estimated bytes held by the stored rows.
    size_t memoryBytes() const;

Q_SIGNALS:
    void opened();
    void closed();
    void rowsReset();                       // rows or filter changed: grids rebuild
    void rowsAppended(int firstVisibleRow, int lastVisibleRow);   // a block read in steps, at the end
    void rowChanged(int visibleRow);        // one row's values changed
    void rowRemoved(int visibleRow);        // remove() took this row out (outside batch updates)
    void currentChanged(int visibleRow);

private:
    Dataset& openReading(Statement& prepared);
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace db
