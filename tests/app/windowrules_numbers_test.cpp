#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <cstdio>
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
#include "harness/windowwalk.h"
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
namespace ww = windowwalk;
using ww::s;

constexpr int kDeepestNest = 4;   // the command's window and three dialogs above it
constexpr auto kLongestCommand = std::chrono::seconds(240);   // every field of the command fed in turn

// A round presses everything once in order: what removes lines would undo the lines the round added
// before the save that is to meet the fed value.
bool removes(const QString& text) {
    return text.contains(QStringLiteral("删除")) || text.contains(QStringLiteral("清空")) ||
           text.contains(QStringLiteral("清除"));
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
class Feeder : public ww::NoFiles {
public:
    Feeder(QString command, std::function<void()> open, std::optional<Feed> feed)
        : command_(std::move(command)), open_(std::move(open)), feed_(std::move(feed)) {}

    void run() {
        const QSet<QWidget*> before = ww::shownWindows();
        step(nullptr, QStringLiteral("command"), [&] { open_(); });
        for (QWidget* w : ww::shownWindows() - before) probe(w);
        for (QWidget* w : ww::shownWindows() - before) w->hide();
    }

    // Every number field met, with whether its mark refuses a sign.
    const std::map<QString, bool>& fields() const { return fields_; }

    ui::Answer message(const ui::Message& m) override {
        messages_.push_back(m.text);
        if (qEnvironmentVariableIsSet("WINDOWRULES_TRACE")) std::fprintf(stderr, "MESSAGE %s\n", s(m.text).c_str());
        return feed_ ? bold(m.buttons) : ww::cautious(m.buttons);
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

private:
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
        const ww::Step watched(s(what));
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

    bool pressable(QAbstractButton* b, QWidget* window) const {
        if (!ww::pressable(b, window)) return false;
        const QString text = ww::textOf(b);
        return !ww::isExit(text) && !(feed_ && removes(text));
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
        const ww::Step inWindow(s(path_.last()));
        QSet<QObject*> pressed;
        for (const ww::TabPage& page : ww::tabPages(window)) {
            if (!alive()) break;
            if (!page.reachable(window)) continue;
            if (page.index >= 0) page.tabs->setCurrentIndex(page.index);
            for (QAbstractButton* b : ww::buttonsOf(w)) {
                QPointer<QAbstractButton> button(b);
                if (!alive()) break;
                if (!button || pressed.contains(b) || !pressable(b, w)) continue;
                pressed.insert(b);
                step(w, ww::describe(b), [&] {
                    if (button) button->click();
                });
            }
            for (QAbstractItemView* v : w ? w->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>{}) {
                QPointer<QAbstractItemView> view(v);
                if (!alive()) break;
                if (!view || pressed.contains(v) || !ww::clickable(v, w)) continue;
                pressed.insert(v);
                step(w, QStringLiteral("double-click ") + ww::describe(v), [&] {
                    if (!view) return;
                    const QModelIndex first = ww::firstRow(view);
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, ww::clickPoint(view, first));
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
    int depth_ = 0;
    QStringList path_;
    QStringList messages_;
    std::map<QString, bool> fields_;
    ww::StandIn standIn_{*this, [this] { return s(where()); }};
};

// Two warehouses with stock of a priced product and of the material of its bill, a supplier, a customer
// and an employee, so that line dialogs open and documents can be saved as far as their numbers let them.
void addRows(db::Connection& c) {
    ww::addParties(c);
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

class WindowNumberRulesTest : public ww::CommandTest<int> {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        addRows(conn());
    }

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
    const ww::Watched watched(s(command), kLongestCommand);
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
