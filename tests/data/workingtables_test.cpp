/*
 * Runs one set of tests over all the working tables in kCases. Rows are generated from
 * workingTableColumns, so no test spells out a table's columns, and the first test checks that
 * description against the real schema. The others append, read, delete and copy rows and compare
 * them with the generated ones, leaving the serial aside because the code under test assigns it.
 */
#include <gtest/gtest.h>

#include "data/workingtables.h"
#include "db/error.h"
#include "db/statement.h"
#include "harness/schemadb.h"

namespace {

// The name becomes part of the test name, so it has to be unique and made of letters and digits. A
// table without a basket skips the copy test.
struct WorkingCase {
    const char* name;
    WorkingTable table;
    std::optional<WorkingTable> basket;   // the basket copied into it, for a lines table
};

// GoogleTest finds this by argument type, so it must stay in the namespace of WorkingCase.
// Failures then show the name instead of raw bytes.
void PrintTo(const WorkingCase& c, std::ostream* os) { *os << c.name; }

const WorkingCase kCases[] = {
    {"Lines", WorkingTable::Lines, WorkingTable::Basket},
    {"Basket", WorkingTable::Basket, {}},
    {"SaleLines", WorkingTable::SaleLines, WorkingTable::SaleBasket},
    {"SaleBasket", WorkingTable::SaleBasket, {}},
    {"LoanLines", WorkingTable::LoanLines, WorkingTable::LoanBasket},
    {"LoanBasket", WorkingTable::LoanBasket, {}},
    {"ProductionLines", WorkingTable::ProductionLines, WorkingTable::ProductionBasket},
    {"ProductionBasket", WorkingTable::ProductionBasket, {}},
    {"RecipeLines", WorkingTable::RecipeLines, {}},
    {"MaterialNeeds", WorkingTable::MaterialNeeds, {}},
    {"Unreturned", WorkingTable::Unreturned, {}},
    {"QuotationLines", WorkingTable::QuotationLines, {}},
    {"LossGainLines", WorkingTable::LossGainLines, WorkingTable::LossGainBasket},
    {"LossGainBasket", WorkingTable::LossGainBasket, {}},
    {"SplitLines", WorkingTable::SplitLines, {}},
    {"BundleLines", WorkingTable::BundleLines, {}},
    {"StocktakeLines", WorkingTable::StocktakeLines, {}},
    {"HeldSalesList", WorkingTable::HeldSalesList, {}},
};

// A row whose every value says which row and column it is: text "甲3" for row 3, numbers 3.25 + column.
QVariantMap sampleRow(WorkingTable t, int row, const QString& mark = QStringLiteral("甲")) {
    QVariantMap r;
    int i = 0;
    for (const WorkingColumn& col : workingTableColumns(t).columns) {
        // The serial is left out because appending assigns it, but it still counts as a column: a
        // number in row 3 at position 2 is 5.25. Quarters are exact in binary, so rows can be
        // compared for equality.
        if (col.name != QStringLiteral("序号"))
            r.insert(col.name, col.number ? QVariant(row + 0.25 + i) : QVariant(mark + QString::number(row)));
        ++i;
    }
    return r;
}

// The row as read back, without its serial.
QVariantMap withoutSerial(QVariantMap r) {
    // Works on a copy, and does nothing for a table that has no serial.
    r.remove(QStringLiteral("序号"));
    return r;
}

class WorkingTables : public SchemaDbTest, public ::testing::WithParamInterface<WorkingCase> {};

// The description is the schema's: names, order and kinds, so rows written by position land right.
TEST_P(WorkingTables, TheDescriptionIsTheSchemasColumnsInOrder) {
    const WorkingTableColumns& def = workingTableColumns(GetParam().table);
    db::Statement& st = conn().prepare("pragma table_info([" + def.table + "])");
    st.reset();
    // In table_info, value 1 is the column name and value 2 its declared type. Every type other
    // than TEXT counts as a number.
    std::vector<std::pair<QString, bool>> schema;
    while (st.step())
        schema.emplace_back(st.value(1).toString(), st.value(2).toString() != QStringLiteral("TEXT"));
    st.reset();
    ASSERT_EQ(schema.size(), def.columns.size()) << def.table.toStdString();
    for (size_t i = 0; i < schema.size(); ++i) {
        EXPECT_EQ(schema[i].first, def.columns[i].name);
        EXPECT_EQ(schema[i].second, def.columns[i].number) << schema[i].first.toStdString();
    }
}

TEST_P(WorkingTables, AppendReadDeleteAndRenumber) {
    const WorkingTable t = GetParam().table;
    const bool serial = workingTableColumns(t).serial();
    // One row is written first, so that emptying has something to remove and the numbering below
    // must start again at 1.
    AppendWorkingRow(conn(), t, sampleRow(t, 9));
    EmptyWorkingTable(conn(), t);
    for (int row = 1; row <= 3; ++row) {
        QVariantMap r = sampleRow(t, row);
        if (serial) r.insert(QStringLiteral("序号"), 77);   // ignored: rows + 1
        EXPECT_EQ(AppendWorkingRow(conn(), t, r), row);
    }
    auto rows = ReadWorkingRows(conn(), t);
    ASSERT_EQ(rows.size(), 3u);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(withoutSerial(rows[row - 1]), sampleRow(t, row));
        if (serial) {
            EXPECT_EQ(rows[row - 1].value("序号").toInt(), row);
        }
    }
    // Deletion addresses a row by its serial, so tables without one are done here.
    if (!serial) return;

