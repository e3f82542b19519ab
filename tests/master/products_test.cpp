/*
 * Checks the helpers behind the product windows directly against a schema database, without
 * showing a window: proposing the next code, testing for digits, filling the category tree,
 * finding rows that name a product and deleting its dependent rows. The parameterised suites
 * insert the rows of one case, call the helper and compare its result with the expected text.
 * Deletion relies on a split these tests fix: documents, quotes and material lists count as
 * references, while stock and prices do not and are removed by DeleteProductDependents. The
 * product row itself is left to the caller.
 */
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <vector>

#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "master/producttables.h"
#include "ui/categorytree.h"

namespace {

using namespace productrows;

// ---- NextProductCode -------------------------------------------------------------------------------

struct CodeCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique there and use only ASCII letters and digits.
    const char* name;
    // The order matters: the last code inserted is the newest product, and the proposal follows
    // that one rather than the highest code.
    std::vector<QString> codesInCreationOrder;
    // Empty where no code can be proposed.
    QString expected;
};

class NextProductCodeTest : public SchemaDbTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(NextProductCodeTest, FollowsTheNewestProduct) {
    int n = 0;
    // The running number gives every product its own name: p1, p2 and so on.
    for (const QString& code : GetParam().codesInCreationOrder) addProduct(conn(), code, QStringLiteral("p%1").arg(++n));
    EXPECT_EQ(NextProductCode(), GetParam().expected);
}

