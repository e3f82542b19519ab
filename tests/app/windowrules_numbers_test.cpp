#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "harness/numberwalk.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "production/lltldoc.h"
#include "production/scd.h"
#include "stockdocs/stockdoc.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

// Every registered command's window, and every dialog it opens, with each of its number fields (found by
// the marks the shared pieces leave, not by a list) fed in turn a value past the bound, and -1 where the
// field's mark says the sign has no use. Everything is pressed once with every question answered yes, so
// that saves go as far as they can; no table may then hold the fed number, and a line dialog's 确定 may
// not close over it without a word.
namespace {

namespace nw = numberwalk;

std::string s(const QString& t) { return t.toStdString(); }

constexpr int kDeepestNest = 4;   // the command's window and three dialogs above it
constexpr unsigned kLongestCommandSeconds = 240;

// A press that never returns cannot be stopped from the thread it blocks: the alarm ends the test
// program, naming the step in progress.
char currentStep[2048];

void hung(int) {
    const char head[] = "HANG: did not return: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, currentStep, strnlen(currentStep, sizeof currentStep));
    (void)!write(2, "\n", 1);
    std::_Exit(3);
}

struct Alarm {
    Alarm() {
        std::signal(SIGALRM, hung);
        alarm(kLongestCommandSeconds);
    }
    ~Alarm() { alarm(0); }
};

const QStringList& leftOut() {
    static const QStringList l = {cmd::kExit};
    return l;
}

QString plain(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

QString textOf(QObject* o) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return plain(b->text().isEmpty() ? b->toolTip() : b->text());
    return {};
}

QString describe(QObject* o) {
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(), textOf(o));
}

bool isExit(const QString& text) {
    return text == QStringLiteral("退出") || text == QStringLiteral("关闭") || text == QStringLiteral("返回");
}

// A round presses everything once in order: what removes lines would undo the lines the round added
// before the save that is to meet the fed value.
bool removes(const QString& text) {
    return text.contains(QStringLiteral("删除")) || text.contains(QStringLiteral("清空")) ||
           text.contains(QStringLiteral("清除"));
}

ui::Answer cautious(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::Ok: return ui::Answer::Ok;
    case ui::Buttons::OkCancel: return ui::Answer::Cancel;
    case ui::Buttons::YesNo: return ui::Answer::No;
    case ui::Buttons::YesNoCancel: return ui::Answer::Cancel;
    }
    return ui::Answer::Cancel;
}

ui::Answer bold(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel: return ui::Answer::Ok;
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
    }
    return ui::Answer::Ok;
}

struct Feed {
    QString key;     // numberwalk::fieldKey
    QString value;
};

// One round of the command: its windows pressed through; with a feed, the one field fed whenever its
// window shows, and every press watched for what it writes.
class Feeder : public ui::Ui {
public:
    Feeder(QString command, std::function<void()> open, std::optional<Feed> feed)
        : command_(std::move(command)), open_(std::move(open)), feed_(std::move(feed)) {
        previous_ = ui::installedUi();
        ui::install(std::shared_ptr<ui::Ui>(this, [](ui::Ui*) {}));
        ui::setCaughtObserver([this](const QString& text) {
            ADD_FAILURE() << "exception out of a handler at " << s(where()) << ": " << s(text);
        });
    }
    ~Feeder() override {
        ui::setCaughtObserver({});
        ui::install(previous_);
    }

    void run() {
        const QSet<QWidget*> before = shownWindows();
        step(nullptr, QStringLiteral("command"), [&] { open_(); });
        for (QWidget* w : shownWindows() - before) probe(w);
        for (QWidget* w : shownWindows() - before) w->hide();
    }

    // Every number field met, with whether its mark refuses a sign.
    const std::map<QString, bool>& fields() const { return fields_; }

    ui::Answer message(const ui::Message& m) override {
        messages_.push_back(m.text);
        if (qEnvironmentVariableIsSet("WINDOWRULES_TRACE")) std::fprintf(stderr, "MESSAGE %s\n", s(m.text).c_str());
        return feed_ ? bold(m.buttons) : cautious(m.buttons);
    }

    int modal(QDialog* dialog) override {
        if (depth_ >= kDeepestNest) return QDialog::Rejected;
        ++depth_;
        QPointer<QDialog> guard(dialog);
        dialog->setResult(0);
        dialog->show();
        probe(dialog);
        if (guard && guard->isVisible()) guard->reject();
        const int result = guard ? guard->result() : int(QDialog::Rejected);
        --depth_;
        return result;
    }

    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }

