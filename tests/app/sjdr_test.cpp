/*
 * Drives the import of document lines from a workbook, from the window down to the stored rows. A
 * registered mode names the working table, the sheet's columns and the caller's callbacks;
 * runImport types a path into the window and presses the import button. A good sheet is appended
 * from ImportNextLineNo onward, then the caller's grid is refreshed and, for a mode with an amount
 * column, the new total is handed back. A fault must leave rows, line number and amounts as they
 * were. The last tests check the registration rules and the template workbooks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/importmodes.h"
#include "app/openers.h"
#include "app/sjdr.h"
#include "app/ysgc.h"
#include "db/statement.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/drspxx.h"
#include "platform/workbook.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"
#include "ui/handback.h"

namespace {

// Built from the source folder fixed at compile time, so the tests don't depend on the folder they
// are started from.
QString fixture(const QString& name) { return QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/app/fixtures/" + name; }

// Every row of a table in stored order, each value as text; NULL shows as "<null>".
QList<QStringList> tableRows(db::Connection& c, const QString& table) {
    // A table name can't be bound as a parameter, so it is put into the text. The columns come in
    // the table's own order, which the expected rows follow.
    db::Statement& st = c.prepare("select * from [" + table + "] order by rowid");
    st.reset();
    QList<QStringList> rows;
    while (st.step()) {
        QStringList row;
        for (int i = 0; i < st.columnCount(); ++i) {
            const QVariant v = st.value(i);
            // NULL gets its own mark because toString would make it an empty text; an expected
            // \"\" therefore means that an empty text was stored.
            row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << row;
    }
    // Ends the read once the last row is out, so that the statement does not stay active while the
    // test goes on to write.
    st.reset();
    return rows;
}

// What a test-registered mode's caller holds: its amount fields and how often its grid was refreshed.
struct Caller {
    double due = 0, paid = 0;
    // Counters rather than flags, so a callback that runs twice is noticed too.
    int refreshed = 0;
    int handedBack = 0;
};

// Mode 2's layout as the sales window gives it: A–I with 折扣率 in G, into 临时销售单.
lineimport::Mode saleMode(Caller& caller) {
    using namespace lineimport;
    Mode m;
    m.table = WorkingTable::SaleLines;
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"),
                 Number("单价"),   Rate("折扣率"),   Number("数量"), Amount("总金额")};
    // The callbacks keep a reference to the caller, which must live as long as the mode is
    // registered.
    m.linesAppended = [&caller] { ++caller.refreshed; };
    m.handBack = [&caller](double total) {
        ++caller.handedBack;
        caller.due = total;
        // Paid follows due on each hand-back, so a payment entered earlier is replaced even when
        // the total has not changed.
        caller.paid = caller.due;
    };
    return m;
}

// Modes 3 and 4: A–F with 数量 only, into 临时借货单; nothing handed back.
lineimport::Mode stockMode(Caller& caller) {
    using namespace lineimport;
    // No amount column, therefore no handBack; a mode with an amount column and no handBack is
    // refused at registration.
    Mode m;
    m.table = WorkingTable::LoanLines;
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"), Number("数量")};
    m.linesAppended = [&caller] { ++caller.refreshed; };
    return m;
}

// Fixture with all openers registered, which brings in the purchase receipt's mode 1, and with
// modes 2 and 3 supplied by the test itself. Their callbacks write into saleCaller and
// stockCaller, where the tests read what was handed back.
class LineImportTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        sale = std::make_unique<lineimport::ScopedMode>(2, saleMode(saleCaller));
        stock = std::make_unique<lineimport::ScopedMode>(3, stockMode(stockCaller));
    }
    void TearDown() override {
        // The test's modes end before the database setup they work with is taken down, in the
        // reverse order of SetUp.
        stock.reset();
        sale.reset();
        SchemaDbTest::TearDown();
    }

    TsjdrForm& form() { return forms::get<TsjdrForm>(); }

    // Opens the import as a caller does, types the path and presses 导入; true when the window closed
    // accepted (a window left open is closed by the scripted operator).
    bool runImport(int mode, int nextLineNo, std::optional<double> total, const QString& path) {
        // Queued before OpenForMode, which returns only after the window has closed.
        ui.onModal<TsjdrForm>([path](TsjdrForm& f) {
            f.Edit1->setText(path);
            f.BitBtn1->click();
        });
        form().OpenForMode(mode, "导入", nextLineNo, total);
        // The result is that of the latest window; the list is checked first because back() needs
        // at least one entry.
        return !ui.modals().empty() && ui.modals().back().result == QDialog::Accepted;
    }

    void addWorkingLines(const QString& table, int n) {
        for (int i = 1; i <= n; ++i)
            conn().exec("insert into [" + table + "] ([序号],[商品名称],[商品编号]) values(:n,'已有','X')", {{"n", i}});
    }

    ScriptedUi ui;
    Caller saleCaller, stockCaller;
    // Declared after the callers on purpose: members are destroyed in reverse order, so the modes
    // and the references they hold go first.
    std::unique_ptr<lineimport::ScopedMode> sale, stock;
};

// ---- the modes: lines at ImportNextLineNo onward, the right columns, the total handed back

struct ModeCase {
    const char* name;
    int mode;
    const char* file;
    const char* table;
    int existing;                       // working lines already there
    std::optional<double> startTotal;   // the caller's amount due, for modes with a total
    // In the table's column order, not the sheet's: the line number comes first and the product
    // code, column A of the sheet, comes last.
    QList<QStringList> appended;        // the new rows
    std::optional<double> handedBack;   // the new amount due; nullopt: no amount touched
};

const QList<ModeCase>& modeCases() {
    // Receipt: three lines exist, so numbering starts at 4, and 100.1 + 31.5 + 10.01 + 0 = 141.61.
    // Sale: the first amount is 4 × 0.85 × 10 = 34, the second 2.525 × 1 × 2 = 5.05, and 60.1 + 34
    // + 5.05 = 99.15. Text cells keep their spaces and the code 0012 its zeros.
    static const QList<ModeCase> cases = {
        // The starting totals are ones where plain double sums miss the exact decimal total by a bit.
        {"receipt", 1, "receipt.xls", "临时单据", 3, 100.1,
         {{"4", "螺丝", "个", "M6", "银色", "3", "10.5", "31.5", "P1"},
          {"5", "垫片", "片", "", "", "2.5", "4.004", "10.01", "456"},
          {"6", "  前后有空格  ", "箱", "", "", "0", "5", "0", "0012"}},
         141.61},
        {"sale", 2, "sale.xls", "临时销售单", 2, 60.1,
         {{"3", "螺丝", "个", "M6", "银色", "4", "0.85", "10", "34", "P1"},
          {"4", "螺母", "只", "", "", "2.525", "1", "2", "5.05", "P2"}},
         99.15},
        {"stock", 3, "stock.xls", "临时借货单", 0, std::nullopt,
         {{"1", "螺丝", "个", "M6", "银色", "7", "P1"}, {"2", "数字编号", "片", "", "", "2.5", "12"}},
         std::nullopt},
    };
    return cases;
}

TEST_F(LineImportTest, EachModeAppendsItsColumnsFromTheNextLineNumberAndHandsBackItsTotal) {
    for (const ModeCase& c : modeCases()) {
        SCOPED_TRACE(c.name);
        // The three modes write to three different tables, so the lines of one case don't disturb
        // the count of the next.
        addWorkingLines(c.table, c.existing);
        TcgjhForm& receipt = forms::get<TcgjhForm>();
        receipt.CurrencyEdit1->setValue(c.startTotal.value_or(0));
        // A value that no case hands back, so a paid field that was moved can be told from one
        // left alone.
        receipt.CurrencyEdit2->setValue(1);
        form().ImportTotal = 77;   // modes without a total leave whatever the last caller left
        // The callers live through the whole loop, so their counters are compared with a copy
        // taken before the run.
        const Caller saleBefore = saleCaller, stockBefore = stockCaller;

        ASSERT_TRUE(runImport(c.mode, c.existing + 1, c.startTotal, fixture(c.file)));

        const QList<QStringList> rows = tableRows(conn(), c.table);
        EXPECT_EQ(rows.mid(c.existing), c.appended);
        EXPECT_EQ(rows.size(), c.existing + c.appended.size());
        // The number moves on by the rows appended: for the receipt 3 + 1 + 3 = 7, ready for the
        // next line.
        EXPECT_EQ(form().ImportNextLineNo, c.existing + 1 + c.appended.size());
        EXPECT_EQ(form().ImportTotal, c.handedBack.value_or(77));   // exact, not merely close
        // Mode 1 is the real registration and writes to the purchase receipt window; the other two
        // report to the test's own callers.
        if (c.mode == 1) {
            EXPECT_EQ(receipt.CurrencyEdit1->value(), *c.handedBack);
            EXPECT_EQ(receipt.CurrencyEdit2->value(), *c.handedBack);
        } else if (c.mode == 2) {
            EXPECT_EQ(saleCaller.handedBack, saleBefore.handedBack + 1);
            EXPECT_EQ(saleCaller.due, *c.handedBack);
            EXPECT_EQ(saleCaller.paid, *c.handedBack);
            EXPECT_EQ(saleCaller.refreshed, saleBefore.refreshed + 1);
        } else {
            EXPECT_EQ(stockCaller.handedBack, 0);
            EXPECT_EQ(stockCaller.refreshed, stockBefore.refreshed + 1);
            // The stock mode has no total, so the 0 and 1 set before the run must still be there.
            EXPECT_DOUBLE_EQ(receipt.CurrencyEdit1->value(), 0);   // no amount field of any caller moved
            EXPECT_DOUBLE_EQ(receipt.CurrencyEdit2->value(), 1);
        }
        EXPECT_TRUE(ui.messages().empty()) << ui.texts().join("|").toStdString();
        ui.verify();
    }
}

TEST_F(LineImportTest, AHeadingOnlySheetAppendsNothingAndResetsPaidToDue) {
    addWorkingLines("临时销售单", 2);
    saleCaller.due = 80;
    saleCaller.paid = 50;
    // A sheet without data lines is no fault: the window closes accepted and the total is handed
    // back unchanged at 80, which lifts paid from 50 to 80.
    ASSERT_TRUE(runImport(2, 3, 80, fixture("headingonly.xls")));
    EXPECT_EQ(tableRows(conn(), "临时销售单").size(), 2);
    EXPECT_EQ(form().ImportNextLineNo, 3);
    EXPECT_DOUBLE_EQ(saleCaller.due, 80);
    EXPECT_DOUBLE_EQ(saleCaller.paid, 80);
    EXPECT_EQ(saleCaller.handedBack, 1);
    auto& busy = forms::get<TysgcForm>();
    // Title and text can still be read after the run because the busy window is hidden, not
    // destroyed.
    EXPECT_EQ(busy.windowTitle(), "导入数据");
    EXPECT_EQ(busy.Panel1->text(), "正在导入，请稍候......");
    EXPECT_FALSE(busy.isVisible());
}

// ---- faults of the sheet and of the file: nothing appended, nothing handed back, the window stays open

struct FaultCase {
    const char* name;
    QString path;
    QString message;       // the whole message, or the part it must hold
    ui::Icon icon;
};

TEST_F(LineImportTest, AFaultySheetOrFileAppendsNothingAndKeepsTheWindowOpen) {
    const QString missing = QDir(programFolder()).filePath("没有这个文件.xls");
    // A workbook of the newer format is a zip package.
    const QString newer = QDir(programFolder()).filePath("新格式.xlsx");
    {
        // The file lives in its own block so that it is closed, and its bytes written out, before
        // the import opens it.
        QFile f(newer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length 8 is given because the text contains zero bytes; without it the array would
        // end at the first of them.
        f.write(QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(100, '\0'));
    }
    // The cases cover bad cells, unreadable files, paths that are no file and a blank path. Faults
    // in the cells come together in one message, in row order, each with its row and column. The
    // bound itself is already too large, since a value must lie below it.
    const QList<FaultCase> cases = {
        {"text in a number column", fixture("badnumber.xls"),
         "导入文件中有以下错误，没有导入任何数据：\n第3行G列：数量“十个”不是数字", ui::Icon::Error},
        {"empty product code", fixture("emptycode.xls"),
         "导入文件中有以下错误，没有导入任何数据：\n第4行A列：商品编号为空", ui::Icon::Error},
        {"amounts past any sum", fixture("overflow.xls"),
         "导入文件中有以下错误，没有导入任何数据：\n金额合计超出范围：数值的绝对值必须小于100000000000", ui::Icon::Error},
        {"numbers past the bound, negative or not adding up", fixture("pastbound.xls"),
         "导入文件中有以下错误，没有导入任何数据：\n"
         "第2行G列：数量“6901234567890123”超出范围：数值的绝对值必须小于100000000000\n"
         "第3行F列：单价“-2”不能为负数\n第3行H列：总金额“-2”不能为负数\n"
         "第4行H列：总金额“400”不等于单价×数量（360）",
         ui::Icon::Error},
        {"damaged file", fixture("damaged.xls"), "工作簿已损坏，无法读取：", ui::Icon::Error},
        {"not a workbook", fixture("notaworkbook.xls"), "不是Excel工作簿（.xls）：", ui::Icon::Error},
        {"wrong path", missing, "文件不存在：" + missing, ui::Icon::Error},
        {"a folder", programFolder(),
         "不是工作簿文件（是文件夹或设备）：" + programFolder() + "\n请选择一个Excel工作簿（.xls）文件。", ui::Icon::Error},
        {"a device", "/dev/null", "不是工作簿文件（是文件夹或设备）：/dev/null\n请选择一个Excel工作簿（.xls）文件。",
         ui::Icon::Error},
        {"the newer format", newer,
         "不是Excel工作簿（.xls）：新格式.xlsx\n这是新格式的Excel工作簿（.xlsx），不能直接读取：请在Excel中用“另存为”"
         "把它保存为“Excel 97-2003 工作簿（*.xls）”，再选择保存的.xls文件。",
         ui::Icon::Error},
        {"empty path", "   ", "请选择要导入的Excel文件！", ui::Icon::Warning},
    };
    addWorkingLines("临时单据", 3);
    TcgjhForm& receipt = forms::get<TcgjhForm>();
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Due and paid differ, so a hand-back that set paid to due would show even if the total
        // stayed at 60.
        receipt.CurrencyEdit1->setValue(60);
        receipt.CurrencyEdit2->setValue(40);
        // A message that ends in a colon is only the fixed beginning, with details following it;
        // the others are compared whole.
        if (c.message.endsWith("：")) {
            ui.expectMessageContaining(c.message).icon(c.icon);
        } else {
            ui.expectMessage(c.message).icon(c.icon);
        }
        EXPECT_FALSE(runImport(1, 4, 60, c.path));
        ui.verify();
        EXPECT_EQ(tableRows(conn(), "临时单据").size(), 3);
        // Line number and total are still the values the window was opened with, so the user can
        // pick another file and try again.
        EXPECT_EQ(form().ImportNextLineNo, 4);
        EXPECT_DOUBLE_EQ(form().ImportTotal, 60);
        EXPECT_DOUBLE_EQ(receipt.CurrencyEdit1->value(), 60);
        EXPECT_DOUBLE_EQ(receipt.CurrencyEdit2->value(), 40);
        // Asked in this order, a case in which no busy window was ever made passes without calling
        // get.
        EXPECT_FALSE(forms::exists<TysgcForm>() && forms::get<TysgcForm>().isVisible());
    }
}

TEST_F(LineImportTest, ASaleSheetWithARateOutsideZeroToOneOrAnAmountOffItsDiscountIsRefusedWhole) {
    addWorkingLines("临时销售单", 1);
    // Both lines are reported at once: 85 is a percentage where a share such as 0.85 is wanted,
    // and 17.5 differs from the computed 14.88.
    ui.expectMessage("导入文件中有以下错误，没有导入任何数据：\n"
                     "第2行G列：折扣率“85”必须在0到1之间（八五折为0.85）\n"
                     "第3行I列：总金额“17.5”不等于单价×折扣率×数量（14.88）")
        .icon(ui::Icon::Error);
    EXPECT_FALSE(runImport(2, 2, 30, fixture("salerate.xls")));
    ui.verify();
    EXPECT_EQ(tableRows(conn(), "临时销售单").size(), 1);
    EXPECT_EQ(saleCaller.handedBack, 0);
}

TEST_F(LineImportTest, ALineTheDatabaseRefusesTakesTheLinesBeforeItBackOut) {
    // The second line of the sheet (code 12) is refused after the first was written.
    conn().exec("create trigger [refuse12] before insert on [临时借货单] when new.[商品编号]='12' "
                "begin select raise(abort, '拒绝'); end");
    // Only the beginning is compared, because the rest comes from the refused insert.
    ui.expectMessageContaining("数据导入失败，没有导入任何数据：").icon(ui::Icon::Error);
    EXPECT_FALSE(runImport(3, 1, std::nullopt, fixture("stock.xls")));
    // The first line had been written before the trigger stopped the second, so an empty table
    // shows that both were undone as one unit.
    EXPECT_TRUE(tableRows(conn(), "临时借货单").isEmpty());
    EXPECT_EQ(stockCaller.refreshed, 0);
    EXPECT_EQ(form().ImportNextLineNo, 1);
}

TEST_F(LineImportTest, AnUnregisteredModeImportsNothing) {
    // The sheet is one that mode 3 imports without complaint, so the refusal is due to the mode
    // number alone.
    ui.expectMessage("导入方式9没有登记，不能导入！").icon(ui::Icon::Error);
    EXPECT_FALSE(runImport(9, 1, std::nullopt, fixture("stock.xls")));
    EXPECT_TRUE(tableRows(conn(), "临时借货单").isEmpty());
}

// ---- the window

TEST_F(LineImportTest, TheCallerPreparesTheWindowAndCancelImportsNothing) {
    // Leftovers of an earlier caller: opening must clear the path, while the total of 5 stays
    // because this mode has none of its own.
    form().Edit1->setText("/old/path.xls");
    form().ImportTotal = 5;
    ui.onModal<TsjdrForm>([](TsjdrForm& f) {
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_EQ(f.windowTitle(), "调拨单导入");
        EXPECT_EQ(f.Label2->text(), "数据导入");
        EXPECT_EQ(f.ImportMode, 3);
        EXPECT_EQ(f.ImportNextLineNo, 8);
        EXPECT_DOUBLE_EQ(f.ImportTotal, 5);   // modes 3 and 4 leave it as it was
        // A valid path is in place before cancelling, so the empty table is the work of the cancel
        // button and not of a missing file.
        f.Edit1->setText(fixture("stock.xls"));
        f.BitBtn3->click();
    });
    form().OpenForMode(3, "调拨单导入", 8);
    EXPECT_EQ(ui.modals().back().result, QDialog::Rejected);
    EXPECT_TRUE(tableRows(conn(), "临时借货单").isEmpty());
    EXPECT_EQ(stockCaller.refreshed, 0);
}

TEST_F(LineImportTest, ChooseFileOffersTheTemplateFolderAndACancelledChoiceKeepsThePath) {
    form().Edit1->setText("typed.xls");
    // An empty name stands for a chooser that was cancelled; the typed path must survive it.
    ui.nextOpenFile("");
    form().BitBtn2->click();
    EXPECT_EQ(form().Edit1->text(), "typed.xls");
    ui.nextOpenFile(fixture("sale.xls"));
    form().BitBtn2->click();
    EXPECT_EQ(form().Edit1->text(), fixture("sale.xls"));
    // The cancelled request is counted as well, hence two.
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests()[0].folder, programFolder() + "/模板文件");
    EXPECT_EQ(ui.fileRequests()[0].filter, "*.xls (*.xls)");
}

// ---- registration

TEST(LineImportModes, ATakenModeOrOneThatDoesNotFitItsTableIsRefused) {
    Caller caller;
    // A registry of its own keeps these refusals away from the shared one behind Modes().
    lineimport::Registry r;
    r.add(3, stockMode(caller));
    // Gives the refusal's text, or \"accepted\" when add went through, so a failed comparison
    // shows which of the two happened.
    const auto refusal = [&](int mode, const lineimport::Mode& m) -> QString {
        try {
            r.add(mode, m);
        } catch (const ui::RegistrationError& e) {
            return e.text();
        }
        return "accepted";
    };
    // Starts from a mode that fits and alters one thing, so each refusal below has a single cause.
    // The flag picks the sale layout, needed for the case about handBack.
    const auto changed = [&](const std::function<void(lineimport::Mode&)>& change, bool sale = false) {
        lineimport::Mode m = sale ? saleMode(caller) : stockMode(caller);
        change(m);
        return m;
    };
    using namespace lineimport;
    // The product code is mandatory and must have its own column kind. 序号 is refused as a sheet
    // column even though the table has it, as the import numbers the lines itself. 临时盘点商品 is
    // refused as a target for having no 序号 to number.
    const struct {
        int mode;
        Mode m;
        QString refusal;
    } cases[] = {
        {3, stockMode(caller), "“数据导入”的导入方式3已经登记过，不能再次登记！"},
        {4, changed([](Mode& m) { m.columns[0] = Text("商品编号"); }), "“数据导入”的导入方式4不能登记：没有商品编号列"},
        {4, changed([](Mode& m) { m.columns.push_back(Number("单价")); }),
         "“数据导入”的导入方式4不能登记：工作表“临时借货单”没有列“单价”"},
        {4, changed([](Mode& m) { m.columns[1] = Number("商品名称"); }), "“数据导入”的导入方式4不能登记：列“商品名称”的类型不对"},
        {4, changed([](Mode& m) { m.columns[1] = Text("序号"); }), "“数据导入”的导入方式4不能登记：工作表“临时借货单”没有列“序号”"},
        {4, changed([](Mode& m) { m.table = WorkingTable::StocktakeLines; }),
         "“数据导入”的导入方式4不能登记：工作表“临时盘点商品”没有序号"},
        {2, changed([](Mode& m) { m.handBack = nullptr; }, true),
         "“数据导入”的导入方式2不能登记：有金额列却没有交回金额的去处"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.mode, c.m), c.refusal);
    // The first mode 3 is still there, and the refused 4 and 2 left no entry behind.
    EXPECT_TRUE(r.find(3).has_value());
    EXPECT_FALSE(r.find(4).has_value());
    EXPECT_FALSE(r.find(2).has_value());
}

TEST(LineImportModes, ThePurchaseReceiptRegistersModeOne) {
    // There is no fixture here to register the openers. The call has to bear repeating within one
    // process, since the fixture's SetUp makes it before each of its tests.
    app::registerAllOpeners();
    const std::optional<lineimport::Mode> receipt = lineimport::Modes().find(1);
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->table, WorkingTable::Lines);
    EXPECT_TRUE(receipt->keepsTotal());
}

// ---- the template workbooks the build writes beside the program

TEST(LineImportTemplates, EachTemplateIsHeadedWithTheColumnsItsImportReads) {
    const QString folder = QStringLiteral(KORVEXS_TEMPLATE_DIR);
    const QList<std::pair<QString, QStringList>> templates = {
        {"进货单导入.xls", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量", "总金额"}},
        {"销售单导入.xls", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "折扣率", "数量", "总金额"}},
        {"调拨单导入.xls", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "数量"}},
        {"领料单导入.xls", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "数量"}},
        {"商品信息导入.xls",
         {"商品编号", "商品名称", "单位", "库存数量", "商品类型", "规格型号", "颜色", "最低库存", "预设进价",
          "预设售价", "提成金额", "生产厂商", "备注"}},
    };
    for (const auto& [name, titles] : templates) {
        SCOPED_TRACE(name.toStdString());
        platform::Workbook book = platform::Workbook::open(folder + "/" + name);
        QStringList heading;
        // Rows and columns of the workbook count from 1, and the titles stand in row 1.
        for (int c = 1; c <= book.columnCount(); ++c) heading << book.text(1, c);
        // Compares order and number as well, because an extra or shifted title would no longer
        // match the column the import reads.
        EXPECT_EQ(heading, titles);
        // The heading is the only row, so a template imported unfilled adds no lines.
        EXPECT_EQ(book.rowCount(), 1);
    }
}

TEST_F(LineImportTest, EachTemplateFilledInImportsAsItStands) {
    QTemporaryDir dir;
    // The script writes filled copies into a temporary folder and leaves the templates beside the
    // program alone. If it fails, the test stops here, since there would be nothing to import.
    ASSERT_EQ(QProcess::execute(QStringLiteral(KORVEXS_PYTHON3),
                                {QStringLiteral(KORVEXS_SOURCE_DIR) + "/scripts/make-templates.py", "--sample", dir.path()}),
              0);
    const struct {
        int mode;
        const char* file;
        const char* table;
    } lineTemplates[] = {{1, "进货单导入.xls", "临时单据"},
                         {2, "销售单导入.xls", "临时销售单"},
                         {3, "调拨单导入.xls", "临时借货单"},
                         {3, "领料单导入.xls", "临时借货单"}};
    for (const auto& t : lineTemplates) {
        SCOPED_TRACE(t.file);
        // Two of the templates share 临时借货单; without this the last one would find the line of the
        // one before and the count of 1 would fail.
        conn().exec(QStringLiteral("delete from [%1]").arg(t.table));
        EXPECT_TRUE(runImport(t.mode, 1, 0, dir.filePath(t.file)));
        const QList<QStringList> rows = tableRows(conn(), t.table);
        ASSERT_EQ(rows.size(), 1);
        // The first column is the line number given by the import and the last is the product code
        // from the sample line.
        EXPECT_EQ(rows[0].first(), "1");
        EXPECT_EQ(rows[0].last(), "SP0001");
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.texts().join("|").toStdString();

    platform::Workbook products = platform::Workbook::open(dir.filePath("商品信息导入.xls"));
    // The product template has no line mode. Its sheet is selected first and then read by the
    // product import, which collects problems in a list instead of showing messages.
    productimport::SelectProductSheet(products);
    const productimport::Sheet sheet = productimport::ReadProductSheet(products, conn());
    EXPECT_TRUE(sheet.problems.isEmpty()) << sheet.problems.join("|").toStdString();
    EXPECT_EQ(sheet.rows.size(), 1u);
}

}  // namespace