// The newest code is raised by one and padded to its own width, but to at least four digits: 12
// gives 0013, 0099 gives 0100, and the twelve digits of 000000000007 are kept. 9999 simply grows
// to 10000. A code that is empty or holds anything but digits gives no proposal, and neither does
// 2147483647, because its successor no longer fits a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextProductCodeTest,
    ::testing::Values(CodeCase{"EmptyTable", {}, "0001"}, CodeCase{"ShortNumber", {"12"}, "0013"},
                      CodeCase{"CarriesIntoWidth", {"0099"}, "0100"}, CodeCase{"OutgrowsFourDigits", {"9999"}, "10000"},
                      CodeCase{"FiveDigitsKept", {"12345"}, "12346"},
                      CodeCase{"LongZeroPaddedKept", {"000000000007"}, "000000000008"},
                      CodeCase{"LetterAndDash", {"A-1"}, ""}, CodeCase{"Chinese", {"红1"}, ""},
                      CodeCase{"EmptyCode", {""}, ""},
                      CodeCase{"NewestNotHighest", {"0005", "0002"}, "0003"},
                      CodeCase{"NewestIsTextAfterNumbers", {"0001", "X9"}, ""},
                      CodeCase{"LargestInt", {"2147483647"}, ""}, CodeCase{"PastInt", {"99999999999"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With 0009 deleted, 0005 is the newest row left and 0006 follows. The proposal therefore comes
// from the rows present, not from a remembered counter that would give 0010.
TEST_F(SchemaDbTest, NextProductCodeFollowsTheNewestRemainingProductAfterADelete) {
    addProduct(conn(), "0005", "a");
    addProduct(conn(), "0009", "b");
    conn().exec("delete from [商品信息] where [商品编号]='0009'");
    EXPECT_EQ(NextProductCode(), "0006");
}

// ---- IsAllDigits -----------------------------------------------------------------------------------

TEST(IsAllDigitsTest, OnlyAsciiDigits) {
    // The empty text passes, so a caller that needs at least one digit must check for that itself.
    // Full-width digits must fail although QChar::isDigit would accept them.
    const std::vector<std::pair<QString, bool>> cases = {
        {"", true},      {"0", true},      {"0123456789", true}, {"12a", false}, {"-1", false},
        {" 12", false},  {"1.5", false},   {"红", false},        {"１２", false} /* full-width digits */,
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(IsAllDigits(text), expected) << text.toStdString();
}

// ---- FillCategoryTree ------------------------------------------------------------------------------

// "name(id)[children]" of a node and its subtree.
QString shape(const QTreeWidgetItem* node) {
    QString s = QStringLiteral("%1(%2)").arg(node->text(0)).arg(ui::CategoryTree::nodeId(node));
    // A leaf gets no brackets; this also ends the recursion.
    if (node->childCount() == 0) return s;
    QStringList children;
    // Children are written in tree order, so a wrong order of siblings fails the comparison just
    // as a wrong parent does.
    for (int i = 0; i < node->childCount(); ++i) children << shape(node->child(i));
    return s + "[" + children.join(",") + "]";
}

struct CategoryRow {
    int id;
    QString name;
    // Id of the parent category; 0 hangs the row directly under the root 所有类别.
    int parent;
};

struct TreeCase {
    const char* name;
    std::vector<CategoryRow> rows;   // inserted in this order with these ids
    QString expected;
};

class FillCategoryTreeTest : public SchemaDbTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(FillCategoryTreeTest, BuildsTheTreeInTableOrder) {
    // Ids are written explicitly so that a case can name a parent that comes later in the table or
    // does not exist.
    for (const CategoryRow& r : GetParam().rows)
        conn().exec("insert into [商品类型] ([编号],[商品类型],[父结点]) values(:i,:n,:p)",
                    {{"i", r.id}, {"n", r.name}, {"p", r.parent}});
    ui::CategoryTree tree;
    FillCategoryTree(&tree);
    // Asserted because shape dereferences the node it is given, and topLevelItem(0) is null in an
    // empty tree.
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(shape(tree.topLevelItem(0)), GetParam().expected);
    // The filling reads through a dataset shared by the program and must leave it closed.
    EXPECT_FALSE(dm().ADODS_splx.isOpen());
}

// The tree is built in one pass over the table, and a row whose parent is not yet in the tree is
// dropped for good. In MissingParentDropsDescendants 孤 names the absent id 9 and is dropped, so 孤下
// finds no node 2 and goes too, while 乙 still lands under 甲. SameNamesKept shows that parents are
// matched by id: the third 同 names parent 2 and hangs under the second 同, not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillCategoryTreeTest,
    ::testing::Values(
        TreeCase{"EmptyTable", {}, "所有类别(0)"},
        TreeCase{"Nested",
                 {{1, "食品", 0}, {2, "饮料", 0}, {3, "饼干", 1}, {4, "夹心", 3}, {5, "糖果", 1}},
                 "所有类别(0)[食品(1)[饼干(3)[夹心(4)],糖果(5)],饮料(2)]"},
        // The child comes first in the table: its parent is not in the tree yet when it is read.
        TreeCase{"ParentLaterInTable", {{1, "子", 2}, {2, "父", 0}, {3, "孙", 1}}, "所有类别(0)[父(2)]"},
        TreeCase{"MissingParentDropsDescendants", {{1, "甲", 0}, {2, "孤", 9}, {3, "孤下", 2}, {4, "乙", 1}},
                 "所有类别(0)[甲(1)[乙(4)]]"},
        TreeCase{"SameNamesKept", {{1, "同", 0}, {2, "同", 0}, {3, "同", 2}}, "所有类别(0)[同(1),同(2)[同(3)]]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills the same tree twice with a category added in between. Without clearing first, the second
// filling would leave two roots or repeated nodes.
TEST_F(SchemaDbTest, FillCategoryTreeRefillsAndOpensOnlyTheFirstLevel) {
    const int food = addCategory(conn(), "食品", 0);
    const int biscuits = addCategory(conn(), "饼干", food);
    addCategory(conn(), "夹心", biscuits);
    ui::CategoryTree tree;
    FillCategoryTree(&tree);
    addCategory(conn(), "饮料", 0);
    FillCategoryTree(&tree);   // a second filling replaces the first

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    // The ids of 夹心 and 饮料 are expected to be the two that follow 饼干, as the three are inserted
    // one after another.
    EXPECT_EQ(shape(root), QStringLiteral("所有类别(0)[食品(%1)[饼干(%2)[夹心(%3)]],饮料(%4)]")
                               .arg(food).arg(biscuits).arg(biscuits + 1).arg(biscuits + 2));
    // Only the root is open, so the operator sees the first level and opens deeper ones as needed.
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(tree.findNode(food)->isExpanded());
    EXPECT_FALSE(tree.findNode(biscuits)->isExpanded());
}

// ---- What names a product --------------------------------------------------------------------------

struct ReferenceCase {
    const char* name;
    // The text FindProductReference must return, which is the name of the table holding the row.
    const char* table;
    const char* insert;   // one row naming product "P1"
};

class ProductReferenceTest : public SchemaDbTest, public ::testing::WithParamInterface<ReferenceCase> {};

// P2 exists but no row names it, so its empty result shows that the search looks at the code and
// not merely for a filled table.
TEST_P(ProductReferenceTest, ARowNamingTheProductIsFound) {
    addProduct(conn(), "P1", "甲");
    addProduct(conn(), "P2", "乙");
    conn().exec(QString::fromUtf8(GetParam().insert));
    EXPECT_EQ(FindProductReference("P1"), QString::fromUtf8(GetParam().table));
    EXPECT_EQ(FindProductReference("p1"), QString::fromUtf8(GetParam().table));   // codes compare as text does
    EXPECT_EQ(FindProductReference("P2"), QString());
}

// One case for each table and column in which a product can be named. Headers count as well as
// lines, 生产单配料明细 names it in 配料编号, and 产品配料 is tested in both columns, as product and as material.
// A new table that refers to products needs its own case here.
INSTANTIATE_TEST_SUITE_P(
    Tables, ProductReferenceTest,
    ::testing::Values(
        ReferenceCase{"Loss", "报损单明细", "insert into [报损单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"Overflow", "报溢单明细", "insert into [报溢单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"SplitLine", "拆分单明细", "insert into [拆分单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"Transfer", "调拨单明细", "insert into [调拨单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"TradeDocument", "单据明细", "insert into [单据明细] ([单据号],[商品编号]) values('JH1','P1')"},
        ReferenceCase{"BundleLine", "捆绑单明细", "insert into [捆绑单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"SplitHeader", "拆分单", "insert into [拆分单] ([拆分单号],[商品编号]) values('CF1','P1')"},
        ReferenceCase{"BundleHeader", "捆绑单", "insert into [捆绑单] ([捆绑单号],[商品编号]) values('KB1','P1')"},
        ReferenceCase{"Loan", "借货单明细", "insert into [借货单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"LoanReturn", "还货单明细", "insert into [还货单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"Requisition", "领退单明细", "insert into [领退单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"Production", "生产单明细", "insert into [生产单明细] ([商品编号]) values('P1')"},
        ReferenceCase{"ProductionMaterial", "生产单配料明细", "insert into [生产单配料明细] ([配料编号]) values('P1')"},
        ReferenceCase{"Stocktaking", "盘点商品", "insert into [盘点商品] ([商品编号]) values('P1')"},
        ReferenceCase{"OurQuote", "我方报价", "insert into [我方报价] ([商品编号]) values('P1')"},
        ReferenceCase{"SupplierQuote", "供货商报价", "insert into [供货商报价] ([商品编号]) values('P1')"},
        ReferenceCase{"BomProduct", "产品配料", "insert into [产品配料] ([产品编号],[配料编号]) values('P1','P9')"},
        ReferenceCase{"BomMaterial", "产品配料", "insert into [产品配料] ([产品编号],[配料编号]) values('P9','P1')"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows in these tables must not block the deletion of a product. All six are inserted before the
// single check, so a hit in any one of them fails it.
TEST_F(SchemaDbTest, WorkingAndGeneratedTablesDoNotHoldAProduct) {
    addProduct(conn(), "P1", "甲");
    for (const char* sql : {"insert into [临时单据] ([商品编号]) values('P1')",
                            "insert into [临时销售单] ([商品编号]) values('P1')",
                            "insert into [商品变动统计] ([商品编号]) values('P1')",
                            "insert into [未盘商品] ([商品编号]) values('P1')",
                            "insert into [商品售价] ([商品编号],[售价列表],[售价]) values('P1','售价1',0)",
                            "insert into [商品库存] ([商品编号],[收货仓库],[数量]) values('P1','主仓库',3)"})
        conn().exec(QString::fromUtf8(sql));
    EXPECT_EQ(FindProductReference("P1"), QString());
}

// Both products get the same rows, two warehouses and five prices, so the counts left for P2 show
// that the deletion is limited to one code.
TEST_F(SchemaDbTest, DeleteProductDependentsTakesOnlyThatProductsStockAndPrices) {
    addProduct(conn(), "P1", "甲");
    addProduct(conn(), "P2", "乙");
    for (const char* code : {"P1", "P2"}) {
        addStock(conn(), code, "主仓库", 3);
        addStock(conn(), code, "二号库", 4);
        addPrices(conn(), code);
    }
    DeleteProductDependents("P1");
    EXPECT_EQ(count(conn(), "商品库存", "P1"), 0);
    EXPECT_EQ(count(conn(), "商品售价", "P1"), 0);
    EXPECT_EQ(count(conn(), "商品库存", "P2"), 2);
    EXPECT_EQ(count(conn(), "商品售价", "P2"), 5);
    EXPECT_EQ(count(conn(), "商品信息", "P1"), 1);   // the product row is the caller's
}

}  // namespace
