#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <climits>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/numberwalk.h"
#include "harness/productrows.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/windowwalk.h"
#include "ui/datagrid.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

// Every registered command run as the super user on an empty and on a small database: its window gets every
// enabled button, tool button, menu action and grid double-click pressed once, in tab order, every message
// answered the cautious way and every further modal closed by its close box, the window's exit last. Nothing
// may crash, throw out of a handler, hang, nest modals without end or write a row.
//
// On the way every window and dialog the walk meets is held to the operator's rules, found by its widgets:
// - a focused button presses on Enter (the walk presses every button so), and Enter on a grid row of a
//   window without Enter-as-Tab does what a double click does;
// - a window holding typed lines or a basket (a grid over a working table 临时…, given a line for the check)
//   keeps them on Esc and asks before its close box drops them;
// - a line dialog (a "…数量：" field), or a dialog whose one field is a number to type, opens with that field
//   focused and selected, again at a second opening after a mouse click on its 确定 took the focus;
// - every dialog above the command's window has a parent window, so it cannot go behind it.
// The list grids of a window holding a basket are double-clicked as well, so its line dialogs are met.
namespace {

namespace ww = windowwalk;
using ww::s;

// Summary tables, not books: the accounts, statistics and statements windows empty and refill them from the
// books each time they show them, so their rows follow the parties on file, not the operator's presses.
const QStringList& recomputedSummaries() {
    static const QStringList l = {QStringLiteral("供货商帐务"), QStringLiteral("客户帐务"),
                                  QStringLiteral("应收应付汇总"), QStringLiteral("经营情况"),
                                  QStringLiteral("资产负债"), QStringLiteral("业务员业绩")};
    return l;
}

constexpr int kDeepestNest = 4;                         // the command's window and three dialogs above it
constexpr auto kLongestCommand = std::chrono::seconds(20);
constexpr int kMostRounds = 40;                         // a button that closes the window starts a new round

using ww::Step;

using ww::describe;

// The exit is known by its own caption, not its tool tip.
bool isExit(QObject* o) { return ww::isExit(ww::captionOf(o)); }

// Dialogs above the command's window are closed by their close box; a developer hunting faults can have that
// many levels above it pressed through as well (EVERYWINDOW_NESTED=1).
int nestedProbes() {
    static const int n = qEnvironmentVariableIntValue("EVERYWINDOW_NESTED");
    return n;
}

// The operator who presses everything once.
class Prober : public ww::NoFiles {
public:
    // `open` shows the window (runs the command); `name` names it in failures.
    Prober(QString name, std::function<void()> open, int nested = nestedProbes())
        : command_(std::move(name)), open_(std::move(open)), nested_(nested) {}

    // Runs the command in rounds until every control was pressed once.
    void run() {
        for (int round = 0; round < kMostRounds; ++round) {
            closedEarly_ = false;
            const QSet<QWidget*> before = ww::shownWindows();
            {
                Step st("round " + std::to_string(round + 1));
                pressing(QStringLiteral("command"), [&] {
                    open_();
                });
                // windows the command showed without a modal loop
                for (QWidget* w : ww::shownWindows() - before) {
                    if (!probing_) {
                        probing_ = true;
                        probe(w);
                        probing_ = false;
                    }
                }
            }
            closeWindowsSince(before);
            probing_ = false;
            if (!closedEarly_) return;
        }
        ADD_FAILURE() << s(command_) << ": still closing early after " << kMostRounds << " rounds";
    }

    ui::Answer message(const ui::Message& m) override {
        messages_.push_back(m.text);
        if (qEnvironmentVariableIsSet("EVERYWINDOW_TRACE"))
            std::fprintf(stderr, "MESSAGE %d %s: %s\n", int(m.icon), ww::where().c_str(), s(m.text).c_str());
        return ww::cautious(m.buttons);
    }

