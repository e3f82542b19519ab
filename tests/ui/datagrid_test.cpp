/*
 * Tests the grid widget that shows a dataset, against small real tables in a temporary database.
 * The dataset and the grid share the current row: tests move or change one side and check the
 * other, down to the stored value. Painting is checked by sampling pixels at places clear of text,
 * and column widths by comparing them with font metrics. Two fixtures are used: one with five
 * products for behaviour, one with documents for alignment, number format and width. Record
 * numbers count from 1, grid rows from 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>

#include "db/dataset.h"
#include "harness/scriptedui.h"
#include "harness/tempdb.h"
#include "ui/datagrid.h"

namespace {

// The numbers follow the order of insertion, so A001 to A005 sit at rows 0 to 4. Three names
// contain 茶 for the filter tests, two products are disabled, and the prices mix whole and
// fractional values.
const QString kSchema = QStringLiteral(
    "create table [商品信息] ([编号] integer primary key, [商品编号] text collate nocase, [商品名称] text collate nocase,"
    " [单价] real default 0, [禁用] integer default 0);"
    "insert into [商品信息] ([商品编号], [商品名称], [单价], [禁用]) values"
    " ('A001', '红茶', 10, 0), ('A002', '绿茶', 20.5, 1), ('A003', '咖啡', 30, 0), ('A004', '可乐', 5, 0),"
    " ('A005', '花茶', 12.25, 1);");

// The fixed order matters, because the tests address rows by position.
const QString kAll = QStringLiteral("select * from [商品信息] order by [编号]");

// Opens the dataset before binding it, so each test starts on a filled grid with the first row
// current. The grid is not shown; tests that click call show() themselves.
class DataGridTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kSchema; }

    void SetUp() override {
        TempDbTest::SetUp();
        ds = std::make_unique<db::Dataset>(&conn(), kAll);
        ds->open();
        grid = std::make_unique<ui::DataGrid>();
        grid->resize(800, 300);
        grid->setDataset(ds.get());
    }
    void TearDown() override {
        // Taken down in reverse order of dependence: the grid refers to the dataset, and the
        // dataset to the connection that the base class closes last.
        grid.reset();
        ds.reset();
        TempDbTest::TearDown();
    }

    QModelIndex at(int row, int column) const { return grid->model()->index(row, column); }

    void click(int row, int column, bool doubleClick = false) {
        // The point is the centre of the cell as laid out now, so the cell has to lie inside the
        // visible part of the grid.
        const QPoint p = grid->visualRect(at(row, column)).center();
        QWidget* vp = grid->viewport();
        auto send = [&](QEvent::Type t) {
            // Needs both the viewport's own and the global position. sendEvent delivers at once,
            // so the effects can be checked as soon as click returns.
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        // A double click arrives in Qt as press, release, double-click, release, and the same
        // sequence is sent here.
        if (doubleClick) {
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
    }

    // Grabbing renders the viewport on the spot, also for a grid that is not on screen.
    QImage paint() { return grid->viewport()->grab().toImage(); }

    std::unique_ptr<db::Dataset> ds;
    std::unique_ptr<ui::DataGrid> grid;
};

TEST_F(DataGridTest, ShowsEveryRowAndColumnOfTheDataset) {
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->columnCount(), 5);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("商品名称"));
    EXPECT_EQ(at(1, 2).data().toString(), QStringLiteral("绿茶"));
    // Without a rule for decimals a number shows just the digits it needs: 20.5, and 10 rather
    // than 10.0.
    EXPECT_EQ(at(1, 3).data().toString(), QStringLiteral("20.5"));
    EXPECT_EQ(at(0, 3).data().toString(), QStringLiteral("10"));
    // Masked to the horizontal part, since the alignment value may carry a vertical flag as well.
    EXPECT_EQ(at(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);   // read-only by default
    EXPECT_FALSE(at(0, 2).flags() & Qt::ItemIsEditable);
}

TEST_F(DataGridTest, CurrentRowIsSharedBothWays) {
    EXPECT_EQ(grid->currentRow(), 0);   // opening moves to the first row
    // Record 3 is row 2, since the two counts start at 1 and 0.
    ds->setRecNo(3);
    EXPECT_EQ(grid->currentRow(), 2);
    ds->last();
    EXPECT_EQ(grid->currentRow(), 4);

    std::vector<int> seen;
    // Connected after the first moves, so only the click and first() are recorded. Exactly two
    // entries means a move is announced once, whichever side it came from.
    QObject::connect(grid.get(), &ui::DataGrid::currentRowChanged, [&](int r) { seen.push_back(r); });
    grid->show();
    click(1, 2);
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->fieldText(QStringLiteral("商品编号")), QStringLiteral("A002"));
    ds->first();
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(DataGridTest, FollowsFilterAndReopen) {
    ds->setFilter(db::contains(QStringLiteral("商品名称"), QStringLiteral("茶")));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // With the filter on, rows are counted among the visible ones: A001, A002 and A005 become rows
    // 0 to 2.
    EXPECT_EQ(at(2, 1).data().toString(), QStringLiteral("A005"));
    ds->setRecNo(2);
    EXPECT_EQ(grid->currentRow(), 1);

    ds->close();
    // A closed dataset has neither rows nor a current one, and -1 stands for none.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->currentRow(), -1);
    paint();   // a closed dataset paints an empty grid

    ds->clearFilter();
    ds->open();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->currentRow(), 0);
}

// A list read in steps: each block joins the grid at the end, the current row and its selection stay,
// and the columns end as wide as a read at open makes them.
TEST_F(DataGridTest, RowsReadInStepsJoinAtTheEndKeepingTheCurrentRow) {
    for (int i = 0; i < 60; ++i)
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[单价]) values(:c,'茶',:p)",
                    {{"c", QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))}, {"p", i == 50 ? 123456789.5 : 1}});
    // The reference for the widths: the same rows read in one go by a second dataset and grid.
    ui::DataGrid eagerGrid;
    eagerGrid.resize(800, 300);
    db::Dataset eager(&conn(), kAll);
    eager.open();
    eagerGrid.setDataset(&eager);

    grid->setRowSelect(true);
    ds->close();
    // The first eight rows are there when open returns; the other 57 of the 65 follow from the
    // event loop.
    ds->setIncremental(8, 5);
    ds->open();
    ASSERT_TRUE(ds->isReading());
    EXPECT_EQ(grid->model()->rowCount(), 8);
    // Set after the first block, so that each later block could disturb it.
    ds->setRecNo(3);
    // A model reset would make the view drop its selection and current index, so blocks have to
    // arrive as inserted rows.
    int resets = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    while (ds->isReading()) QCoreApplication::processEvents();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(grid->model()->rowCount(), 65);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(at(64, 1).data().toString(), QStringLiteral("B059"));
    // The wide price belongs to B050 at row 55, well past the first block. A width measured only
    // at open would be too small.
    EXPECT_EQ(grid->columnWidth(3), eagerGrid.columnWidth(3));   // the wide price arrived in a later step
}

TEST_F(DataGridTest, ARowRemovedFromTheDatasetLeavesTheGridAndTheNextRowBecomesCurrent) {
    ds->setFilter(db::contains(QStringLiteral("商品名称"), QStringLiteral("茶")));
    // Record 2 counts within the filter, which makes it A002.
    ds->setRecNo(2);
    ASSERT_EQ(at(1, 1).data().toString(), QStringLiteral("A002"));
    ds->remove();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(at(1, 1).data().toString(), QStringLiteral("A005"));
    // The row number stays 1 while the record under it changes to A005, so code that holds on to a
    // row number must read the record again after a removal.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(ds->fieldText(QStringLiteral("商品编号")), QStringLiteral("A005"));
    ds->remove();   // the last row: the one before it becomes current
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    ds->remove();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->currentRow(), -1);
    paint();
    ds->clearFilter();
    // The three 茶 rows are gone from the table, so clearing the filter brings back only 咖啡 and 可乐.
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(DataGridTest, ClickAndDoubleClickSignalsCarryTheCell) {
    grid->show();
    std::vector<std::pair<int, int>> clicks, doubles;
    QObject::connect(grid.get(), &ui::DataGrid::cellClicked, [&](int r, int c) { clicks.push_back({r, c}); });
    QObject::connect(grid.get(), &ui::DataGrid::cellDoubleClicked, [&](int r, int c) { doubles.push_back({r, c}); });
    click(3, 1, true);
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{3, 1}}));
    // Only the first click is compared, because a double click may report further clicks on the
    // same cell.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front(), (std::pair<int, int>{3, 1}));
}

TEST_F(DataGridTest, LayoutByNameAndPositionSurvivesReopen) {
    grid->setTitlesCentred(true);
    // Rules are set both by position and by name on purpose; the two behave differently once the
    // columns are reordered below.
    grid->setColumnHidden(0);
    grid->setColumnHidden(QStringLiteral("禁用"));
    grid->setColumnWidth(QStringLiteral("商品名称"), 120);
    grid->setColumnWidth(1, 80);
    grid->setColumnTitle(QStringLiteral("单价"), QStringLiteral("预设进价"));
    grid->setColumnDecimals(QStringLiteral("单价"), 2);

    // Run after setting, after a reopen and after a refresh, with the step's name in each failure
    // message. The layout must be applied again each time the columns are rebuilt.
    auto check = [&](const char* when) {
        EXPECT_TRUE(grid->isColumnHidden(0)) << when;
        EXPECT_TRUE(grid->isColumnHidden(QStringLiteral("禁用"))) << when;
        EXPECT_FALSE(grid->isColumnHidden(QStringLiteral("商品名称"))) << when;
        EXPECT_EQ(grid->columnWidth(QStringLiteral("商品名称")), 120) << when;
        // Set through position 1, read through the name that stands there now.
        EXPECT_EQ(grid->columnWidth(QStringLiteral("商品编号")), 80) << when;
        const int price = grid->columnPosition(QStringLiteral("单价"));
        EXPECT_EQ(grid->model()->headerData(price, Qt::Horizontal).toString(), QStringLiteral("预设进价")) << when;
        EXPECT_EQ(at(0, price).data().toString(), QStringLiteral("10.00")) << when;
        EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignCenter) << when;
    };
    check("set");
    ds->close();
    ds->open();
    check("reopened");
    ds->refresh();
    check("refreshed");

    // A name rule follows its column to a new position; a position rule stays at its position.
    ds->close();
    // 单价 moves from position 3 to 1, and 商品编号 from 1 to 2.
    ds->setSql(QStringLiteral("select [编号], [单价], [商品编号], [商品名称], [禁用] from [商品信息]"));
    ds->open();
    EXPECT_EQ(grid->columnPosition(QStringLiteral("单价")), 1);
    // The width of 80 was given to the position, so 单价 now takes it over, while its two decimals
    // came along by name.
    EXPECT_EQ(grid->columnWidth(1), 80);   // position 1 keeps its width
    EXPECT_EQ(at(0, 1).data().toString(), QStringLiteral("10.00"));
    EXPECT_EQ(grid->columnWidth(QStringLiteral("商品名称")), 120);
    EXPECT_TRUE(grid->isColumnHidden(QStringLiteral("禁用")));

    grid->clearColumnLayout();
    EXPECT_FALSE(grid->isColumnHidden(0));
    // The rule for decimals goes with the layout, so 10.00 reads 10 again.
    EXPECT_EQ(at(0, 1).data().toString(), QStringLiteral("10"));
}

// Painting: the cell drawn as selected is green with red text; others get orange lines on their bottom
// and right edges.
bool nearRed(QColor c) {
    // A range rather than one exact red, because smoothing blends the edges of the glyphs with the
    // fill behind them.
    return c.red() > 200 && c.green() < 130 && c.blue() < 130;
}

TEST_F(DataGridTest, PaintsSelectedCellAndGridLines) {
    // Five columns of 150 take 750 of the 800 pixels, so the cells sampled below are in view.
    for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, 150);
    grid->show();
    ds->setRecNo(2);
    grid->setCurrentIndex(at(1, 2));
    QImage img = paint();

    const QRect sel = grid->visualRect(at(1, 2));
    // Sampled near the bottom right corner, away from the text at the left, so that the pixel
    // shows the fill.
    EXPECT_EQ(img.pixelColor(sel.right() - 3, sel.bottom() - 1), ui::GridPainter::kSelectedFill);
    EXPECT_EQ(img.pixelColor(sel.right(), sel.bottom()), ui::GridPainter::kSelectedFill);   // no line on it
    int red = 0;
    // Searching the first 40 pixels is enough, since the text of this column starts at the left.
    for (int x = sel.left(); x < sel.left() + 40; ++x)
        for (int y = sel.top(); y <= sel.bottom(); ++y) red += nearRed(img.pixelColor(x, y));
    EXPECT_GT(red, 0) << "the selected cell's text is red";

    const QRect other = grid->visualRect(at(1, 3));   // same row, cell mode: not selected
    EXPECT_EQ(img.pixelColor(other.center().x(), other.bottom()), ui::GridPainter::kGridLine);
    EXPECT_EQ(img.pixelColor(other.right(), other.center().y()), ui::GridPainter::kGridLine);
    // Two pixels below the top edge, clear of the line at the bottom and of the text in the
    // middle.
    EXPECT_NE(img.pixelColor(other.center().x(), other.top() + 2), ui::GridPainter::kSelectedFill);

    // From here the whole row counts as selected, so each of its five cells must have the fill.
    grid->setRowSelect(true);
    img = paint();
    for (int c = 0; c < 5; ++c) {
        const QRect r = grid->visualRect(at(1, c));
        EXPECT_EQ(img.pixelColor(r.right() - 3, r.bottom() - 1), ui::GridPainter::kSelectedFill) << c;
    }
    const QRect below = grid->visualRect(at(2, 0));
    EXPECT_EQ(img.pixelColor(below.center().x(), below.bottom()), ui::GridPainter::kGridLine);
}

TEST_F(DataGridTest, ColourRuleColoursRowsThatAreNotSelected) {
    for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, 150);
    grid->setRowSelect(true);
    const QColor yellow(255, 255, 0);
    // The rule gets the dataset, the row and the column, and leaves the background unset for rows
    // it does not colour; those keep their usual look.
    grid->setColourRule([yellow](const db::Dataset& d, int row, int) {
        ui::CellColours c;
        if (d.value(row, d.fieldIndex(QStringLiteral("禁用"))).toInt() != 0) c.background = yellow;
        return c;
    });
    grid->show();
    ds->first();
    const QImage img = paint();
    auto inside = [&](int row) {
        const QRect r = grid->visualRect(at(row, 2));
        return img.pixelColor(r.right() - 3, r.top() + 2);
    };
    EXPECT_EQ(inside(1), yellow);                          // disabled
    EXPECT_NE(inside(2), yellow);                          // not disabled
    EXPECT_EQ(inside(0), ui::GridPainter::kSelectedFill);  // the current row stays green
    // Row 1 is disabled and now current, so both colours apply to it; the selection wins over the
    // rule.
    ds->setRecNo(2);
    EXPECT_EQ(paint().pixelColor(grid->visualRect(at(1, 2)).right() - 3, grid->visualRect(at(1, 2)).top() + 2),
              ui::GridPainter::kSelectedFill);
}

TEST_F(DataGridTest, EditableCheckColumnWritesThroughTheDataset) {
    grid->setCheckColumn(QStringLiteral("禁用"), true);
    grid->show();
    const int col = grid->columnPosition(QStringLiteral("禁用"));
    EXPECT_EQ(at(1, col).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(at(0, col).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The cell has a check state but no text, so the stored 0 or 1 is not drawn beside the box.
    EXPECT_TRUE(at(0, col).data(Qt::DisplayRole).toString().isEmpty());

    // A single click both moves to the row and turns the value over, and the table holds it at
    // once.
    click(2, col);
    EXPECT_EQ(at(2, col).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(conn().scalar(QStringLiteral("select [禁用] from [商品信息] where [商品编号]='A003'")).toInt(), 1);
    EXPECT_EQ(ds->currentRow(), 2);
    click(2, col);
    EXPECT_EQ(conn().scalar(QStringLiteral("select [禁用] from [商品信息] where [商品编号]='A003'")).toInt(), 0);
    // Back in browse state, so the click posted its change and left no edit pending.
    EXPECT_EQ(ds->state(), db::Dataset::State::Browse);
}

TEST_F(DataGridTest, CheckColumnIsReadOnlyUnlessAsked) {
    // Without the second argument the column only displays its state, so the click below must
    // change neither the cell nor the table.
    grid->setCheckColumn(QStringLiteral("禁用"));
    grid->show();
    const int col = grid->columnPosition(QStringLiteral("禁用"));
    click(0, col);
    EXPECT_EQ(at(0, col).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(conn().scalar(QStringLiteral("select [禁用] from [商品信息] where [商品编号]='A001'")).toInt(), 0);
}

TEST_F(DataGridTest, WriteRefusedByTheEngineIsToldAndNothingChanges) {
    // A dataset over a computed column cannot be written back.
    ds->close();
    // Each code occurs once, so the count is 1 and its box starts checked.
    ds->setSql(QStringLiteral("select [商品编号], count(*) as [数] from [商品信息] group by [商品编号]"));
    ds->open();
    grid->setCheckColumn(QStringLiteral("数"), true);
    grid->show();
    ScriptedUi script;
    // Queued before the click, since the refusal is told while the click is being handled.
    script.expectMessageContaining(QString()).icon(ui::Icon::Error);
    click(0, 1);
    // The click tried to clear the box; after the refusal the cell shows the stored value again,
    // and the edit begun for it has been dropped.
    EXPECT_EQ(at(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(ds->state(), db::Dataset::State::Browse);
}

TEST_F(DataGridTest, EditingWhenAllowedWritesTheTypedValue) {
    grid->setReadOnly(false);
    const QModelIndex name = at(3, 2);
    ASSERT_TRUE(name.flags() & Qt::ItemIsEditable);
    // Goes through the model as a cell editor would on closing, without simulating keys.
    ASSERT_TRUE(grid->model()->setData(name, QStringLiteral("雪碧"), Qt::EditRole));
    // Read back by a query of its own, which proves the value reached the table and not just the
    // dataset's copy.
    EXPECT_EQ(conn().scalar(QStringLiteral("select [商品名称] from [商品信息] where [商品编号]='A004'")).toString(),
              QStringLiteral("雪碧"));
    EXPECT_EQ(at(3, 2).data().toString(), QStringLiteral("雪碧"));
}

TEST_F(DataGridTest, DatasetGoneOrEmptyLeavesAnEmptyGrid) {
    ds->close();
    ds->setSql(QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"));
    ds->param(QStringLiteral("spbh"), QStringLiteral("XXXYYYZZZ")).open();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // An open query without a match still has its columns, unlike a missing dataset; only the rows
    // are absent.
    EXPECT_EQ(grid->model()->columnCount(), 5);
    EXPECT_EQ(grid->currentRow(), -1);
    grid->show();
    paint();
    // The dataset is destroyed while the grid is still bound to it, so the grid must let go of it
    // and must not touch it when painting.
    ds.reset();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    paint();
}

TEST_F(DataGridTest, StaysQuickOnAHundredThousandRows) {
    // Numbers 6 to 100005 add 100000 rows to the five of the schema. The code carries the same
    // number as 编号, so row 99999 holds P100000.
    conn().exec(QStringLiteral(
        "with recursive n(i) as (select 6 union all select i + 1 from n where i < 100005)"
        " insert into [商品信息] ([商品编号], [商品名称], [单价]) select printf('P%06d', i), '商品' || i, i from n"));
    ds->refresh();
    ASSERT_EQ(ds->recordCount(), 100005);

    // Started after the rows are read, so the time covers binding, layout, moves and three paints,
    // not the query. The fixture's grid is bound to the same dataset and follows the moves as
    // well.
    QElapsedTimer t;
    t.start();
    ui::DataGrid big;
    big.resize(800, 600);
    big.setDataset(ds.get());
    big.setRowSelect(true);
    big.setColumnHidden(0);
    big.show();
    big.viewport()->grab();
    ds->last();
    big.viewport()->grab();
    ds->setRecNo(50000);
    big.viewport()->grab();
    const qint64 ms = t.elapsed();
    EXPECT_EQ(big.currentRow(), 49999);
    EXPECT_EQ(big.model()->index(99999, 1).data().toString(), QStringLiteral("P100000"));
    std::cout << "[ grid    ] bind, paint and moves over 100005 rows: " << ms << " ms" << std::endl;
    // The limit is meant to catch work done per row on a bind, a move or a paint, not to measure
    // speed finely.
    EXPECT_LT(ms, 3000);
}

// Any text column asked to fit its values grows to its widest value; one not asked keeps its width.
TEST_F(DataGridTest, ATextColumnAskedToFitGrowsToItsWidestValue) {
    const QFontMetrics fm = grid->fontMetrics();
    grid->setColumnWidth(QStringLiteral("商品编号"), 10);
    grid->setColumnWidth(QStringLiteral("商品名称"), 30);
    grid->setColumnFitsValues(QStringLiteral("商品编号"));
    // The width given, 10, is only a lower bound once the column fits its values; the text needs
    // at least four pixels beyond its own width.
    EXPECT_GE(grid->columnWidth(QStringLiteral("商品编号")), fm.horizontalAdvance(QStringLiteral("A005")) + 4);
    EXPECT_EQ(grid->columnWidth(QStringLiteral("商品名称")), 30);
}

}  // namespace

namespace {

// A documents list: a date, money with an empty cell, a text code.
const QString kDocuments = QStringLiteral(
    "create table [单据] ([编号] integer primary key, [开单日期] text, [应付金额] real, [单据号] text);"
    "insert into [单据] ([开单日期], [应付金额], [单据号]) values"
    " ('2024-03-01', 1234567.89, 'JH-1'), ('2024-12-31', null, 'JH-2'), ('2025-01-02', 5, 'JH-3');");

// Same set-up as the fixture above, over columns whose kinds differ. The empty amount in the
// middle row shows whether a missing value upsets the kind, and the two decimals make the shown
// text longer than the stored number.
class DataGridColumnsTest : public harness::TempDbTest {
protected:
    QString schema() const override { return kDocuments; }
    void SetUp() override {
        TempDbTest::SetUp();
        ds = std::make_unique<db::Dataset>(&conn(), QStringLiteral("select * from [单据] order by [编号]"));
        ds->open();
        grid = std::make_unique<ui::DataGrid>();
        grid->resize(800, 300);
        grid->setDataset(ds.get());
        grid->setColumnDecimals(QStringLiteral("应付金额"), 2);
    }
    void TearDown() override {
        grid.reset();
        ds.reset();
        TempDbTest::TearDown();
    }
    QModelIndex at(int row, int column) const { return grid->model()->index(row, column); }
    // Where a cell's text lies (red when selected, dark otherwise), as the share of its pixels in the
    // right half; -1 when there is none.
    double textOnTheRight(int row, int column, bool selected) {
        // Grabs the viewport afresh on each call, so the result reflects the cell that is current
        // now.
        const QImage img = grid->viewport()->grab().toImage();
        const QRect r = grid->visualRect(at(row, column));
        int left = 0, right = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor p = img.pixelColor(x, y);
                // Dark is judged by the brightest channel, so neither the orange lines nor a light
                // background counts as text. With 30 such pixels on the right and 10 on the left
                // the share is 0.75.
                if (selected ? nearRed(p) : p.value() < 100) ++(x > r.center().x() ? right : left);
            }
        // The -1 keeps an unpainted cell apart from text lying wholly on the left, which gives 0,
        // and avoids a division by zero.
        return left + right == 0 ? -1 : double(right) / (left + right);
    }
    std::unique_ptr<db::Dataset> ds;
    std::unique_ptr<ui::DataGrid> grid;
};

TEST_F(DataGridColumnsTest, EveryCellOfAColumnKeepsItsAlignmentTheSelectedOneToo) {
    // The column is declared as text, so its kind comes from the values in it and not from the
    // table's declaration.
    EXPECT_EQ(grid->columnKind(1), ui::DataGrid::ColumnKind::Date);
    EXPECT_EQ(grid->columnKind(2), ui::DataGrid::ColumnKind::Number);
    EXPECT_EQ(grid->columnKind(3), ui::DataGrid::ColumnKind::Text);
    // Wide enough for a short text to stay within its own half, which keeps the shares near 0 or
    // 1.
    for (int c = 1; c < 4; ++c) grid->setColumnWidth(c, 160);
    grid->show();
    struct Case {
        int row, column;
        bool right;
    };
    // Takes numbers on the right, and text and a date on the left, in different rows.
    for (const Case& c : {Case{0, 2, true}, Case{2, 2, true}, Case{0, 3, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        grid->setCurrentIndex(at(c.row, c.column));
        for (bool selected : {true, false}) {
            // The same cell painted selected, then with another row current.
            if (!selected) grid->setCurrentIndex(at(c.row == 1 ? 0 : 1, c.column));
            const double share = textOnTheRight(c.row, c.column, selected);
            // Without this check a cell with no text would give -1 and pass as left-aligned below.
            ASSERT_GE(share, 0) << "the text is painted, selected " << selected;
            if (c.right)
                EXPECT_GT(share, 0.9) << "selected " << selected;
            else
                EXPECT_LT(share, 0.1) << "selected " << selected;
        }
    }
}

// A grid never shows a number in exponent form.
TEST_F(DataGridColumnsTest, NumbersShowTheirDigitsNeverAnExponent) {
    struct Case {
        double value;
        const char* shown;
    };
    // Covers both ends where exponents usually appear, a sum whose stored value is slightly off
    // 0.3, and a negative zero that must lose its sign.
    const Case cases[] = {{1e19, "10000000000000000000"}, {-2.5e15, "-2500000000000000"}, {0.00001, "0.00001"},
                          {1.25e-7, "0.000000125"}, {1234.5, "1234.5"}, {0.1 + 0.2, "0.3"}, {0, "0"},
                          {-0.0, "0"}, {-3, "-3"}, {999999999999999, "999999999999999"}, {1e15, "1000000000000000"},
                          {100, "100"}};
    // Removes the two decimals set by the fixture; with them 0.00001 would read 0.00.
    grid->clearColumnLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each value overwrites the amount of the same first record, which is display row 0.
        ds->setRecNo(1);
        ds->edit();
        ds->setField(QStringLiteral("应付金额"), c.value);
        ds->post();
        EXPECT_EQ(grid->datasetModel()->displayText(0, 2), QString::fromUtf8(c.shown));
    }
}

TEST_F(DataGridColumnsTest, DateAndMoneyColumnsAreAsWideAsTheirWidestValue) {
    // Too narrow for a date or an amount on purpose, so that fitting has to widen those two
    // columns while the text column stays at 50.
    for (int c = 1; c < 4; ++c) grid->setColumnWidth(c, 50);
    const QFontMetrics fm = grid->fontMetrics();
    EXPECT_GE(grid->columnWidth(1), fm.horizontalAdvance(QStringLiteral("2024-12-31")) + 4);
    EXPECT_GE(grid->columnWidth(2), fm.horizontalAdvance(QStringLiteral("1234567.89")) + 4);
    EXPECT_EQ(grid->columnWidth(3), 50) << "a text column keeps the width it was given";

    // A larger value written later widens the column; a reopen measures again.
    const int before = grid->columnWidth(2);
    ds->setRecNo(3);
    ds->edit();
    ds->setField(QStringLiteral("应付金额"), 98765432109.5);
    ds->post();
    EXPECT_GT(grid->columnWidth(2), before);
    // Measured on the text as shown, with its second decimal, not on the stored 98765432109.5.
    EXPECT_GE(grid->columnWidth(2), fm.horizontalAdvance(QStringLiteral("98765432109.50")) + 4);
    ds->close();
    ds->open();
    // The width is worked out anew from the rows after a reopen, so it must come out wide again
    // and not fall back to 50.
    EXPECT_GE(grid->columnWidth(2), fm.horizontalAdvance(QStringLiteral("98765432109.50")) + 4);
}

// A document number column fits its values unasked, as a number column does, and never below the width it
// was given.
TEST_F(DataGridColumnsTest, ADocumentNumberColumnIsAsWideAsItsWidestValue) {
    const QFontMetrics fm = grid->fontMetrics();
    grid->setColumnWidth(3, 10);
    // The width of 10 gives way to the content, although nothing asked this text column to fit.
    EXPECT_GE(grid->columnWidth(3), fm.horizontalAdvance(QStringLiteral("JH-1")) + 4);
    ds->setRecNo(2);
    ds->edit();
    // A longer number written through the dataset must widen the column without a reopen.
    ds->setField(QStringLiteral("单据号"), QStringLiteral("CT2612260001"));
    ds->post();
    EXPECT_GE(grid->columnWidth(3), fm.horizontalAdvance(QStringLiteral("CT2612260001")) + 4);
    grid->setColumnWidth(3, 400);
    ds->close();
    ds->open();
    // The given width is a minimum: at 400 it exceeds the widest number and is kept as it is.
    EXPECT_EQ(grid->columnWidth(3), 400);
}

// A product code of 13 digits (a barcode) is shown whole without being asked, as a document number is; a
// name beside it keeps the width it was given.
TEST_F(DataGridTest, AThirteenDigitCodeColumnIsAsWideAsItsWidestValue) {
    const QFontMetrics fm = grid->fontMetrics();
    grid->setColumnWidth(QStringLiteral("商品编号"), 60);
    grid->setColumnWidth(QStringLiteral("商品名称"), 30);
    ds->setRecNo(2);
    ds->edit();
    // Longer than the codes of the schema, so the 60 pixels given before have to be checked
    // against the new text.
    ds->setField(QStringLiteral("商品编号"), QStringLiteral("6901234567892"));
    ds->post();
    EXPECT_GE(grid->columnWidth(QStringLiteral("商品编号")), fm.horizontalAdvance(QStringLiteral("6901234567892")) + 4);
    EXPECT_EQ(grid->columnWidth(QStringLiteral("商品名称")), 30);
    ds->close();
    ds->open();
    EXPECT_GE(grid->columnWidth(QStringLiteral("商品编号")), fm.horizontalAdvance(QStringLiteral("6901234567892")) + 4);
    // The code is text and must appear digit for digit, not pass through number formatting.
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("6901234567892"));
}

TEST(DataGridCodes, CodesAreTheDocumentNumbersAndEveryNumberAndBarcodeColumn) {
    // The column's name alone decides, without a grid or any data. Document numbers count as codes
    // too.
    for (const char* name : {"商品编号", "客户编号", "配料编号", "产品编号", "编号", "商品条码", "条码", "单据号", "调拨单号"})
        EXPECT_TRUE(ui::DataGrid::holdsCode(QString::fromUtf8(name))) << name;
    // 编号备注 contains 编号 but does not end in it, so finding the word somewhere in the name is not
    // enough.
    for (const char* name : {"商品名称", "编号备注", "单位", "规格型号", "数量", ""})
        EXPECT_FALSE(ui::DataGrid::holdsCode(QString::fromUtf8(name))) << name;
}

TEST(DataGridDocumentNumbers, TheColumnsNamedAsDocumentNumbersAreKnown) {
    for (const char* name : {"单据号", "单号", "原单据号", "原始单号", "调拨单号", "盘点单号", "销售退货单号", "单据编号"})
        EXPECT_TRUE(ui::DataGrid::holdsDocumentNumber(QString::fromUtf8(name))) << name;
    // 商品编号 is a code but no document number, which keeps this test narrower than holdsCode. A lone
    // 号 is not enough either.
    for (const char* name : {"单据类型", "单位", "单价", "商品编号", "单据号码备注", "号", ""})
        EXPECT_FALSE(ui::DataGrid::holdsDocumentNumber(QString::fromUtf8(name))) << name;
}

// Widths are measured once per text and font: a larger font measures again, a smaller one narrows back.
TEST_F(DataGridColumnsTest, ALargerFontWidensTheNumberColumnsAgain) {
    // Narrow enough that the measured text, not the given width, decides the result.
    for (int c = 1; c < 4; ++c) grid->setColumnWidth(c, 20);
    const int normal = grid->columnWidth(2);
    QFont big = grid->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    grid->setFont(big);
    // Reopened so that the widths are measured with the new font; a width remembered for the same
    // text in the old font would be too small.
    ds->close();
    ds->open();
    EXPECT_GE(grid->columnWidth(2), QFontMetrics(big).horizontalAdvance(QStringLiteral("1234567.89")) + 4);
    EXPECT_GT(grid->columnWidth(2), normal);
    grid->setFont(QFont());
    // Given again before the reopen, so the column may narrow; the result must equal the first
    // measurement, with nothing left over from the large font.
    grid->setColumnWidth(2, 20);
    ds->close();
    ds->open();
    EXPECT_EQ(grid->columnWidth(2), normal);
}

}  // namespace
