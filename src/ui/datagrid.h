#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>

#include "db/dataset.h"

namespace ui {

// Colours a rule gives a cell that is not drawn as selected; an invalid colour keeps the default.
struct CellColours {
    QColor background;
    QColor text;
};
// (dataset, visible row, column) -> colours. A row rule ignores the column.
using ColourRule = std::function<CellColours(const db::Dataset&, int row, int column)>;

// How one column shows; set by name or by position, kept across every reopen of the dataset.
struct ColumnLayout {
    std::optional<bool> hidden;
    std::optional<int> width;
    std::optional<QString> title;
    std::optional<int> decimals;       // numbers shown with this many decimals
    bool check = false;                // boolean shown as a check box ("not 0" is ticked)
    bool checkEditable = false;        // a click on the box writes the row through the dataset
    bool fitValues = false;            // a text column at least as wide as its widest value needs
};

// The rows of a dataset as a table model: reads on demand, so 100,000 rows cost nothing until shown.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(db::Dataset* ds);
    db::Dataset* dataset() const { return ds_; }

    // The grid keeps these in step with its layout.
    void setLayout(const std::map<int, ColumnLayout>* resolved) { layout_ = resolved; }
    void setEditable(bool on) { editable_ = on; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text a cell shows.
    QString displayText(int row, int column) const;
    bool isChecked(int row, int column) const;

Q_SIGNALS:
    void wasReset();

private:
    const ColumnLayout* layoutOf(int column) const;
    bool writeField(int row, int column, const QVariant& value);
    void reset();

    QPointer<db::Dataset> ds_;
    const std::map<int, ColumnLayout>* layout_ = nullptr;
    bool editable_ = false;
    int rows_ = 0;
    int columns_ = 0;
    QStringList names_;
};

// Every grid's painting: a cell drawn as selected is filled green with red text; every other cell is
// drawn the default way (or in the colours of the grid's rule) with orange lines on its bottom and
// right edges. Every cell of a column, the selected one included, keeps the column's alignment.
class GridPainter : public QStyledItemDelegate {
public:
    static inline const QColor kSelectedFill{50, 255, 50};
    static inline const QColor kSelectedText{255, 50, 50};
    static inline const QColor kGridLine{255, 150, 50};

    explicit GridPainter(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void PaintSelectedCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void PaintGridLines(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// A table view over a dataset. The dataset's current row and the grid's are one: moving either moves
// the other. Read-only unless a window allows editing.
//
//   DBGrid1 = new ui::DataGrid(this);
//   DBGrid1->setDataset(&dm.ADODS_spxx);
//   DBGrid1->setRowSelect(true);
//   DBGrid1->setTitlesCentred(true);
//   DBGrid1->setColumnHidden("编号");
//   DBGrid1->setColumnWidth("商品名称", 120);
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataset(db::Dataset* ds);
    db::Dataset* dataset() const;
    DatasetModel* datasetModel() const { return model_; }

    void setRowSelect(bool wholeRows);
    bool rowSelect() const { return rowSelect_; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void setTitlesCentred(bool centred);

    // Column layout by position or by name (a name rule wins over a position rule for the same column).
    void setColumnHidden(int position, bool hidden = true);
    void setColumnHidden(const QString& name, bool hidden = true);
    void setColumnWidth(int position, int width);
    void setColumnWidth(const QString& name, int width);
    void setColumnTitle(int position, const QString& title);
    void setColumnTitle(const QString& name, const QString& title);
    void setColumnDecimals(int position, int decimals);
    void setColumnDecimals(const QString& name, int decimals);
    void setCheckColumn(int position, bool editable = false);
    void setCheckColumn(const QString& name, bool editable = false);
    // A text column of codes that must never be cut: fitted to its values as a number column is, never
    // narrower than its set width. A code column (see holdsCode) is fitted unasked.
    void setColumnFitsValues(const QString& name);
    // Whether a column of this name holds document numbers (单据号, 单号, 调拨单号, 原始单号 ...).
    static bool holdsDocumentNumber(const QString& name);
    // Whether it holds codes: document numbers, and every ...编号 and ...条码 (商品编号, 客户编号, 商品条码).
    static bool holdsCode(const QString& name);
    // Forgets every column rule.
    void clearColumnLayout();

    int columnPosition(const QString& name) const;   // -1 when the dataset has no such column
    bool isColumnHidden(const QString& name) const;
    int columnWidth(const QString& name) const;
    using QTableView::columnWidth;
    using QTableView::isColumnHidden;

    void setColourRule(ColourRule rule);
    CellColours coloursFor(int row, int column) const;

    // What a column holds, found from its first values: numbers are right aligned, and number and date
    // columns are at least as wide as their widest value (of the first kFittedRows rows) needs.
    enum class ColumnKind { Text, Number, Date };
    ColumnKind columnKind(int column) const;
    Qt::Alignment columnAlignment(int column) const;
    static constexpr int kFittedRows = 2000;

    // The visible row drawn as current (-1 when none) and whether a cell is drawn as selected.
    int currentRow() const;
    bool isDrawnSelected(const QModelIndex& index) const;
    // Whether a double click on a row does something (a window connected cellDoubleClicked).
    bool actsOnDoubleClick() const;

Q_SIGNALS:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void currentRowChanged(int row);

private:
    ColumnLayout& rule(int position) { return byPosition_[position]; }
    ColumnLayout& rule(const QString& name) { return byName_[name]; }
    void applyLayout();
    struct Measure;
    void measureColumns();
    void measureRow(int row, Measure& m);
    bool fitsValues(int column, const QStringList& names) const;
    void followDataset(int row);
    void followView(const QModelIndex& current);

    DatasetModel* model_;
    std::map<int, ColumnLayout> byPosition_;
    std::map<QString, ColumnLayout> byName_;
    std::map<int, ColumnLayout> resolved_;   // per position of the open dataset
    std::vector<ColumnKind> kinds_;          // per position of the open dataset
    std::vector<int> valueWidths_;           // what the widest value of a number, date or fitted column needs
    std::vector<bool> fitted_;               // per position: a text column fitted to its values
    ColourRule colourRule_;
    bool rowSelect_ = false;
    bool readOnly_ = true;
    bool syncing_ = false;
};

}  // namespace ui