    int modal(QDialog* dialog) override {
        const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog->metaObject()->className()),
                                                             dialog->windowTitle());
        if (depth_ >= kDeepestNest) {
            ADD_FAILURE() << "modal nest deeper than " << kDeepestNest << " at " << ww::where() << ": "
                          << s(name);
            return QDialog::Rejected;
        }
        ++depth_;
        ++modalsShown_;
        QPointer<QDialog> guard(dialog);
        int result = QDialog::Rejected;
        auto connection = QObject::connect(dialog, &QDialog::finished, [&result](int r) { result = r; });
        dialog->setResult(0);
        dialog->show();
        {
            Step st("modal " + s(name));
            if (!checking_) checkRules(dialog, name);
            if (!guard || !guard->isVisible()) {
                // closed by a rule's check (a fault reported there)
            } else if (checking_) {
                pressing(QStringLiteral("close box"), [&] { realevents::pressCloseBox(*dialog); });
            } else if (!probing_) {
                probing_ = true;
                probe(dialog);
            } else if (depth_ <= 1 + nested_ || (depth_ == 2 && holdsTypedWork(dialog))) {
                // (a document window opened from a list window is pressed through as well)
                const bool outer = pressedThisRound_;
                probe(dialog, false);
                pressedThisRound_ = outer;
            } else {
                // a further dialog: its lists opened once when it holds a basket, then closed the way its close
                // box closes it
                if (depth_ < kDeepestNest && holdsTypedWork(dialog)) doubleClickGrids(QPointer<QWidget>(dialog), true);
                const int asked = questions();
                if (guard && guard->isVisible())
                    pressing(QStringLiteral("close box"), [&] { realevents::pressCloseBox(*dialog); });
                if (guard && guard->isVisible() && questions() == asked)
                    ADD_FAILURE() << "the close box left it open at " << ww::where() << " > " << s(name);
            }
        }
        if (guard && guard->isVisible()) guard->reject();
        if (guard) {
            QObject::disconnect(connection);
            result = guard->result();
        }
        --depth_;
        return result;
    }