    EXPECT_FALSE(DeleteWorkingRow(conn(), t, 4));
    // Removing the middle row moves the third one up to serial 2, and the next append gets 3.
    EXPECT_TRUE(DeleteWorkingRow(conn(), t, 2));
    rows = ReadWorkingRows(conn(), t);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(withoutSerial(rows[0]), sampleRow(t, 1));
    EXPECT_EQ(withoutSerial(rows[1]), sampleRow(t, 3));
    EXPECT_EQ(rows[0].value("序号").toInt(), 1);
    EXPECT_EQ(rows[1].value("序号").toInt(), 2);
    EXPECT_EQ(AppendWorkingRow(conn(), t, sampleRow(t, 4)), 3);
}

TEST_P(WorkingTables, ABasketIsCopiedAfterTheLinesWithItsSerialsOffset) {
    if (!GetParam().basket) GTEST_SKIP() << "no basket of its own";
    const WorkingTable lines = GetParam().table, basket = *GetParam().basket;
    EmptyWorkingTable(conn(), lines);
    EmptyWorkingTable(conn(), basket);
    for (int row = 1; row <= 3; ++row) AppendWorkingRow(conn(), lines, sampleRow(lines, row));
    // The other mark tells basket rows from line rows with the same row number.
    for (int row = 1; row <= 2; ++row) AppendWorkingRow(conn(), basket, sampleRow(basket, row, "乙"));

    // The result is the number of rows copied. Basket serials 1 and 2 become 4 and 5 behind the
    // three lines.
    EXPECT_EQ(CopyBasketIntoLines(conn(), basket, lines), 2);
    const auto rows = ReadWorkingRows(conn(), lines);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i].value("序号").toInt(), i + 1);
    EXPECT_EQ(withoutSerial(rows[2]), sampleRow(lines, 3));
    // Written with the basket's columns but compared with the lines' columns, so the two tables
    // must also match in names and positions.
    EXPECT_EQ(withoutSerial(rows[3]), sampleRow(lines, 1, "乙"));
    EXPECT_EQ(withoutSerial(rows[4]), sampleRow(lines, 2, "乙"));
    EXPECT_EQ(ReadWorkingRows(conn(), basket).size(), 2u);   // the basket stays for its caller to empty
}

TEST_P(WorkingTables, AColumnTheTableLacksIsRefusedAndNothingWritten) {
    const WorkingTable t = GetParam().table;
    EmptyWorkingTable(conn(), t);
    QVariantMap r = sampleRow(t, 1);
    // All other values are valid, so a single unknown name must refuse the whole row.
    r.insert(QStringLiteral("没有的列"), 1);
    EXPECT_THROW(AppendWorkingRow(conn(), t, r), db::Error);
    EXPECT_TRUE(ReadWorkingRows(conn(), t).empty());
}

INSTANTIATE_TEST_SUITE_P(Each, WorkingTables, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingTableList, EveryTableIsACase) {
    // A working table added without an entry in kCases fails here, so it cannot go untested
    // unnoticed.
    EXPECT_EQ(allWorkingTables().size(), std::size(kCases));
}

}  // namespace