private:
    static QSet<QWidget*> shownWindows() {
        QSet<QWidget*> set;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) set.insert(w);
        return set;
    }

    QString where() const { return command_ + QStringLiteral(" > ") + path_.join(QStringLiteral(" > ")); }

    // The fed field of `window`, when the round feeds one there; the window's fields are noted.
    QWidget* feedInto(QWidget* window) {
        QWidget* fed = nullptr;
        for (QWidget* f : nw::numberFields(window)) {
            const QString key = nw::fieldKey(f);
            fields_.emplace(key, nw::takesNoSign(f));
            if (feed_ && key == feed_->key && f->isEnabled() && f->isVisibleTo(window)) {
                nw::setFieldText(f, feed_->value);
                fed = f;
            }
        }
        return fed;
    }

    // One press; with a feed, what it wrote past the rules fails the test, naming the press.
    void step(QWidget* window, const QString& what, const std::function<void()>& press) {
        QPointer<QWidget> w(window);
        QWidget* fed = window ? feedInto(window) : nullptr;
        const bool minusOne = feed_ && feed_->value == nw::kMinusOne;
        auto& c = korvexsDMForm().mainADOC;
        const nw::Counts before = feed_ ? nw::numbersPastRules(c, minusOne) : nw::Counts{};
        const int said = messages_.size();
        path_ << what;
        const std::string at = s(where());
        std::snprintf(currentStep, sizeof currentStep, "%s", at.c_str());
        if (qEnvironmentVariableIsSet("WINDOWRULES_TRACE")) std::fprintf(stderr, "STEP %s\n", at.c_str());
        try {
            press();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception escaped at " << s(where()) << ": " << e.what();
        }
        QCoreApplication::processEvents();
        if (feed_) {
            if (!c.isOpen()) {
                ADD_FAILURE() << s(where()) << " left the database closed";
            } else if (const QStringList wrote = nw::grown(before, nw::numbersPastRules(c, minusOne)); !wrote.isEmpty()) {
                ADD_FAILURE() << s(where()) << ": with " << s(feed_->key) << " = " << s(feed_->value) << " it wrote "
                              << s(wrote.join(QStringLiteral(", ")));
            }
            auto* dialog = qobject_cast<QDialog*>(window);
            if (fed && dialog && what.endsWith(QStringLiteral("\"确定\"")) && w && !w->isVisible() &&
                dialog->result() == QDialog::Accepted && messages_.size() == said)
                ADD_FAILURE() << s(where()) << ": took " << s(feed_->value) << " in " << s(feed_->key)
                              << " without a word";
        }
        path_.removeLast();
    }

    static std::vector<QAbstractButton*> buttonsOf(QWidget* window) {
        std::vector<QAbstractButton*> list;
        QSet<QAbstractButton*> seen;
        auto take = [&](QWidget* w) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (!b || seen.contains(b) || b->window() != window) return;
            if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) return;
            seen.insert(b);
            list.push_back(b);
        };
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) take(w);
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) take(b);
        return list;
    }

    bool pressable(QAbstractButton* b, QWidget* window) const {
        const bool feeding = feed_.has_value();
        if (!b->isEnabled() || !b->isVisibleTo(window)) return false;
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) return false;
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->menu()) return false;
        if (b->objectName().startsWith(QLatin1String("qt_"))) return false;
        const QString text = textOf(b);
        return !isExit(text) && !(feeding && removes(text));
    }

    // A choice the window leaves open (a warehouse, a handler) is made as an operator would: the k-th
    // open choice of the window takes the k-th item, so that two warehouse choices differ.
    static void chooseEmptyChoices(QWidget* window) {
        int k = 0;
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (box->window() != window || !box->isEnabled() || box->count() == 0 || box->currentIndex() >= 0) continue;
            box->setCurrentIndex(k++ % box->count());
        }
    }

    // Every button and grid of each tab page once, then the close box.
    void probe(QWidget* window) {
        // the print preview shows what the books hold and writes nothing; its printer setup is the system's
        if (dynamic_cast<TVornPreview*>(window)) {
            window->hide();
            return;
        }
        chooseEmptyChoices(window);
        QPointer<QWidget> w(window);
        auto alive = [&] { return w && w->isVisible(); };
        path_ << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
        std::vector<std::pair<QPointer<QTabWidget>, int>> visits{{nullptr, -1}};
        for (QTabWidget* t : window->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) visits.emplace_back(t, i);
        QSet<QObject*> pressed;
        for (auto& [tabs, index] : visits) {
            if (!alive()) break;
            if (index >= 0) {
                if (!tabs || !tabs->isVisibleTo(window) || !tabs->isTabEnabled(index)) continue;
                tabs->setCurrentIndex(index);
            }
            for (QAbstractButton* b : buttonsOf(w)) {
                QPointer<QAbstractButton> button(b);
                if (!alive()) break;
                if (!button || pressed.contains(b) || !pressable(b, w)) continue;
                pressed.insert(b);
                step(w, describe(b), [&] {
                    if (button) button->click();
                });
            }
            for (QAbstractItemView* v : w ? w->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>{}) {
                QPointer<QAbstractItemView> view(v);
                if (!alive()) break;
                if (!view || qobject_cast<QHeaderView*>(v) || pressed.contains(v)) continue;
                if (!v->isEnabled() || !v->isVisibleTo(w) || v->window() != w) continue;
                pressed.insert(v);
                step(w, QStringLiteral("double-click ") + describe(v), [&] {
                    if (!view) return;
                    QPoint at(5, 5);
                    if (QAbstractItemModel* m = view->model(); m && m->rowCount(view->rootIndex()) > 0) {
                        int column = 0;
                        if (auto* table = qobject_cast<QTableView*>(view.data()))
                            while (column < m->columnCount() - 1 && table->isColumnHidden(column)) ++column;
                        const QModelIndex first = m->index(0, column, view->rootIndex());
                        view->scrollTo(first);
                        at = view->visualRect(first).center();
                    }
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                });
            }
        }
        if (alive()) step(w, QStringLiteral("close box"), [&] { realevents::pressCloseBox(*w); });
        if (alive()) w->hide();
        path_.removeLast();
    }

    QString command_;
    std::function<void()> open_;
    std::optional<Feed> feed_;
    std::shared_ptr<ui::Ui> previous_;
    int depth_ = 0;
    QStringList path_;
    QStringList messages_;
    std::map<QString, bool> fields_;
};