private:
    static void closeWindowsSince(const QSet<QWidget*>& before) {
        for (QWidget* w : ww::shownWindows() - before) w->hide();
    }

    // Runs one press; an exception that escapes it (a connect outside the slot guard) fails the test.
    void pressing(const QString& what, const std::function<void()>& f) {
        Step st(s(what));
        if (qEnvironmentVariableIsSet("EVERYWINDOW_TRACE")) std::fprintf(stderr, "TRACE %s\n", ww::where().c_str());
        const int depth = depth_;
        auto run = [&] {
            try {
                f();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "exception escaped at " << ww::where() << ": " << e.what();
            } catch (...) {
                ADD_FAILURE() << "exception escaped at " << ww::where();
            }
        };
        run();
        // This press opened a line dialog for the first time: the same press again, for its second opening.
        if (reopenFrom_ == depth) {
            reopenFrom_ = -1;
            const QScopedValueRollback<bool> second(secondOpening_, true);
            Step again("again");
            run();
        }
    }

    static QString keyOf(QObject* o, int index) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (!w) w = qobject_cast<QWidget*>(o->parent());
        const QString window = w ? QString::fromLatin1(w->window()->metaObject()->className()) : QString();
        return window + QLatin1Char(' ') + describe(o) + QStringLiteral("#%1").arg(index);
    }

    // Presses everything once on each tab page, the exit last.
    void probe(QWidget* window, bool top = true) {
        QPointer<QWidget> w(window);
        auto alive = [&] { return w && w->isVisible(); };
        if (holdsTypedWork(window)) chooseFirstOfEmptyChoices(window);
        for (const ww::TabPage& page : ww::tabPages(window)) {
            if (!alive()) break;
            if (!page.reachable(window)) continue;
            if (page.index >= 0) {
                pressing(QStringLiteral("tab \"%1\"").arg(page.tabs->tabText(page.index)),
                         [&] { page.tabs->setCurrentIndex(page.index); });
                if (!alive()) break;
            }
            pressButtons(w);
            if (!alive()) break;
            pressActions(w);
            if (!alive()) break;
            doubleClickGrids(w);
        }
        if (!alive()) {
            if (top) closedEarly_ = closedEarly_ || pressedThisRound_;
            pressedThisRound_ = false;
            return;
        }
        pressedThisRound_ = false;
        // the exit: the close box runs the window's own (which may ask about its lines and stay, answered
        // cautiously); failing that its exit button
        const int asked = questions();
        pressing(QStringLiteral("exit (close box)"), [&] { realevents::pressCloseBox(*w); });
        if (alive() && questions() == asked) ADD_FAILURE() << "the close box left it open at " << ww::where();
        if (alive())
            for (QAbstractButton* b : ww::buttonsOf(w))
                if (isExit(b) && b->isEnabled()) {
                    pressing(QStringLiteral("exit ") + describe(b), [&] { b->click(); });
                    break;
                }
        if (alive()) w->hide();
    }

    void pressButtons(const QPointer<QWidget>& w) {
        const std::vector<QAbstractButton*> list = ww::buttonsOf(w);
        for (size_t i = 0; i < list.size(); ++i) {
            QPointer<QAbstractButton> b(list[i]);
            if (!w || !w->isVisible()) return;
            if (!b || !ww::pressable(b, w) || isExit(b)) continue;
            const QString key = keyOf(b, int(i));
            if (pressed_.contains(key)) continue;
            pressed_.insert(key);
            pressedThisRound_ = true;
            pressing(describe(b), [&] { pressByEnter(b); });
            settle();
        }
    }

    // A button that can take the keyboard is pressed by Enter with the focus on it; that must click it.
    static void pressByEnter(const QPointer<QAbstractButton>& b) {
        if (!b) return;
        if (!(b->focusPolicy() & Qt::TabFocus)) {
            b->click();
            return;
        }
        b->setFocus(Qt::TabFocusReason);
        bool clicked = false;
        const auto seen = QObject::connect(b, &QAbstractButton::clicked, [&clicked] { clicked = true; });
        QTest::keyClick(b, Qt::Key_Return);
        if (!b) return;
        QObject::disconnect(seen);
        if (clicked) return;
        ADD_FAILURE() << "Enter on the focused button did nothing at " << ww::where();
        b->click();
    }

    void pressActions(const QPointer<QWidget>& w) {
        const QList<QAction*> list = w->findChildren<QAction*>();
        for (int i = 0; i < list.size(); ++i) {
            QPointer<QAction> a(list[i]);
            if (!w || !w->isVisible()) return;
            if (!a || !a->isEnabled() || !a->isVisible() || a->isSeparator() || a->menu()) continue;
            if (a->objectName().startsWith(QLatin1String("_q_")) || a->text().isEmpty() || isExit(a)) continue;
            const QString key = keyOf(a, i);
            if (pressed_.contains(key)) continue;
            pressed_.insert(key);
            pressedThisRound_ = true;
            pressing(QStringLiteral("action ") + describe(a), [&] { a->trigger(); });
            settle();
        }
    }

    // Every grid double-clicked on its first row once; `listsOnly`: only the grids over no working table, with
    // a row (the lists a basket is filled from). In a window without Enter-as-Tab the double click is Enter on
    // the focused row, which must do what the double click does.
    void doubleClickGrids(const QPointer<QWidget>& w, bool listsOnly = false) {
        const QList<QAbstractItemView*> list = w->findChildren<QAbstractItemView*>();
        for (int i = 0; i < list.size(); ++i) {
            QPointer<QAbstractItemView> v(list[i]);
            if (!w || !w->isVisible()) return;
            if (!v || !ww::clickable(v, w)) continue;
            auto* grid = qobject_cast<ui::DataGrid*>(v.data());
            QAbstractItemModel* m = v->model();
            if (listsOnly && (!grid || workingTableOf(grid->dataset()).size() || !m || m->rowCount() == 0)) continue;
            const QString key = keyOf(v, i);
            if (pressed_.contains(key)) continue;
            pressed_.insert(key);
            pressedThisRound_ = true;
            pressing(QStringLiteral("double-click ") + describe(v), [&] {
                const QModelIndex first = ww::firstRow(v);
                if (grid && first.isValid() && grid->actsOnDoubleClick() && !ui::EnterAsTab::governs(grid)) {
                    grid->setCurrentIndex(first);
                    grid->setFocus(Qt::TabFocusReason);
                    bool chosen = false;
                    const auto seen = QObject::connect(grid, &QAbstractItemView::doubleClicked, [&chosen] { chosen = true; });
                    QTest::keyClick(grid, Qt::Key_Return);
                    if (v) QObject::disconnect(seen);
                    if (!chosen) ADD_FAILURE() << "Enter on the focused row did not choose it at " << ww::where();
                    return;
                }
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ww::clickPoint(v, first));
            });
            settle();
        }
    }

    // A document window's empty choices (warehouse, handler) take their first entry, as an operator fills the
    // header before adding lines, so that its pickers open.
    static void chooseFirstOfEmptyChoices(QWidget* w) {
        for (QComboBox* box : w->findChildren<QComboBox*>())
            if (box->window() == w && box->isEnabled() && box->isVisibleTo(w) && box->currentIndex() < 0 && box->count() > 0)
                box->setCurrentIndex(0);
    }

    // ---- the operator's rules

    // The working table a dataset shows whole ("select * from [临时…]"), or "".
    static QString workingTableOf(const db::Dataset* ds) {
        static const QRegularExpression whole(QStringLiteral("^\\s*select \\* from \\[(临时[^\\]]+)\\]\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (!ds) return {};
        const auto m = whole.match(ds->sql());
        return m.hasMatch() ? m.captured(1) : QString();
    }

    // The open working datasets the window's grids show, by table. Held sales wait in their table until
    // they are resumed: a stored list, not the window's typed work.
    static std::map<QString, db::Dataset*> typedWorkOf(QWidget* w) {
        std::map<QString, db::Dataset*> found;
        for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>()) {
            if (g->window() != w || !g->dataset() || !g->dataset()->isOpen()) continue;
            const QString table = workingTableOf(g->dataset());
            if (!table.isEmpty() && table != QStringLiteral("临时挂帐单")) found.emplace(table, g->dataset());
        }
        return found;
    }
    static bool holdsTypedWork(QWidget* w) { return !typedWorkOf(w).empty(); }

    // Messages and dialogs shown so far: what a window asked.
    int questions() const { return int(messages_.size()) + modalsShown_; }

    void checkRules(QDialog* d, const QString& name) {
        const QScopedValueRollback<bool> busy(checking_, true);
        QPointer<QDialog> guard(d);
        if (depth_ >= 2) {
            checkHasParent(d, name);
            checkOpensOnQuantity(d, name);
        }
        if (guard && guard->isVisible()) checkKeepsTypedWork(d, name);
    }

    static void checkHasParent(QDialog* d, const QString& name) {
        const QWindow* handle = d->windowHandle();
        if (d->parentWidget() || (handle && handle->transientParent())) return;
        ADD_FAILURE() << s(name) << " has no parent window, so the window that opened it can cover it, at "
                      << ww::where();
    }

    // The editable field right of a "…数量：" caption, on its row.
    static QLineEdit* quantityField(QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->window() != d || !l->isVisibleTo(d)) continue;
            QString caption = l->text();
            caption.remove(QLatin1Char(' '));
            if (!caption.endsWith(QStringLiteral("数量："))) continue;
            const QRect label(l->mapTo(d, QPoint(0, 0)), l->size());
            QLineEdit* best = nullptr;
            int nearest = INT_MAX;
            for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
                if (e->window() != d || !e->isVisibleTo(d) || !e->isEnabled() || e->isReadOnly()) continue;
                const QRect field(e->mapTo(d, QPoint(0, 0)), e->size());
                const int gap = field.left() - label.right();
                if (gap < 0 || field.center().y() < label.top() || field.center().y() > label.bottom()) continue;
                if (gap < nearest) {
                    nearest = gap;
                    best = e;
                }
            }
            if (best) return best;
        }
        // a dialog of one number to type and nothing else to choose (a limit, say) opens on it as a line dialog does
        for (QWidget* w : d->findChildren<QWidget*>())
            if (w->window() == d && w->isVisibleTo(d) &&
                (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                 qobject_cast<QRadioButton*>(w) || qobject_cast<QAbstractItemView*>(w)))
                return nullptr;
        const std::vector<QWidget*> numbers = numberwalk::numberFields(d);
        QLineEdit* only = numbers.size() == 1 ? qobject_cast<QLineEdit*>(numbers.front()) : nullptr;
        if (!only || !only->isVisibleTo(d) || !only->isEnabled()) return nullptr;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e != only && e->window() == d && e->isVisibleTo(d) && e->isEnabled() && !e->isReadOnly()) return nullptr;
        return only;
    }

    // A line dialog: a quantity field, and no lines of its own (a document window has them).
    void checkOpensOnQuantity(QDialog* d, const QString& name) {
        QLineEdit* quantity = quantityField(d);
        if (!quantity || holdsTypedWork(d) || lineDialogsChecked_.contains(name)) return;
        const std::string when = secondOpening_ ? " at its second opening" : "";
        if (d->focusWidget() != quantity)
            ADD_FAILURE() << s(name) << when << " opens with the keyboard on "
                          << (d->focusWidget() ? s(describe(d->focusWidget())) : std::string("nothing"))
                          << ", not on its field to type " << s(quantity->objectName()) << ", at " << ww::where();
        else if (quantity->selectedText() != quantity->text())
            ADD_FAILURE() << s(name) << when << " opens on its quantity without its text selected, at "
                          << ww::where();
        if (secondOpening_) {
            lineDialogsChecked_.insert(name);
            return;
        }
        // A mouse click on 确定 takes the focus; the next opening must bring it back.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (ww::captionOf(b) == QStringLiteral("确定") && b->window() == d) b->setFocus(Qt::MouseFocusReason);
        reopenFrom_ = depth_ - 1;
    }

    void checkKeepsTypedWork(QDialog* d, const QString& name) {
        const std::map<QString, db::Dataset*> work = typedWorkOf(d);
        if (work.empty()) return;
        db::Connection& c = korvexsDMForm().mainADOC;
        std::map<QString, qint64> lines;   // a line of each working table, by rowid
        for (const auto& [table, ds] : work) {
            c.exec(QStringLiteral("insert into [%1] default values").arg(table));
            lines[table] = c.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
            ds->refresh();
        }
        QPointer<QDialog> guard(d);
        {
            Step st("Esc");
            QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        if (!guard || !guard->isVisible()) {
            ADD_FAILURE() << s(name) << " closed on Esc, dropping its typed lines, at " << ww::where();
        } else {
            const int asked = questions();
            {
                Step st("close box with lines");
                realevents::pressCloseBox(*d);
            }
            if (!guard || !guard->isVisible())
                ADD_FAILURE() << s(name) << " closed on its close box without asking about its lines, at "
                              << ww::where();
            else if (questions() == asked)
                ADD_FAILURE() << s(name) << " asked nothing on its close box with lines, at " << ww::where();
        }
        for (const auto& [table, rowid] : lines) {
            const QString row = QStringLiteral("from [%1] where rowid=%2").arg(table).arg(rowid);
            if (guard && guard->isVisible() && c.scalar(QStringLiteral("select count(*) ") + row).toInt() == 0)
                ADD_FAILURE() << s(name) << " lost its lines of " << s(table) << " on Esc or its close box";
            c.exec(QStringLiteral("delete ") + row);
        }
        for (const auto& [table, ds] : work)
            if (ds->isOpen()) ds->refresh();
    }

    // What a press left for the event loop (deferred deletes, zero timers) runs before the next.
    void settle() {
        pressing(QStringLiteral("events"), [] { QCoreApplication::processEvents(); });
    }

    QString command_;
    std::function<void()> open_;
    int nested_ = 0;
    int depth_ = 0;
    int modalsShown_ = 0;
    bool probing_ = false;
    bool checking_ = false;          // a rule's check runs: every dialog it brings is closed by its close box
    bool secondOpening_ = false;     // a press run again for its line dialog's second opening
    int reopenFrom_ = -1;            // the depth of the press that opened a line dialog the first time
    QSet<QString> lineDialogsChecked_;
    bool closedEarly_ = false;
    bool pressedThisRound_ = false;
    QSet<QString> pressed_;
    QStringList messages_;
    ww::StandIn standIn_{*this, ww::where};
};

