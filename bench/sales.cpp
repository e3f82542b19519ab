// The sales window on a database of 20,000 products and 1,000,000 document lines (50,000 sales of 20
// lines): opening the sales add-items window, the sales line dialog for a new line of a product sold
// 2,000 times (its customer history read and shown), and saving an audited 50-line sale through the
// window, checks and postings included. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/bcts.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/linedialog.h"
#include "sales/spxs.h"
#include "sales/spxsxgsp.h"
#include "sales/spxszjsp.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// Times three tasks of the sales window on generated data, working through the real forms with
// BenchUi in place of a user. The first benchmark to run builds the static Setup: connection,
// data, answers and operator, in that order, and the others share it. Two benchmarks only read;
// the last one stores sales that remain in the database. The history and saving benchmarks compare
// row counts at the end and report an error on a mismatch.
constexpr int kProducts = 20000;
constexpr int kCategories = 200;
constexpr int kSales = 50000;
constexpr int kLinesPerSale = 20;
constexpr int kHistoryProduct = 7;   // on one line of every 25th sale: 2,000 sales

// The operator of the benchmark: audited state chosen, every question answered OK, other windows closed.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    // The state dialog is worked through its own controls: the radio button is checked before the
    // click, so that the click handler finds the choice made. Other dialogs get Rejected, which
    // lets window openers return without a user.
    int modal(QDialog* d) override {
        if (auto* state = dynamic_cast<TbctsForm*>(d)) {
            state->show();
            state->RadioButton1->setChecked(true);
            state->BitBtn1->click();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, kCategories, 20);
    // The first function spreads products over categories 1 to 200, product 200 starting again at
    // 1. The second gives a null for every third product (0, 3, 6) and a date for the rest.
    benchdb::insertStockedProducts(
        c, kProducts,
        {[](int i) { return QVariant(1 + i % kCategories); },
         [](int i) { return i % 3 ? QVariant(QStringLiteral("2024-01-05")) : QVariant(); }});
    c.exec("update [商品信息] set [预设售价]=[最近进价]*1.3");
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    for (int s = 0; s < kSales; ++s) {
        // Both parts count from 1 and stay within four digits: s = 9998 gives 0001 9999, s = 9999
        // gives 0002 0001, and the last sale, 49999, gives 0006 0005.
        const QString number = QStringLiteral("XS23%1%2").arg(s / 9999 + 1, 4, 10, QLatin1Char('0')).arg(s % 9999 + 1, 4, 10, QLatin1Char('0'));
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象]) "
               "values(:d,'2023-01-01','已审核','普通客户','主仓库',200,200,0,0,'张三','超级用户',0,'商品销售',"
               "'销售付款','商品销售付款','销售单',2)",
               {{"d", number}});
        for (int l = 0; l < kLinesPerSale; ++l) {
            // Sales take consecutive blocks of 20 products, starting over every 1,000 sales, so an
            // ordinary product is sold about 50 times.
            int p = (s * kLinesPerSale + l) % kProducts;
            // The ordinary run must skip the history product, or its count would exceed 2,000; its
            // place goes to product 8. This test has to come before the next line, which puts
            // product 7 in on purpose.
            if (p == kHistoryProduct) ++p;
            if (l == 0 && s % 25 == 0) p = kHistoryProduct;
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:d,:c,'商品','标准','','个',10,1,1,10)",
                   {{"d", number}, {"c", productCode(p)}});
        }
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        // The folder is new each time, so generate follows without a test of the result.
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-sales-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OpenSaleAddItemsWindow(benchmark::State& state) {
    setup();
    auto& w = forms::get<TspxszjspForm>();
    for (auto _ : state) {
        // BenchUi rejects the modal showing, so each call covers preparing the window and leaving
        // it.
        w.OpenAddItems(kIntoSaleLines, QStringLiteral("主仓库"));   // closes its lists when it leaves
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_OpenSaleAddItemsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaleLineDialogWithHistory(benchmark::State& state) {
    setup();
    auto& history = korvexsDMForm().ADOQ_xsspjl;
    int rows = 0;
    for (auto _ : state) {
        // Reading the product is part of the timed work. The result is used unchecked because
        // product 7 is always generated.
        const auto product = ReadLineProduct(productCode(kHistoryProduct));
        ShowNewSaleLine(*product, product->totalStock, 13);   // the history closes with the dialog
        state.PauseTiming();
        // The dialog leaves no rows to count, so the same history is read once more outside the
        // timing, then closed to give the next dialog the same start.
        history.close();
        history.param(QStringLiteral("spbh"), productCode(kHistoryProduct)).open();
        rows = history.recordCount();
        history.close();
        state.ResumeTiming();
    }
    state.counters["history"] = rows;
    // 50,000 / 25 = 2,000. This benchmark is registered before the saving one, whose first round
    // sells products 0 to 49 and so product 7 too.
    if (rows != kSales / 25) state.SkipWithError("the history has not the expected rows");
}
BENCHMARK(BM_SaleLineDialogWithHistory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveAudited50LineSale(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TspxsForm>();
    ui::install(std::make_shared<BenchUi>());
    // Called once, outside the loop: later rounds rely on the state in which the window is left
    // after a save.
    w.OpenSale();   // lists, defaults, number; the modal showing is answered at once
    w.ComboBox2->setCurrentText(QStringLiteral("张三"));
    const QString countSaved = QStringLiteral("select count(*) from [单据汇总] where [业务类型]='商品销售'");
    const int before = dm.mainADOC.scalar(countSaved).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The working table is refilled by direct statements, so its dataset is closed first and
        // opened again after the last line to read the new rows.
        dm.ADODS_tmpxsd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::SaleLines);
        double due = 0;
        for (int l = 0; l < 50; ++l) {
            WorkingLine line;
            // Round 0 sells products 0 to 49, round 1 products 50 to 99; round 400 starts over at
            // 0.
            line.productCode = productCode((round * 50 + l) % kProducts);
            line.productName = QStringLiteral("商品");
            line.unit = QStringLiteral("个");
            line.price = 2.5;
            line.discountRate = 0.8;
            line.quantity = 5;
            // Agrees with the fields above: 2.5 * 0.8 * 5 = 10, so 50 lines come to 500.
            line.amount = 10;
            AppendWorkingLine(dm.mainADOC, WorkingTable::SaleLines, line);
            due += 10;
        }
        dm.ADODS_tmpxsd.open();
        // Both amounts are set to the same 500, after the lines are in place and before the save
        // reads them.
        w.CurrencyEdit1->setValue(due);
        w.CurrencyEdit2->setValue(due);
        ++round;
        state.ResumeTiming();
        // The timed step, including the state dialog that BenchUi answers. A click on a disabled
        // button does nothing, which the count after the loop would reveal.
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar(countSaved).toInt() - before != round) state.SkipWithError("a sale was not saved");
}
BENCHMARK(BM_SaveAudited50LineSale)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
