/*
 * Shows a db::Dataset as a table. DatasetModel mirrors the dataset's loaded rows and field names,
 * GridPainter draws the cells and turns check boxes over, and DataGrid turns column rules into a
 * layout, fits widths and keeps the current row the same in view and dataset. Dataset signals
 * reach the model first; its own signals then make the grid measure and lay out again. The model
 * reads that layout, resolved_, through a pointer. The flag syncing_ keeps the two directions of
 * row following from answering each other. Edits return through writeField.
 */
#include "ui/datagrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "db/dataset.h"
#include "db/error.h"
#include "ui/seams.h"

namespace ui {

namespace {

// Goes by the stored type, not the content: the text "12" is no number here, so a column of such
// texts stays left aligned.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// 15 significant digits, never in exponent form (1e-05 shows as 0.00001, 1e+19 as its digits).
QString plainNumber(double v) {
    // Negative zero also equals 0 and shows as "0"; infinities and NaN skip the digit arithmetic
    // below, which needs a finite logarithm.
    if (v == 0 || !std::isfinite(v)) return v == 0 ? QStringLiteral("0") : QString::number(v);
    // A whole number below 10^15 reads as its digits, as 'g' with 15 digits writes it, without the
    // costly general conversion (most quantities and many prices are whole).
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(static_cast<qint64>(v));
    // Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    QString s = QString::number(v, 'g', 15);
    if (!s.contains(u'e')) return s;
    // The number of decimals that keeps 15 significant digits. For 0.000015 the logarithm's floor
    // is -5, so 19 decimals are written and the zeros trimmed below. For 1e19 it would be -5
    // decimals, raised to 0.
    s = QString::number(v, 'f', std::clamp(14 - int(std::floor(std::log10(std::fabs(v)))), 0, 20));
    // Zeros are trimmed only behind a decimal point; otherwise 1e19 would lose its own zeros and
    // read as 1.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

// "Not 0" is true; text values "0", "" and "false" are false.
bool truthy(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return false;
    if (isNumber(v)) return v.toDouble() != 0.0;
    const QString t = v.toString().trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text that parses is judged by its value, so "0.00" is false just as "0" is.
    if (ok) return d != 0.0;
    return !t.isEmpty() && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// DatasetModel

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(db::Dataset* ds) {
    // Drops this model's connections to the old dataset, which could otherwise still change the
    // counts of the new one.
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds) {
        connect(ds, &db::Dataset::opened, this, &DatasetModel::reset);
        connect(ds, &db::Dataset::closed, this, &DatasetModel::reset);
        connect(ds, &db::Dataset::rowsReset, this, &DatasetModel::reset);
        connect(ds, &QObject::destroyed, this, &DatasetModel::reset);
        connect(ds, &db::Dataset::rowRemoved, this, [this](int row) {
            // A row the model does not show means its count is out of step with the dataset, so it
            // starts over instead of announcing an impossible removal.
            if (row < 0 || row >= rows_) return reset();
            beginRemoveRows({}, row, row);
            // The signal comes after the removal, so the dataset's count is taken as the new one,
            // between the begin and end calls that Qt requires around the change.
            rows_ = ds_->loadedCount();
            endRemoveRows();
        });
        connect(ds, &db::Dataset::rowsAppended, this, [this](int first, int last) {
            // The new block must join on exactly: with 100 rows shown, first has to be 100, and a
            // last of 149 makes 150 rows. A gap, an overlap or an empty range falls back to a full
            // reset.
            if (first != rows_ || last < first) return reset();
            beginInsertRows({}, first, last);
            rows_ = last + 1;
            endInsertRows();
        });
        connect(ds, &db::Dataset::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rows_ && columns_ > 0) Q_EMIT dataChanged(index(row, 0), index(row, columns_ - 1));
        });
    }
    // A dataset that is already open shows at once, without waiting for its next signal.
    reset();
}

// Counts and names are cached here and change only between the begin and end calls, so the view
// never sees them half updated. wasReset follows endResetModel because its listener measures and
// selects by the new counts.
void DatasetModel::reset() {
    beginResetModel();
    const bool open = ds_ && ds_->isOpen();
    rows_ = open ? ds_->loadedCount() : 0;   // a list read in steps announces the rest as it comes
    names_ = open ? ds_->fieldNames() : QStringList{};
    columns_ = int(names_.size());
    endResetModel();
    Q_EMIT wasReset();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

// The pointer leads into the grid's resolved_ map and is good only until applyLayout clears it;
// use it at once and do not keep it.
const ColumnLayout* DatasetModel::layoutOf(int column) const {
    if (!layout_) return nullptr;
    auto it = layout_->find(column);
    return it == layout_->end() ? nullptr : &it->second;
}

QString DatasetModel::displayText(int row, int column) const {
    if (!ds_ || row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    const db::SqlValue::Kind kind = ds_->kind(row, column);
    if (kind == db::SqlValue::Null) return {};
    const ColumnLayout* l = layoutOf(column);
    // Text shows as it is stored, shared with the dataset: no copy for the cells a screen paints.
    if (kind == db::SqlValue::Text && !(l && l->decimals)) return ds_->text(row, column);
    const QVariant v = ds_->value(row, column);
    // A decimals rule also formats text that parses: "3.5" with two decimals shows as 3.50. Text
    // that does not parse falls through and shows unchanged.
    if (l && l->decimals) {
        bool ok = isNumber(v);
        const double d = ok ? v.toDouble() : v.toString().toDouble(&ok);
        if (ok) return QString::number(d, 'f', *l->decimals);
    }
    // Floating values avoid exponent form through plainNumber; integers need no such care.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return plainNumber(v.toDouble());
    return v.toString();
}

bool DatasetModel::isChecked(int row, int column) const {
    if (!ds_ || row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
    return truthy(ds_->value(row, column));
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_) return {};
    const ColumnLayout* l = layoutOf(index.column());
    const bool check = l && l->check;
    switch (role) {
    case Qt::DisplayRole:
        // A check column yields no text, so its stored 0 or 1 is not written beside the box.
        return check ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::EditRole:
        return ds_->value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!check) return {};
        return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Decided cell by cell here. The grid's painter puts the column's alignment in its place,
        // so an empty cell does not differ from its neighbours there.
        if (isNumber(ds_->value(index.row(), index.column())))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ColumnLayout* l = layoutOf(index.column());
    // A check column never becomes text-editable. Its box follows checkEditable alone, so it can
    // be ticked in a grid that is otherwise read-only.
    if (l && l->check) {
        if (l->checkEditable) f |= Qt::ItemIsUserCheckable;
    } else if (editable_) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DatasetModel::writeField(int row, int column, const QVariant& value) {
    if (!ds_ || row < 0 || row >= rows_) return false;
    try {
        // setField takes no row and works on the current one, so the row is made current before
        // the edit begins.
        ds_->setCurrentRow(row);
        ds_->edit();
        ds_->setField(column, value);
        ds_->post();
    } catch (const db::Error& e) {
        try {
            // Gives up the pending edit after a failure. An error from the cancel itself is
            // swallowed, so the operator sees the one that caused it.
            ds_->cancel();
        } catch (const db::Error&) {
        }
        ui::error(e.text());
        return false;
    }
    return true;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const Qt::ItemFlags f = flags(index);
    if (role == Qt::CheckStateRole && (f & Qt::ItemIsUserCheckable)) {
        const bool on = value.toInt() == Qt::Checked;
        // Already in the wanted state counts as success and spares the database a write.
        if (on == isChecked(index.row(), index.column())) return true;
        return writeField(index.row(), index.column(), on ? 1 : 0);
    }
    if (role == Qt::EditRole && (f & Qt::ItemIsEditable)) return writeField(index.row(), index.column(), value);
    return false;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row labels count from 1.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole || section < 0 || section >= columns_) return {};
    const ColumnLayout* l = layoutOf(section);
    return l && l->title ? *l->title : names_.at(section);
}

// ---------------------------------------------------------------------------------------------------
// GridPainter

namespace {

// Asks the grid for the column's alignment, so both paint paths agree; under another kind of view,
// cells are left aligned.
Qt::Alignment alignmentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (auto* grid = qobject_cast<const DataGrid*>(option.widget)) return grid->columnAlignment(index.column());
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void GridPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    auto* grid = qobject_cast<const DataGrid*>(option.widget);
    // In a DataGrid the current cell decides, not Qt's selected state, so the highlight cannot
    // drift from the current row.
    const bool selected = grid ? grid->isDrawnSelected(index) : bool(option.state & QStyle::State_Selected);
    if (selected)
        PaintSelectedCell(painter, option, index);
    else
        PaintGridLines(painter, option, index);
}

void GridPainter::PaintSelectedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, kSelectedFill);
    painter->setClipRect(option.rect);
    // Only check columns return a valid check state, which is how they are told from text cells
    // here.
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionViewItem box(option);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
        // Two pixels from the left and centred in height: in a cell 24 high starting at 0 the
        // centre is 11, so a box of 16 starts at 3.
        box.rect = QRect(option.rect.left() + 2, option.rect.center().y() - size / 2, size, size);
        // Both flags are cleared first, as the copied state may carry either one.
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) |
                    (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
    } else {
        painter->setFont(option.font);
        painter->setPen(kSelectedText);
        // The same place as the column's other cells: numbers on the right, text on the left.
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), alignmentOf(option, index) | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

void GridPainter::PaintGridLines(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    // Fills in the text, font and check state from the model. It has to come before the overrides
    // below, which it would otherwise undo.
    initStyleOption(&opt, index);
    opt.displayAlignment = alignmentOf(option, index);
    // Without these flags the style draws no highlight or focus frame of its own on a cell the
    // grid does not count as selected.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (auto* grid = qobject_cast<const DataGrid*>(option.widget)) {
        const CellColours c = grid->coloursFor(index.row(), index.column());
        // An invalid colour means no wish, and the style's own stays.
        if (c.background.isValid()) opt.backgroundBrush = c.background;
        if (c.text.isValid()) opt.palette.setColor(QPalette::Text, c.text);
    }
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);

    // Drawn after the item so its background cannot cover them. Right and bottom edges are enough,
    // because the neighbours above and to the left supply the other two.
    painter->save();
    painter->setPen(kGridLine);
    const QRect& r = option.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