// Scratch, not books: the working tables (临时…) and a production line's material requirement are filled
// when a window opens on something (a stored bill loaded for editing, a product's requirement) and emptied by
// the next opening.
bool isScratch(const QString& table) {
    return table.startsWith(QStringLiteral("临时")) || table == QStringLiteral("配料需求");
}

std::map<QString, qint64> rowCounts(db::Connection& c) {
    std::map<QString, qint64> counts;
    const QStringList tables =
        c.scalar("select group_concat(name, char(10)) from sqlite_master where type='table' and name not like 'sqlite_%'")
            .toString()
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& t : tables)
        if (!recomputedSummaries().contains(t) && !isScratch(t)) counts[t] = c.scalar(QStringLiteral("select count(*) from [%1]").arg(t)).toLongLong();
    return counts;
}

// The parties; a material in stock in both warehouses, below its lower limit, and a finished product made of
// it, so the pickers and the stock alert list something and their line dialogs open.
void addSmallRows(db::Connection& c) {
    ww::addParties(c);
    productrows::addProduct(c, QStringLiteral("P001"), QStringLiteral("螺丝"));
    productrows::addPrices(c, QStringLiteral("P001"));
    productrows::addProduct(c, QStringLiteral("F001"), QStringLiteral("桌子"));
    productrows::addPrices(c, QStringLiteral("F001"));
    c.exec("update [商品信息] set [商品类型]='原材料' where [商品编号]='P001'");
    c.exec("update [商品信息] set [商品类型]='成品' where [商品编号]='F001'");
    c.exec("update [商品信息] set [最低库存]=100 where [商品编号]='P001'");
    for (const char* warehouse : {"主仓库", "二号仓库"}) productrows::addStock(c, QStringLiteral("P001"), QString::fromUtf8(warehouse), 10);
    c.exec("insert into [产品配料] ([产品编号],[配料编号],[配料名称],[配料类型],[数量],[仓库]) "
           "values('F001','P001','螺丝','原材料',2,'主仓库')");
}