// Two warehouses with stock of a priced product and of the material of its bill, a supplier, a customer
// and an employee, so that line dialogs open and documents can be saved as far as their numbers let them.
void addRows(db::Connection& c) {
    partytest::addWarehouse(c, QStringLiteral("二号仓库"), QStringLiteral("李四"));
    partytest::addSupplier(c, QStringLiteral("甲供货商"), QStringLiteral("王五"), QStringLiteral("123"));
    partytest::addCustomer(c, QStringLiteral("乙客户"), QStringLiteral("赵六"), QStringLiteral("456"));
    partytest::addEmployee(c, QStringLiteral("张三"), QStringLiteral("业务员"));
    productrows::addProduct(c, QStringLiteral("P001"), QStringLiteral("螺丝"));
    productrows::addPrices(c, QStringLiteral("P001"));
    partytest::addWarehouse(c, QStringLiteral("三号仓库"), QStringLiteral("李四"));
    productrows::addStock(c, QStringLiteral("P001"), QStringLiteral("二号仓库"), 100);
    productrows::addStock(c, QStringLiteral("P001"), QStringLiteral("三号仓库"), 100);
    c.exec("update [商品信息] set [库存数量]=200,[成本价]=1,[商品类型]='成品' where [商品编号]='P001'");
    // a material for the product's bill, so that production and the bill's editor open their line dialogs
    productrows::addProduct(c, QStringLiteral("P002"), QStringLiteral("木板"));
    productrows::addStock(c, QStringLiteral("P002"), QStringLiteral("二号仓库"), 100);
    productrows::addStock(c, QStringLiteral("P002"), QStringLiteral("三号仓库"), 100);
    c.exec("update [商品信息] set [库存数量]=200,[成本价]=1,[商品类型]='原材料' where [商品编号]='P002'");
    c.exec("insert into [产品配料] values('P001','P002','木板','原材料',1,'二号仓库')");
}

QStringList commandsToRun() {
    app::registerAllOpeners();
    QStringList list;
    for (const QString& c : app::registeredCommands())
        if (!leftOut().contains(c)) list << c;
    return list;
}

const QStringList& commands() {
    static const QStringList l = commandsToRun();
    return l;
}

class WindowNumberRulesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        app::registerAllOpeners();
        db_ = std::make_unique<harness::SchemaDb>();
        app::setCurrentOperator(app::kSuperUser);
        addRows(db_->connection());
    }
    void TearDown() override {
        app::setCurrentOperator(QString());
        db_.reset();
    }
    std::unique_ptr<harness::SchemaDb> db_;

public:
    static std::vector<int> cases() {
        std::vector<int> v;
        for (int i = 0; i < commands().size(); ++i) v.push_back(i);
        return v;
    }
    static std::string nameOf(const ::testing::TestParamInfo<int>& info) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "Command_%02d", info.param);
        return buf;
    }
};