bool GridPainter::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A click anywhere in a check cell, or Space on it, turns the box over.
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        toggle = m->button() == Qt::LeftButton && option.rect.contains(m->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Taken without toggling, since the box turns on the button's release; passing it on could
        // start other handling.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggle) return false;
    // The new state is the opposite of what the model reports now, and setData writes it to the
    // dataset. If the write fails the box keeps its old state, because painting asks the model
    // again.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// DataGrid

// One measuring pass: the font's metrics and the painter's margins taken once, and each distinct text
// measured once (a column of amounts or dates repeats its values; shaping a text is what costs). The
// advances outlive the pass while the font and resolution stay, since a list's reopenings measure the same
// texts again; the cache is bounded.
struct DataGrid::Measure {
    explicit Measure(const DataGrid& g)
        : metrics(g.fontMetrics()),
          margins(2 * g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 10),
          known(advancesFor(g)) {}
    // The text, the painter's margins and the grid line.
    int width(const QString& text) {
        auto it = known.constFind(text);
        // A text not seen before is shaped once and remembered for later passes.
        if (it == known.cend()) it = known.insert(text, metrics.horizontalAdvance(text));
        return *it + margins;
    }
    static QHash<QString, int>& advancesFor(const DataGrid& g) {
        struct Cache {
            QFont font;
            int dpi = 0;
            QHash<QString, int> advances;
        };
        // never destroyed: a font must not outlive the application's font database at exit
        static Cache* const cache = new Cache;
        // Widths hold for one font and resolution only, so a change of either empties the cache.
        // The size is tested when a pass starts, so a single pass may run past 50000 entries.
        if (!(g.font() == cache->font) || g.logicalDpiX() != cache->dpi || cache->advances.size() > 50000) {
            cache->advances.clear();
            cache->font = g.font();
            cache->dpi = g.logicalDpiX();
        }
        return cache->advances;
    }
    QFontMetrics metrics;
    int margins;
    // A reference into the cache shared by all grids, so grids with different fonts empty it for
    // each other when they measure in turn.
    QHash<QString, int>& known;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)) {
    // The model keeps this pointer, so applyLayout refills the same map and has no need to hand
    // over a new one.
    model_->setLayout(&resolved_);
    setModel(model_);
    setItemDelegate(new GridPainter(this));
    setShowGrid(false);   // the painter draws the lines
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);

    // While the model resets, the view may lose its current cell; the flag keeps that from moving
    // the dataset's row.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { syncing_ = true; });
    connect(model_, &DatasetModel::wasReset, this, [this] {
        // The order matters: followDataset returns at once while the flag is set, and applyLayout
        // needs the widths measured just before it.
        syncing_ = false;
        measureColumns();
        applyLayout();
        followDataset(model_->dataset() ? model_->dataset()->currentRow() : -1);
    });
    // Rows read in steps: columns are fitted to the first rows as they would be had all come at once.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        // Widths come from the first kFittedRows rows, so a later block cannot change them.
        if (first >= kFittedRows) return;
        measureColumns();
        applyLayout();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        Measure m(*this);
        // Only the changed rows are measured, and measureRow can only raise a width. A column does
        // not narrow after an edit until the next full measuring.
        for (int row = from.row(); row <= to.row() && row < kFittedRows; ++row) measureRow(row, m);
        applyLayout();
    });
    // Connected after setModel, which gives the view a new selection model; an earlier connection
    // would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { followView(current); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellDoubleClicked(i.row(), i.column()); });
}