using Case = std::tuple<int, bool>;   // index into the command list, small database

class EveryWindowTest : public ww::CommandTest<Case> {
public:
    static std::vector<Case> cases() {
        std::vector<Case> v;
        for (bool small : {false, true})
            for (int i = 0; i < commands().size(); ++i) v.emplace_back(i, small);
        return v;
    }
    static std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
        const auto [index, small] = info.param;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s_%02d", small ? "Small" : "Empty", index);
        return buf;
    }
    static QString commandAt(int index) { return commands().at(index); }
};

// Opens the window through `open`, presses everything and checks that no row was written.
void probeWithoutWrites(const QString& name, const std::function<void()>& open, int nested = nestedProbes()) {
    db::Connection& c = korvexsDMForm().mainADOC;
    const std::map<QString, qint64> before = rowCounts(c);
    {
        const ww::Watched watched(s(name), kLongestCommand);
        Prober prober(name, open, nested);
        prober.run();
    }

    ASSERT_TRUE(c.isOpen()) << s(name) << " left the database closed";
    const std::map<QString, qint64> after = rowCounts(c);
    for (const auto& [table, n] : before) {
        const auto it = after.find(table);
        if (it == after.end()) {
            ADD_FAILURE() << s(name) << " dropped table " << s(table);
            continue;
        }
        EXPECT_EQ(it->second, n) << s(name) << " changed the rows of " << s(table);
    }
    for (const auto& [table, n] : after)
        if (!before.count(table)) ADD_FAILURE() << s(name) << " made table " << s(table);
}