// The feeds of one command: found by a first round that feeds nothing.
void feedEveryField(const QString& command, const std::function<void()>& open) {
    std::map<QString, bool> fields;
    {
        Feeder discover(command, open, std::nullopt);
        discover.run();
        fields = discover.fields();
    }
    for (const auto& [key, noSign] : fields) {
        if (qEnvironmentVariableIsSet("WINDOWRULES_FIELDS"))
            std::fprintf(stderr, "FIELD %s > %s%s\n", s(command).c_str(), s(key).c_str(), noSign ? " (not negative)" : "");
        QStringList values = {nw::kPastBound};
        if (noSign) values << nw::kMinusOne;
        for (const QString& value : values) {
            SCOPED_TRACE(s(key + QStringLiteral(" = ") + value));
            Feeder feeder(command, open, Feed{key, value});
            feeder.run();
        }
    }
}

TEST_P(WindowNumberRulesTest, EveryNumberFieldRefusesWhatIsPastItsRulesAndWritesNothing) {
    const QString command = commands().at(GetParam());
    SCOPED_TRACE(s(command));
    Alarm alarm;
    feedEveryField(command, [&] { app::runCommand(command); });
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowNumberRulesTest, ::testing::ValuesIn(WindowNumberRulesTest::cases()),
                         WindowNumberRulesTest::nameOf);

// ---- the saves themselves: a number that came by a path of its own is refused there too

struct SaveCase {
    const char* name;
    std::function<void(db::Connection&)> save;
};

TradeHeader auditedTrade(TradeKind kind, const QString& party, double due, double paid) {
    TradeHeader h = makeTradeHeader(kind);
    h.date = "2026-03-01";
    h.party = party;
    h.warehouse = "二号仓库";
    h.state = kStateAudited;
    h.due = due;
    h.paid = paid;
    return h;
}

TradeLine tradeLine(double price, double quantity, double amount) {
    TradeLine l;
    l.productCode = "P001";
    l.price = price;
    l.quantity = quantity;
    l.amount = amount;
    return l;
}

const std::vector<SaveCase>& saveCases() {
    static const std::vector<SaveCase> cases = {
        {"sale line past the bound",
         [](db::Connection& c) {
             const TradeLine l = tradeLine(2.5, 1e19, 2.5e19);
             SaveTradeDocument(c, auditedTrade(TradeKind::Sale, "乙客户", l.amount, l.amount), {l});
         }},
        {"receipt paid past the bound",
         [](db::Connection& c) {
             SaveTradeDocument(c, auditedTrade(TradeKind::PurchaseReceipt, "甲供货商", 1, 1e14), {tradeLine(1, 1, 1)});
         }},
        {"loss line past the bound",
         [](db::Connection& c) {
             StockDocument d;
             d.kind = StockKind::Loss;
             d.date = "2026-03-01";
             d.warehouse = "二号仓库";
             d.lines.push_back({"P001", "螺丝", "个", "", "", 0, 99999999999999999999.0, 0, ""});
             SaveStockDocument(c, d);
         }},
        {"requisition line past the bound",
         [](db::Connection& c) {
             Requisition r;
             r.date = "2026-03-01";
             r.fromWarehouse = "二号仓库";
             r.toWarehouse = "三号仓库";
             r.lines.push_back({"P001", "螺丝", "个", "", "", 1e19});
             SaveRequisition(c, r);
         }},
        {"production line of nothing",
         [](db::Connection& c) {
             ProductionHeader h;
             h.date = "2026-03-01";
             h.warehouse = "二号仓库";
             h.audited = true;
             SaveProductionOrder(c, h, {{1, "P001", "螺丝", "个", "", "", 0, 1, 0}});
         }},
    };
    return cases;
}

class SaveBoundTest : public SchemaDbTest {};

TEST_F(SaveBoundTest, EachSaveRefusesALinePastTheBoundAndWritesNothing) {
    addRows(conn());
    const auto books = [this] {
        return conn()
            .scalar("select (select count(*) from [单据汇总]) || '/' || (select total([数量]) from [商品库存]) || '/' || "
                    "(select count(*) from [报损单]) || '/' || (select count(*) from [领退单]) || '/' || "
                    "(select count(*) from [生产单]) || '/' || (select count(*) from [现金银行明细])")
            .toString();
    };
    for (const SaveCase& c : saveCases()) {
        SCOPED_TRACE(c.name);
        const nw::Counts before = nw::numbersPastRules(conn(), false);
        const QString stood = books();
        EXPECT_THROW(c.save(conn()), db::Error);
        EXPECT_EQ(nw::grown(before, nw::numbersPastRules(conn(), false)), QStringList{});
        EXPECT_EQ(books(), stood);
    }
}

}  // namespace