void DataGrid::setDataset(db::Dataset* ds) {
    // Ends the grid's own link to the old dataset; the model drops its links itself in setDataset.
    if (auto* old = model_->dataset()) disconnect(old, nullptr, this, nullptr);
    model_->setDataset(ds);
    if (ds) connect(ds, &db::Dataset::currentChanged, this, [this](int row) { followDataset(row); });
}

// True when something is connected to cellDoubleClicked, so callers can learn whether a double
// click does anything.
bool DataGrid::actsOnDoubleClick() const {
    return isSignalConnected(QMetaMethod::fromSignal(&DataGrid::cellDoubleClicked));
}

db::Dataset* DataGrid::dataset() const {
    return model_->dataset();
}

void DataGrid::setRowSelect(bool wholeRows) {
    rowSelect_ = wholeRows;
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    followDataset(currentRow());
    // The highlight depends on rowSelect_, so the cells must be repainted even though the current
    // one stays.
    viewport()->update();
}

void DataGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Model flags and view triggers have to change together, since an editor opens only where both
    // allow it.
    model_->setEditable(!readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setTitlesCentred(bool centred) {
    horizontalHeader()->setDefaultAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
}

void DataGrid::setColumnHidden(int position, bool hidden) {
    // This setter and those below record a rule and lay out again, rather than change the view
    // alone. The rule therefore survives a reset and may be given before the dataset is open; a
    // name that matches no field simply waits.
    rule(position).hidden = hidden;
    applyLayout();
}
void DataGrid::setColumnHidden(const QString& name, bool hidden) {
    rule(name).hidden = hidden;
    applyLayout();
}
void DataGrid::setColumnWidth(int position, int width) {
    rule(position).width = width;
    applyLayout();
}
void DataGrid::setColumnWidth(const QString& name, int width) {
    rule(name).width = width;
    applyLayout();
}
void DataGrid::setColumnTitle(int position, const QString& title) {
    rule(position).title = title;
    applyLayout();
}
void DataGrid::setColumnTitle(const QString& name, const QString& title) {
    rule(name).title = title;
    applyLayout();
}
void DataGrid::setColumnDecimals(int position, int decimals) {
    rule(position).decimals = decimals;
    applyLayout();
}
void DataGrid::setColumnDecimals(const QString& name, int decimals) {
    rule(name).decimals = decimals;
    applyLayout();
}
void DataGrid::setCheckColumn(int position, bool editable) {
    rule(position).check = true;
    // Kept beside check because the merge takes checkEditable only from a rule that sets check.
    rule(position).checkEditable = editable;
    applyLayout();
}
void DataGrid::setCheckColumn(const QString& name, bool editable) {
    rule(name).check = true;
    rule(name).checkEditable = editable;
    applyLayout();
}

void DataGrid::setColumnFitsValues(const QString& name) {
    rule(name).fitValues = true;
    // fitted_ is filled while measuring, so the new flag has no effect on widths until the columns
    // are measured again.
    measureColumns();
    applyLayout();
}

void DataGrid::clearColumnLayout() {
    byPosition_.clear();
    byName_.clear();
    resolved_.clear();
    // The view stores hidden columns itself, so forgetting the rules would not bring them back.
    // Widths already set stay as they are.
    for (int c = 0; c < model_->columnCount(); ++c) QTableView::setColumnHidden(c, false);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int DataGrid::columnPosition(const QString& name) const {
    db::Dataset* ds = model_->dataset();
    // A closed dataset gives -1, which the two callers below turn into "not hidden" and a width of
    // 0.
    return ds && ds->isOpen() ? ds->fieldIndex(name) : -1;
}

bool DataGrid::isColumnHidden(const QString& name) const {
    const int c = columnPosition(name);
    return c >= 0 && QTableView::isColumnHidden(c);
}

int DataGrid::columnWidth(const QString& name) const {
    const int c = columnPosition(name);
    return c >= 0 ? QTableView::columnWidth(c) : 0;
}

void DataGrid::applyLayout() {
    // Position rules first, then name rules over them.
    resolved_.clear();
    const int columns = model_->columnCount();
    const QStringList names = model_->dataset() && model_->dataset()->isOpen() ? model_->dataset()->fieldNames()
                                                                                : QStringList{};
    // Copies only what a rule sets, so rules add up: a width by position and a title by name both
    // hold, and where both give a width, the name's wins. A name rule with hidden set to false
    // also brings back a column hidden by position.
    auto merge = [](ColumnLayout& into, const ColumnLayout& from) {
        if (from.hidden) into.hidden = from.hidden;
        if (from.width) into.width = from.width;
        if (from.title) into.title = from.title;
        if (from.decimals) into.decimals = from.decimals;
        if (from.check) {
            into.check = true;
            into.checkEditable = from.checkEditable;
        }
    };
    for (const auto& [pos, l] : byPosition_)
        if (pos >= 0 && pos < columns) merge(resolved_[pos], l);
    for (const auto& [name, l] : byName_) {
        const int pos = int(names.indexOf(name));
        if (pos >= 0 && pos < columns) merge(resolved_[pos], l);
    }
    for (int c = 0; c < columns; ++c) {
        auto it = resolved_.find(c);
        const bool hidden = it != resolved_.end() && it->second.hidden.value_or(false);
        // Set for each column, not just the hidden ones, so a column whose rule has gone shows
        // again.
        QTableView::setColumnHidden(c, hidden);
        // -1 stands for no width rule. With a rule of 80 and a widest value of 120, the column
        // becomes 120. Without a rule, a column now at 150 stays so, because 120 would not widen
        // it.
        int width = it != resolved_.end() && it->second.width ? *it->second.width : -1;
        // A number or a date is never cut: its column grows to the widest value's width.
        if (c < int(valueWidths_.size()) && valueWidths_[size_t(c)] > (width >= 0 ? width : QTableView::columnWidth(c)))
            width = valueWidths_[size_t(c)];
        // Equal widths are skipped to spare the header a needless resize.
        if (width >= 0 && width != QTableView::columnWidth(c)) QTableView::setColumnWidth(c, width);
    }
    // Titles are read from resolved_, and the header asks for them again only when told. Without
    // columns the range would run from 0 to -1.
    if (columns > 0) Q_EMIT model_->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    viewport()->update();
}

namespace {

bool isDateText(const QVariant& v) {
    if (v.typeId() != QMetaType::QString) return false;
    // Matches the shape only: 2024-01-31, alone or with 08:30 or 08:30:15 behind it. Whether the
    // day exists is not checked. The pattern is compiled once, on first use.
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    return date.match(v.toString()).hasMatch();
}

}  // namespace

DataGrid::ColumnKind DataGrid::columnKind(int column) const {
    // A column not yet measured counts as text.
    return column >= 0 && column < int(kinds_.size()) ? kinds_[size_t(column)] : ColumnKind::Text;
}

Qt::Alignment DataGrid::columnAlignment(int column) const {
    return (columnKind(column) == ColumnKind::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void DataGrid::measureColumns() {
    db::Dataset* ds = model_->dataset();
    const int columns = model_->columnCount();
    const int rows = std::min(model_->rowCount(), kFittedRows);
    // Cleared before the early return, so a closed dataset leaves no widths or kinds behind from
    // the last one.
    kinds_.assign(size_t(columns), ColumnKind::Text);
    valueWidths_.assign(size_t(columns), 0);
    fitted_.assign(size_t(columns), false);
    if (!ds || !ds->isOpen()) return;
    const QStringList names = ds->fieldNames();
    // Must be ready before measureRow, which consults it to decide on text columns.
    for (int c = 0; c < columns; ++c) fitted_[size_t(c)] = fitsValues(c, names);
    // A column's kind is that of its first value: a column holds one type.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const QVariant v = ds->value(r, c);
            // Nulls say nothing about the type, so the search goes on to the next row. A column
            // with nulls in all the fitted rows stays Text.
            if (v.isNull() || !v.isValid()) continue;
            kinds_[size_t(c)] = isNumber(v) ? ColumnKind::Number : isDateText(v) ? ColumnKind::Date : ColumnKind::Text;
            break;
        }
    Measure m(*this);
    for (int r = 0; r < rows; ++r) measureRow(r, m);
}

void DataGrid::measureRow(int row, Measure& m) {
    for (int c = 0; c < int(kinds_.size()); ++c) {
        // Ordinary text is left out: its width stays 0, so applyLayout never widens the column for
        // it and long names may be cut.
        if (kinds_[size_t(c)] == ColumnKind::Text && !fitted_[size_t(c)]) continue;
        // Measures the text as it is shown, decimals rule included, not the raw value.
        const int w = m.width(model_->displayText(row, c));
        if (w > valueWidths_[size_t(c)]) valueWidths_[size_t(c)] = w;
    }
}

// A rule by position, the field name's ending or a rule by name is each enough. The bounds test
// stands before the first use of names, as the position lookup needs none.
bool DataGrid::fitsValues(int column, const QStringList& names) const {
    const auto p = byPosition_.find(column);
    if (p != byPosition_.end() && p->second.fitValues) return true;
    if (column >= int(names.size())) return false;
    if (holdsCode(names[column])) return true;
    const auto n = byName_.find(names[column]);
    return n != byName_.end() && n->second.fitValues;
}

// Goes by the ending, so a field such as 进货单号 qualifies without being listed.
bool DataGrid::holdsDocumentNumber(const QString& name) {
    // Every list names its document numbers so; a cut number cannot be told from its neighbours.
    return name.endsWith(QStringLiteral("单号")) || name.endsWith(QStringLiteral("单据号")) ||
           name.endsWith(QStringLiteral("单据编号"));
}

bool DataGrid::holdsCode(const QString& name) {
    // Product codes are barcodes of 13 digits and more; a cut code reads as another.
    return holdsDocumentNumber(name) || name.endsWith(QStringLiteral("编号")) || name.endsWith(QStringLiteral("条码"));
}

void DataGrid::setColourRule(ColourRule rule) {
    colourRule_ = std::move(rule);
    viewport()->update();
}

CellColours DataGrid::coloursFor(int row, int column) const {
    db::Dataset* ds = model_->dataset();
    // An empty result leaves the style's colours in place. The rule runs whenever an unselected
    // cell is painted, so it should be quick.
    if (!colourRule_ || !ds || row < 0 || row >= model_->rowCount()) return {};
    return colourRule_(*ds, row, column);
}

int DataGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Derived from the current cell rather than from the selection model: the whole row when
// rowSelect_ is set, otherwise that one cell.
bool DataGrid::isDrawnSelected(const QModelIndex& index) const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() && index.isValid() && index.row() == cur.row() &&
           (rowSelect_ || index.column() == cur.column());
}

void DataGrid::followDataset(int row) {
    // The change began in this grid or a reset is under way; following it now would echo.
    if (syncing_) return;
    if (row < 0 || row >= model_->rowCount()) {
        // A row outside the model, such as -1 for an empty list, leaves no current cell. The flag
        // keeps the clearing from being reported as a move.
        if (currentIndex().isValid()) {
            syncing_ = true;
            selectionModel()->clear();
            syncing_ = false;
        }
        return;
    }
    // Keeps the operator's column when the dataset moves, stepping right past hidden ones. If none
    // is visible from there on, column 0 is taken.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const int columns = model_->columnCount();
    while (column < columns && QTableView::isColumnHidden(column)) ++column;
    if (column >= columns) column = 0;
    const QModelIndex target = model_->index(row, column);
    if (target != currentIndex()) {
        syncing_ = true;
        selectionModel()->setCurrentIndex(
            target, QItemSelectionModel::ClearAndSelect |
                        (rowSelect_ ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        syncing_ = false;
        // followView only repainted during the guarded call above, so it runs again to announce
        // the row. The dataset normally stands on that row already and is not moved.
        followView(target);
    }
    // Also done when the cell did not change, so a row scrolled out of sight comes back.
    scrollTo(target);
}

void DataGrid::followView(const QModelIndex& current) {
    const int row = current.isValid() ? current.row() : -1;
    // Comes before the early return because the highlight can span a row, while a change of the
    // current cell need not repaint all of it.
    viewport()->update();
    if (syncing_ || row < 0) return;
    db::Dataset* ds = model_->dataset();
    // Moves the dataset only when it stands elsewhere; the flag then stops its currentChanged
    // signal from coming back through followDataset.
    if (ds && ds->isOpen() && ds->currentRow() != row) {
        syncing_ = true;
        ds->setCurrentRow(row);
        syncing_ = false;
    }
    // Sent for a move within the same row too, so listeners may get the same row twice running.
    Q_EMIT currentRowChanged(row);
}

}  // namespace ui