TEST_P(EveryWindowTest, PressesEverythingWithoutCrashThrowHangOrWrite) {
    const auto [index, small] = GetParam();
    const QString command = commandAt(index);
    SCOPED_TRACE(s(command));
    if (small) addSmallRows(conn());
    probeWithoutWrites(command, [&] { EXPECT_EQ(app::runCommand(command), app::RunResult::Ran); });
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryWindowTest, ::testing::ValuesIn(EveryWindowTest::cases()),
                         EveryWindowTest::nameOf);


// The opener leaves no last visit behind: what was typed into a window's text fields is gone at its next
// opening (each opener empties or sets them as its window's opening says). Every command's window is opened,
// its empty text fields typed into and the window put away; the next opening must show none of it.
class Retyper : public ww::NoFiles {
public:
    QString command;
    bool reopening = false;
    ui::Answer message(const ui::Message& m) override { return ww::cautious(m.buttons); }
    int modal(QDialog* d) override {
        if (depth_ > 0) return QDialog::Rejected;   // only the command's own window
        ++depth_;
        d->show();
        // the fields of every tab page (the opener shows the first; the others are met as they show)
        QSet<QLineEdit*> fields;
        auto collect = [&] {
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->window() == d && e->isVisibleTo(d) && !e->isReadOnly() && e->isEnabled() &&
                    !(e->parent() && (e->parent()->inherits("QAbstractSpinBox") || e->parent()->inherits("QComboBox"))))
                    fields.insert(e);
        };
        collect();
        for (QTabWidget* t : d->findChildren<QTabWidget*>()) {
            if (t->window() != d) continue;
            const QSignalBlocker quiet(t);   // looking, not choosing: no page's opening runs
            const int shown = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                collect();
            }
            t->setCurrentIndex(shown);
        }
        for (QLineEdit* e : fields) {
            if (!reopening && e->text().isEmpty()) e->setText(kTyped);
            else if (reopening && e->text() == kTyped)
                ADD_FAILURE() << s(command) << ": " << d->metaObject()->className() << " opens again with "
                              << s(e->objectName()) << " still holding what was typed at the last visit";
        }
        d->hide();
        --depth_;
        return QDialog::Rejected;
    }

