/*
 * Runs the product import from a workbook to the tables: a category is picked in the chooser
 * panel, a fixture file is named through a scripted file dialog, the import is pressed, and
 * products and stock are read back. A successful import closes the window; a refused one shows a
 * message, leaves the window open and stores nothing. Two tests go past the window and call
 * productimport directly, one for the transaction and one for the shortening of long problem
 * lists.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QFrame>

#include "db/error.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/drspxx.h"
#include "ui/categorytree.h"
#include "ui/forms.h"

namespace {

// Builds the path from a directory fixed at compile time. Nothing here checks that the file
// exists, so a wrong name shows up only as a failed import.
QString fixture(const QString& name) {
    return QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/master/fixtures/" + name;
}

class ImportTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        hardware_ = productrows::addCategory(conn(), "五金", 0);
        // This child makes 五金 a parent, which the chooser must refuse, while 螺丝 and 工具 are leaves
        // it accepts.
        screws_ = productrows::addCategory(conn(), "螺丝", hardware_);
        tools_ = productrows::addCategory(conn(), "工具", 0);
    }

    // Chooses a category in the chooser as the operator does: open it, select the node, "确定".
    static void chooseCategory(TdrspxxForm& f, int id) {
        f.BitBtn6->click();
        f.TreeView1->setCurrentItem(f.TreeView1->findNode(id));
        f.BitBtn4->click();
    }

    // Opens the window, picks the category and the file, presses "导入"; true when the window closed.
    bool runImport(ScriptedUi& ui, const QString& file, int category) {
        // Read inside the handler, straight after the import is pressed: once OpenDrspxx has
        // returned, the window is closed in either case and the difference is lost.
        bool closed = false;
        ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
            chooseCategory(f, category);
            // The answer is queued before BitBtn2 is clicked, since that click is what asks for
            // the file.
            ui.nextOpenFile(file);
            f.BitBtn2->click();
            f.BitBtn1->click();
            closed = !f.isVisible();
        });
        // The handler above runs during this call, so a caller has to queue the messages it
        // expects before calling runImport.
        OpenDrspxx();
        return closed;
    }

    // Counts the whole table, so a product that a test adds beforehand is included.
    int products() { return conn().scalar("select count(*) from [商品信息]").toInt(); }
    int stockRows() { return conn().scalar("select count(*) from [商品库存]").toInt(); }

    // Numbers handed out by the database in SetUp. The value 0 is no category: it serves as the
    // parent of top-level ones and as the form's mark for nothing chosen.
    int hardware_ = 0, screws_ = 0, tools_ = 0;
};

// One product as it should be stored. The price is compared with several columns, and the quantity
// also decides whether a stock row is expected.
struct ExpectedProduct {
    const char* code;
    const char* name;
    const char* unit;
    double quantity;
    const char* kind;
    const char* model;
    const char* colour;
    double lowest, price, sale, commission;
    const char* maker;
    const char* remark;
};

TEST_F(ImportTest, GoodSheetImportsEveryProductWithItsOpeningStock) {
    // Opened while there are no products, so the last check of this test can tell a dataset that
    // was read again, with 4 rows, from one left as it was.
    dm().ADODS_spxx.open();
    ScriptedUi ui;
    ui.expectMessage("数据导入成功！").icon(ui::Icon::Warning).title("提示信息");
    EXPECT_TRUE(runImport(ui, fixture("good.xls"), tools_));

    // The rows cover a code with leading zeros, a code of digits alone, a name whose outer blanks
    // must be kept, a quantity of zero and a negative one.
    const ExpectedProduct expected[] = {
        {"0012", "螺丝钉", "个", 10, "原材料", "M6", "银色", 2, 5, 8.5, 0.5, "东方五金", "常用"},
        {"456", "垫片", "片", 0, "成品", "", "", 0, 1.25, 2, 0, "", ""},
        {"C-3", "  前后有空格  ", "箱", 0, "半成品", "", "", 0, 0, 0, 0, "", ""},
        {"C-4", "支架", "个", -3, "成品", "大", "黑", 1.5, 12.75, 20, 1, "厂", "负数"},
    };
    // The loop looks up the expected codes and would not notice an extra product, so the total is
    // checked first.
    ASSERT_EQ(products(), 4);
    auto& q = dm().ADOQ_change;
    for (const auto& e : expected) {
        q.setSql("select * from [商品信息] where [商品编号]=:c");
        q.param("c", QString::fromUtf8(e.code)).open();
        ASSERT_EQ(q.recordCount(), 1) << e.code;
        EXPECT_EQ(q.fieldText("商品名称"), QString::fromUtf8(e.name)) << e.code;
        EXPECT_EQ(q.fieldText("单位"), QString::fromUtf8(e.unit)) << e.code;
        EXPECT_EQ(q.field("库存数量").toDouble(), e.quantity) << e.code;
        EXPECT_EQ(q.fieldText("商品类型"), QString::fromUtf8(e.kind)) << e.code;
        EXPECT_EQ(q.fieldText("规格型号"), QString::fromUtf8(e.model)) << e.code;
        EXPECT_EQ(q.fieldText("颜色"), QString::fromUtf8(e.colour)) << e.code;
        EXPECT_EQ(q.field("最低库存").toDouble(), e.lowest) << e.code;
        // One price fills three columns: for C-4, each of them must hold 12.75.
        for (const char* price : {"预设进价", "最近进价", "成本价"})
            EXPECT_EQ(q.field(QString::fromUtf8(price)).toDouble(), e.price) << e.code << " " << price;
        EXPECT_EQ(q.field("预设售价").toDouble(), e.sale) << e.code;
        EXPECT_EQ(q.field("提成金额").toDouble(), e.commission) << e.code;
        EXPECT_EQ(q.fieldText("生产厂商"), QString::fromUtf8(e.maker)) << e.code;
        EXPECT_EQ(q.fieldText("备注"), QString::fromUtf8(e.remark)) << e.code;
        EXPECT_EQ(q.fieldText("禁用"), "否") << e.code;
        EXPECT_EQ(q.field("类别编号").toInt(), tools_) << e.code;
        EXPECT_EQ(q.field("销售总数").toDouble(), 0) << e.code;
        EXPECT_EQ(q.field("销售总额").toDouble(), 0) << e.code;
        // An empty text and a null are different results here: the picture must be empty but not
        // null, while the purchase date must be null.
        EXPECT_EQ(q.fieldText("商品图片"), "") << e.code;
        EXPECT_FALSE(q.field("商品图片").isNull()) << e.code;
        EXPECT_TRUE(q.field("进货日期").isNull()) << e.code;
        q.close();

        q.setSql("select * from [商品库存] where [商品编号]=:c");
        q.param("c", QString::fromUtf8(e.code)).open();
        // The test is for zero, not for a positive number: 支架 with -3 gets a stock row, 垫片 with 0
        // gets none.
        if (e.quantity == 0) {
            EXPECT_EQ(q.recordCount(), 0) << e.code;
        } else {
            ASSERT_EQ(q.recordCount(), 1) << e.code;
            EXPECT_EQ(q.fieldText("收货仓库"), "主仓库");
            EXPECT_EQ(q.field("期初库存").toDouble(), e.quantity);
            EXPECT_EQ(q.field("数量").toDouble(), e.quantity);
            EXPECT_EQ(q.field("单价").toDouble(), e.price);
        }
        q.close();
    }
    // The product list's dataset was read again.
    EXPECT_EQ(dm().ADODS_spxx.recordCount(), 4);
}

// A sheet without product rows counts as a success: the usual message appears and the window
// closes.
TEST_F(ImportTest, SheetWithOnlyItsTitleRowImportsNothingAndSaysSo) {
    ScriptedUi ui;
    ui.expectMessage("数据导入成功！");
    EXPECT_TRUE(runImport(ui, fixture("titleonly.xls"), tools_));
    EXPECT_EQ(products(), 0);
}

TEST_F(ImportTest, TheWorksheetNamedSheet1IsReadWhereverItStands) {
    ScriptedUi ui;
    ui.expectMessage("数据导入成功！");
    EXPECT_TRUE(runImport(ui, fixture("secondsheet.xls"), tools_));
    EXPECT_EQ(products(), 1);
    // A stock row for S-1 also shows that its quantity was read, since a quantity of zero makes
    // none.
    EXPECT_EQ(productrows::count(conn(), "商品库存", "S-1"), 1);
}

TEST_F(ImportTest, EveryWrongRowIsReportedWithItsRowAndNothingIsImported) {
    // Lower case here and EXIST-1 in the reported row: codes clash without regard to case.
    productrows::addProduct(conn(), "exist-1", "已有的");
    ScriptedUi ui;
    ui.expectMessageContaining("没有导入任何商品").icon(ui::Icon::Error);
    EXPECT_FALSE(runImport(ui, fixture("badrows.xls"), tools_));

    // The problems arrive together in one message, so the last message is searched for each of
    // them.
    const QString text = ui.messages().back().text;
    // Row numbers are those of the sheet, where row 1 is the title and the first product stands in
    // row 2. The quantity reported for row 10 is about 6.9e15, far beyond the limit of 1e11.
    for (const char* line : {"第3行：商品编号为空", "第5行：商品编号“AB-7”与第4行重复", "第6行：商品编号“EXIST-1”已经存在",
                             "第7行：商品类型“成品X”", "第8行：库存数量“十个”不是数字", "第9行：预设售价“贵”不是数字",
                             "第10行：库存数量“6901234567890123”超出范围：数值的绝对值必须小于100000000000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("第2行")) << text.toStdString();
    // The colon matters: row 5's report mentions 第4行 as the row it repeats, so only a report about
    // row 4 itself would contain 第4行 followed by a colon.
    EXPECT_FALSE(text.contains("第4行：")) << text.toStdString();
    // The one product is exist-1, added before the import.
    EXPECT_EQ(products(), 1);
    EXPECT_EQ(stockRows(), 0);
}

TEST_F(ImportTest, WorkbooksThatCannotBeReadAreReportedAndNothingIsImported) {
    // The second member is the text the error must contain: the file's name when the workbook
    // cannot be read, the worksheet's name when the workbook lacks it.
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"damaged.xls", "damaged.xls"}, {"missing.xls", "missing.xls"}, {"nosheet1.xls", "sheet1"}};
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.expectMessageContaining(QString::fromUtf8(c.shown)).icon(ui::Icon::Error);
        EXPECT_FALSE(runImport(ui, fixture(QString::fromUtf8(c.file)), tools_)) << c.file;
        EXPECT_EQ(products(), 0) << c.file;
    }
}

// The two presses fix the order of the checks. The first has a file but no category and must ask
// for the category; the second has a category but a path of blanks, which counts as no file.
TEST_F(ImportTest, CategoryAndFileAreAskedForFirst) {
    ScriptedUi ui;
    ui.expectMessage("请选择导入商品的类别！").icon(ui::Icon::Warning);
    ui.expectMessage("请选择导入商品的Execl文件！").icon(ui::Icon::Warning);
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
        f.Edit1->setText(fixture("good.xls"));
        f.BitBtn1->click();
        EXPECT_TRUE(f.isVisible());
        chooseCategory(f, tools_);
        f.Edit1->setText("   ");
        f.BitBtn1->click();
        EXPECT_TRUE(f.isVisible());
    });
    OpenDrspxx();
    EXPECT_EQ(products(), 0);
}

TEST_F(ImportTest, CategoryChooserTakesOnlyALeaf) {
    ScriptedUi ui;
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        f.BitBtn6->click();
        ASSERT_TRUE(f.Panel1->isVisible());
        f.BitBtn4->click();   // nothing selected
        EXPECT_TRUE(f.Panel1->isVisible());
        f.TreeView1->setCurrentItem(f.TreeView1->findNode(hardware_));   // has a child
        f.BitBtn4->click();
        EXPECT_TRUE(f.Panel1->isVisible());
        // The refused attempts leave no trace: neither the number nor the shown name has been set.
        EXPECT_EQ(f.CategoryId, 0);
        EXPECT_EQ(f.Edit2->text(), "");

        QTreeWidgetItem* leaf = f.TreeView1->findNode(screws_);
        f.TreeView1->setCurrentItem(leaf);
        // Emits the tree's signal directly in place of a mouse event. A double click on a leaf
        // does the work of selecting it and pressing BitBtn4.
        Q_EMIT f.TreeView1->itemDoubleClicked(leaf, 0);
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_EQ(f.CategoryId, screws_);
        EXPECT_EQ(f.Edit2->text(), "螺丝");

        // Escape while the chooser shows closes only the chooser.
        f.BitBtn6->click();
        f.reject();
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.CategoryId, screws_);
        f.BitBtn3->click();
    });
    OpenDrspxx();

    // Opening again starts afresh.
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
        EXPECT_EQ(f.CategoryId, 0);
        EXPECT_EQ(f.Edit2->text(), "");
        EXPECT_EQ(f.Edit1->text(), "");
        EXPECT_FALSE(f.Panel1->isVisible());
    });
    OpenDrspxx();
}

TEST_F(ImportTest, FileChooserOffersTheTemplateFolder) {
    ScriptedUi ui;
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
        ui.nextOpenFile("/tmp/a.xls");
        f.BitBtn2->click();
        EXPECT_EQ(f.Edit1->text(), "/tmp/a.xls");
        // An empty path stands for a cancelled file dialog, after which the earlier choice must
        // remain.
        ui.nextOpenFile("");
        f.BitBtn2->click();
        EXPECT_EQ(f.Edit1->text(), "/tmp/a.xls");
    });
    OpenDrspxx();
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests()[0].folder, programFolder() + "/模板文件");
    EXPECT_TRUE(ui.fileRequests()[0].filter.contains("*.xls"));
}

// A row the database refuses part-way takes every row before it back with it.
TEST_F(ImportTest, ImportIsAllOrNothing) {
    std::vector<productimport::Row> rows(3);
    // The quantity calls for a stock row beside the product, so there is something to take back in
    // both tables.
    rows[0].code = "R-1";
    rows[0].quantity = 5;
    rows[0].kind = "成品";
    rows[1].code = "R-2";
    rows[1].kind = "成品";
    rows[2].code = "r-1";   // the table's codes are unique without regard to case
    rows[2].kind = "成品";
    // Called directly because the window reports a repeated code as a problem, and the insert that
    // has to fail here would not be reached.
    EXPECT_THROW(productimport::ImportProducts(conn(), rows, tools_), db::Error);
    EXPECT_EQ(products(), 0);
    EXPECT_EQ(stockRows(), 0);
    // A transaction left open would take in whatever is written next on this connection.
    EXPECT_FALSE(conn().inTransaction());
}

TEST(ImportProblems, LongListsAreShortenedWithTheirCount) {
    QStringList problems;
    // The numbers 2 to 39 give 38 problems. The first 20 are shown, rows 2 to 21, and the rest
    // appear only in the count.
    for (int i = 2; i < 40; ++i) problems << QStringLiteral("第%1行：商品编号为空").arg(i);
    const QString text = productimport::ProblemsMessage(problems);
    EXPECT_TRUE(text.contains("第21行")) << text.toStdString();
    EXPECT_FALSE(text.contains("第22行")) << text.toStdString();
    EXPECT_TRUE(text.contains("共38处错误")) << text.toStdString();
}

}  // namespace
