// The retail counter on a database of 20,000 products and 100,000 document lines (20,000 sales of 5 lines)
// beside 500 held sales of 5 lines: a code entered with 50 lines already in the sale (the product read,
// the line written, the grid and the total brought up to date), a 50-line checkout with its receipt
// rendered and previewed, and "解挂" listing the 500 held sales. The database is made afresh under a
// temporary folder unless KORVEXS_RETAIL_DIR names a folder to keep it in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "app/vornpreview.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "sales/fk.h"
#include "sales/jg.h"
#include "sales/posxs.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// Drives the counter window from code and times three of its actions against one shared database.
// The first benchmark to run calls setup(), which connects, generates the data if the connect asks
// for it, installs BenchUi and sets the operator; later ones reuse all of that. Each benchmark
// prepares the window through counterWithLines and calls the handlers directly, with BenchUi
// answering the dialogs. Upkeep inside the two writing loops is kept out of the timing, and every
// benchmark checks a row count, so a run that did not do its work is reported as an error instead
// of a fast time.
constexpr int kProducts = 20000;
constexpr int kSales = 20000;
constexpr int kHeld = 500;
constexpr int kLinesPerSale = 5;
constexpr int kLinesInSale = 50;

// The operator: every question answered OK, the payment confirmed as due, other windows closed at once.
class BenchUi : public ui::Ui {
public:
    // Every message is answered OK, so an error would pass silently; printing it is what shows why
    // a later count check failed.
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    // The payment dialog is not run: its result field is set here, before Accepted is returned,
    // because the caller reads the dialog afterwards.
    int modal(QDialog* d) override {
        if (auto* pay = dynamic_cast<TfkForm*>(d)) {
            pay->PaymentConfirmed = 1;
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void insertDocument(db::Connection& c, const QString& number, bool held, int first) {
    c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
           "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象]) "
           "values(:d,'2023-01-01',:s,:k,:w,50,50,0,0,'','','','',0,'商品销售','销售付款','商品销售付款','销售单',2)",
           {{"d", number},
            {"s", held ? QString() : QStringLiteral("已审核")},
            {"k", held ? QString() : QStringLiteral("普通客户")},
            {"w", held ? QString() : QStringLiteral("主仓库")}});
    // The products step by 37 and wrap at the end of the range: first = 19995 gives 19995, 32, 69,
    // 106 and 143. Five lines of 10 make the 50 written in the header.
    for (int l = 0; l < kLinesPerSale; ++l)
        c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
               "[总金额]) values(:d,:c,:n,'标准','','个',10,1,1,10)",
               {{"d", number}, {"c", productCode((first + l * 37) % kProducts)},
                {"n", QStringLiteral("商品%1").arg((first + l * 37) % kProducts)}});
}

void generate(db::Connection& c) {
    // One transaction spans all the inserts, 20,500 headers and 102,500 lines; nothing is
    // committed before t.commit().
    db::Transaction t(c);
    benchdb::insertStockedProducts(c, kProducts);
    // Must follow the product insert, since the update reaches only rows that exist already.
    c.exec("update [商品信息] set [预设售价]=[最近进价]*1.3");
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    for (int s = 0; s < kSales; ++s)
        insertDocument(c, QStringLiteral("XS2301%1").arg(s + 1, 6, 10, QLatin1Char('0')), false, s * kLinesPerSale);
    // The XS2302 prefix keeps the held numbers apart from the XS2301 ones of the stored sales.
    for (int h = 0; h < kHeld; ++h)
        insertDocument(c, QStringLiteral("XS2302%1").arg(h + 1, 6, 10, QLatin1Char('0')), true, h * 11);
    t.commit();
}

struct Setup {
    // Lives as long as the static Setup, so the temporary folder stays until the program ends.
    QTemporaryDir dir;
    Setup() {
        const QByteArray keep = qgetenv("KORVEXS_RETAIL_DIR");
        const QString folder = keep.isEmpty() ? dir.path() : QString::fromLocal8Bit(keep);
        // generate writes fixed document numbers, so it runs only when the connect returns true
        // and not again over a folder that is already filled.
        if (benchdb::connectProgramFolder(folder, QStringLiteral("bench-retail-key")))
            generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

// Built at the first call, from inside a benchmark, and shared by all: sales stored by one
// benchmark are still there for the next.
Setup& setup() {
    static Setup s;
    return s;
}

// The counter prepared by its opener (the modal showing answered at once), with `lines` codes entered.
TposxsForm& counterWithLines(int lines, int round) {
    auto& w = forms::get<TposxsForm>();
    w.OpenSale();
    w.ComboBox2->setCurrentText(QStringLiteral("张三"));
    for (int l = 0; l < lines; ++l) {
        // The 50 codes of a sale are 13 apart and so all different; round 1 enters 50, 63, 76 up
        // to 687.
        w.Edit2->setText(productCode((round * kLinesInSale + l * 13) % kProducts));
        w.Edit2Enter();
    }
    return w;
}

// deleteLater leaves each preview alive while the list is walked; deleting it at once would also
// destroy child widgets still in that list.
void closePreviews() {
    for (QWidget* top : QApplication::allWidgets())
        if (auto* p = qobject_cast<TVornPreview*>(top)) p->deleteLater();
    QApplication::processEvents();
}

void BM_CodeEntryWith50Lines(benchmark::State& state) {
    setup();
    auto& w = counterWithLines(kLinesInSale, 0);
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    int i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 20,000, so the codes run 0, 7919, 15838, 3757 and on through
        // every product. The first is already in the sale and must still add a line.
        w.Edit2->setText(productCode((i++ * 7919) % kProducts));
        w.Edit2Enter();
        state.PauseTiming();
        if (lines.recordCount() != kLinesInSale + 1) state.SkipWithError("the line was not added");
        // The new line is taken to be the last one; removing it gives each iteration the same
        // 50-line start.
        lines.last();
        lines.remove();   // back to 50 lines
        state.ResumeTiming();
    }
    state.counters["lines"] = kLinesInSale;
}
BENCHMARK(BM_CodeEntryWith50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Checkout50LinesWithReceipt(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    const QString countSaved = QStringLiteral("select count(*) from [单据汇总] where [状态]='已审核'");
    // Counted anew at each call, because the library may call this function several times and
    // earlier sales stay stored.
    const int before = dm.mainADOC.scalar(countSaved).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Entering the lines is not timed. Raising round first makes it equal the number of
        // checkouts when the loop ends.
        auto& w = counterWithLines(kLinesInSale, ++round);
        state.ResumeTiming();
        w.BitBtn7Click();
        state.PauseTiming();
        // Without this the previews of earlier rounds would pile up and weigh on later ones.
        closePreviews();
        state.ResumeTiming();
    }
    if (dm.mainADOC.scalar(countSaved).toInt() - before != round) state.SkipWithError("a sale was not stored");
}
BENCHMARK(BM_Checkout50LinesWithReceipt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ResumeListOf500HeldSales(benchmark::State& state) {
    setup();
    auto& w = counterWithLines(0, 0);
    int listed = 0;
    for (auto _ : state) {
        w.BitBtn6Click();
        state.PauseTiming();
        auto& list = korvexsDMForm().ADODS_tmpgzd;
        // The list may be closed again once its window has been answered, so it is reopened,
        // untimed, to be counted.
        if (!list.isOpen()) list.open();
        listed = list.recordCount();
        state.ResumeTiming();
    }
    state.counters["held"] = listed;
    if (listed != kHeld) state.SkipWithError("the list has not the held sales");
}
BENCHMARK(BM_ResumeListOf500HeldSales)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