private:
    static inline const QString kTyped = QStringLiteral("上次输入");
    int depth_ = 0;
};

TEST_F(SchemaDbTest, EveryOpenerEmptiesWhatTheLastVisitTyped) {
    const ww::AsSuperUser superUser;
    auto operatorUi = std::make_shared<Retyper>();
    const auto previous = ui::installedUi();
    ui::install(operatorUi);
    for (const QString& command : ww::commandsToRun()) {
        operatorUi->command = command;
        for (bool again : {false, true}) {
            operatorUi->reopening = again;
            app::runCommand(command);
        }
    }
    ui::install(previous);
}

// The prober itself: a window with one fault of each kind must fail the run, naming the fault.
enum class Fault {
    Throws, Writes, NestsForever, KeepsOpen,
    DeafToEnter, DropsLinesOnEsc, ClosesWithoutAsking, LineDialogLosesFocus, NoParent
};
Fault faultUnderTest = Fault::Throws;

// A key handler of the window's own that swallows Enter on one control before anything else sees it.
class EnterEater : public QObject {
public:
    explicit EnterEater(QObject* control) : QObject(control), control_(control) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        return watched == control_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return;
    }

private:
    QObject* control_;
};

// A line dialog that puts the keyboard on its quantity once, when it is made.
class FocusOnceLineDialog : public QDialog {
public:
    explicit FocusOnceLineDialog(QWidget* parent) : QDialog(parent) {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("数    量："), this), 0, 0);
        auto* quantity = new QLineEdit(QStringLiteral("1"), this);
        grid->addWidget(quantity, 0, 1);
        grid->addWidget(new QPushButton(QStringLiteral("确定"), this), 1, 1);
        quantity->setFocus();
        quantity->selectAll();
    }
};

// A dialog that lets go of the window it was shown over.
class ParentlessDialog : public QDialog {
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (windowHandle()) windowHandle()->setTransientParent(nullptr);
    }
};

class FaultyWindow : public QDialog {
public:
    explicit FaultyWindow(Fault fault, int depth = 0) : fault_(fault), depth_(depth) {
        auto* layout = new QVBoxLayout(this);
        auto* button = new QPushButton(QStringLiteral("执行"), this);
        layout->addWidget(button);
        ui::on(button, &QPushButton::clicked, this, [this] { press(); });
        if (fault_ == Fault::DeafToEnter) new EnterEater(button);
        if (fault_ == Fault::DropsLinesOnEsc || fault_ == Fault::ClosesWithoutAsking) {
            auto& lines = korvexsDMForm().ADODS_tmpjhd;
            if (!lines.isOpen()) lines.open();
            auto* grid = new ui::DataGrid(this);
            grid->setDataset(&lines);
            layout->addWidget(grid);
        }
        ui::ExitGuard::install(this, [this] {
            if (fault_ == Fault::KeepsOpen) return;
            if (fault_ == Fault::DropsLinesOnEsc && !ui::confirm(QStringLiteral("所选商品还未保存，是否保存？"))) return;
            reject();
        }, [this] {
            if (fault_ == Fault::DropsLinesOnEsc) reject();
        });
    }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (fault_ == Fault::NestsForever && depth_ > 0 && depth_ < 10) {
            FaultyWindow next(fault_, depth_ + 1);
            ui::showModal(&next);
        }
    }

private:
    void press() {
        switch (fault_) {
        case Fault::Throws: throw std::runtime_error("坏了");
        case Fault::Writes:
            korvexsDMForm().mainADOC.exec("insert into [仓库] ([仓库名称],[负责人],[联系电话],[仓库地址],[备注]) "
                                          "values('三号仓库','','','','')");
            break;
        case Fault::NestsForever: {
            FaultyWindow next(fault_, depth_ + 1);
            ui::showModal(&next);
            break;
        }
        case Fault::LineDialogLosesFocus: ui::showModal(&line_); break;
        case Fault::NoParent: {
            ParentlessDialog d;
            ui::showModal(&d);
            break;
        }
        default: break;
        }
    }
    Fault fault_;
    int depth_;
    FocusOnceLineDialog line_{this};
};

void probeFaultyWindow() {
    probeWithoutWrites(QStringLiteral("有毛病的窗口"), [] {
        FaultyWindow w(faultUnderTest);
        ui::showModal(&w);
    });
}

class ProberTest : public SchemaDbTest {};

TEST_F(ProberTest, EachKindOfFaultFailsTheRunAndIsNamed) {
    const std::pair<Fault, const char*> cases[] = {
        {Fault::Throws, "exception out of a handler at 有毛病的窗口 > round 1 > command > modal QDialog \"\" > QPushButton  \"执行\": 坏了"},
        {Fault::Writes, "有毛病的窗口 changed the rows of 仓库"},
        {Fault::NestsForever, "modal nest deeper than 4"},
        {Fault::KeepsOpen, "the close box left it open"},
        {Fault::DeafToEnter, "Enter on the focused button did nothing at 有毛病的窗口 > round 1 > command > modal"},
        {Fault::DropsLinesOnEsc, "closed on Esc, dropping its typed lines"},
        {Fault::ClosesWithoutAsking, "closed on its close box without asking about its lines"},
        {Fault::LineDialogLosesFocus, "at its second opening opens with the keyboard on QPushButton"},
        {Fault::NoParent, "has no parent window"},
    };
    for (const auto& [fault, text] : cases) {
        SCOPED_TRACE(text);
        faultUnderTest = fault;
        EXPECT_NONFATAL_FAILURE(probeFaultyWindow(), text);
    }
    faultUnderTest = Fault::Throws;
}


// One level deeper than the table goes: the product edit window's price-list button on a new product writes
// the five price rows for the code at once; they must go again when the product is then cancelled.
TEST_F(ProberTest, ThePriceListOfACancelledNewProductLeavesNoRows) {
    const ww::AsSuperUser superUser;
    probeWithoutWrites(cmd::kProducts, [] { app::runCommand(cmd::kProducts); }, 1);
}

}  // namespace
