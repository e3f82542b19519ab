/*
 * Helps tests press through the windows of the registered commands. The widget functions choose
 * what to press and in which order, and turn a control into text for a step name. Watched and Step
 * are thin handles on one process-wide watchdog, whose thread ends the program when a command
 * overruns its deadline; where() reads the same list of steps. StandIn and AsSuperUser change
 * global settings and restore or clear them in their destructors, so their scope decides how long
 * the settings hold.
 */
#include "windowwalk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/partyrows.h"
#include "ui/slotguard.h"

namespace windowwalk {

std::string s(const QString& t) { return t.toStdString(); }

QStringList commandsToRun() {
    // Registration comes first, since the list below is read from what has been registered.
    app::registerAllOpeners();
    QStringList list;
    for (const QString& c : app::registeredCommands())
        if (c != cmd::kExit) list << c;
    return list;
}

AsSuperUser::AsSuperUser() {
    app::registerAllOpeners();
    app::setCurrentOperator(app::kSuperUser);
}

AsSuperUser::~AsSuperUser() { app::setCurrentOperator(QString()); }

void addParties(db::Connection& c) {
    partytest::addWarehouse(c, QStringLiteral("二号仓库"), QStringLiteral("李四"));
    partytest::addSupplier(c, QStringLiteral("甲供货商"), QStringLiteral("王五"), QStringLiteral("123"));
    partytest::addCustomer(c, QStringLiteral("乙客户"), QStringLiteral("赵六"), QStringLiteral("456"));
    partytest::addEmployee(c, QStringLiteral("张三"), QStringLiteral("业务员"));
}

namespace {

// Removes every "&" but keeps the shortcut letter: "保存(&S)" becomes "保存(S)".
QString plain(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

}  // namespace

QString captionOf(QObject* o) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return plain(b->text());
    if (auto* a = qobject_cast<QAction*>(o)) return plain(a->text());
    return {};
}

QString textOf(QObject* o) {
    const QString caption = captionOf(o);
    if (caption.isEmpty())
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return plain(b->toolTip());
    return caption;
}

QString describe(QObject* o) {
    // The three-argument arg() fills all places in one pass, so a "%1" inside a caption stays
    // plain text.
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(), textOf(o));
}

bool isExit(const QString& caption) {
    return caption == QStringLiteral("退出") || caption == QStringLiteral("关闭") || caption == QStringLiteral("返回");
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

QSet<QWidget*> shownWindows() {
    QSet<QWidget*> set;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) set.insert(w);
    return set;
}

std::vector<QAbstractButton*> buttonsOf(QWidget* window) {
    std::vector<QAbstractButton*> list;
    QSet<QAbstractButton*> seen;
    auto take = [&](QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        // findChildren() also returns the buttons of child dialogs, whose window() differs, and
        // the buttons already met in the focus chain, which `seen` holds back.
        if (!b || seen.contains(b) || b->window() != window) return;
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) return;
        seen.insert(b);
        list.push_back(b);
    };
    // The focus chain is a ring, so the walk ends when it comes back to the window.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) take(w);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) take(b);
    return list;
}

bool pressable(QAbstractButton* b, QWidget* window) {
    if (!b->isEnabled() || !b->isVisibleTo(window)) return false;
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) return false;
    if (auto* t = qobject_cast<QToolButton*>(b); t && t->menu()) return false;
    return !b->objectName().startsWith(QLatin1String("qt_"));
}

bool TabPage::reachable(QWidget* window) const {
    // tabs is a QPointer: it turns null when a press has destroyed the tab widget since the list
    // was made.
    return index < 0 || (tabs && tabs->isVisibleTo(window) && tabs->isTabEnabled(index));
}

std::vector<TabPage> tabPages(QWidget* window) {
    // A window with one tab widget of three pages gives four entries: index -1, then 0, 1 and 2.
    std::vector<TabPage> pages{{nullptr, -1}};
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) pages.push_back({t, i});
    return pages;
}

bool clickable(QAbstractItemView* v, QWidget* window) {
    return !qobject_cast<QHeaderView*>(v) && v->isEnabled() && v->isVisibleTo(window) && v->window() == window;
}

QModelIndex firstRow(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    if (!m || m->rowCount(v->rootIndex()) == 0) return {};
    int column = 0;
    // With columns 0 and 1 of four hidden this stops at 2. It never goes past the last column,
    // even when that one is hidden too.
    if (auto* table = qobject_cast<QTableView*>(v))
        while (column < m->columnCount() - 1 && table->isColumnHidden(column)) ++column;
    const QModelIndex first = m->index(0, column, v->rootIndex());
    // A cell scrolled out of view has its visualRect() outside the viewport, where the point from
    // clickPoint() would miss it.
    v->scrollTo(first);
    return first;
}

QPoint clickPoint(QAbstractItemView* v, const QModelIndex& first) {
    return first.isValid() ? v->visualRect(first).center() : QPoint(5, 5);
}

namespace {

// Its thread sleeps until a command is armed, then until the deadline. m_ guards the steps, the
// deadline and both flags.
class Watchdog {
public:
    Watchdog() : thread_([this] { run(); }) {}
    ~Watchdog() {
        {
            // The inner scope frees the lock before join(), because run() needs it to wake and see
            // stop_.
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void arm(const std::string& command, std::chrono::seconds longest) {
        std::lock_guard l(m_);
        steps_ = {command};
        deadline_ = std::chrono::steady_clock::now() + longest;
        armed_ = true;
        cv_.notify_all();
    }
    void disarm() {
        std::lock_guard l(m_);
        // No notify is needed: the thread wakes at the old deadline at the latest, finds armed_
        // false and waits again.
        armed_ = false;
    }
    void push(const std::string& step) {
        std::lock_guard l(m_);
        steps_.push_back(step);
    }
    void pop() {
        std::lock_guard l(m_);
        // The first entry is the command itself and stays until the next arm().
        if (steps_.size() > 1) steps_.pop_back();
    }
    std::string where() {
        std::lock_guard l(m_);
        return joined();
    }

private:
    // Takes no lock: where() and run() call it with m_ held, and the mutex is not recursive.
    std::string joined() const {
        std::string w;
        for (const std::string& st : steps_) w += (w.empty() ? "" : " > ") + st;
        return w;
    }
    void run() {
        std::unique_lock l(m_);
        while (!stop_) {
            if (!armed_) {
                cv_.wait(l);
                continue;
            }
            cv_.wait_until(l, deadline_);
            // A wake can also come from arm(), from the destructor or for no reason, so the flags
            // and the clock are checked again.
            if (armed_ && !stop_ && std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "HANG: %s did not return\n", joined().c_str());
                std::fflush(stderr);
                // _Exit runs no destructors or exit handlers, which could wait for the blocked
                // thread; it may not flush streams either, hence the fflush above.
                std::_Exit(3);
            }
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> steps_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool stop_ = false;
    // Stays the last member: run() starts during construction and uses the members above.
    std::thread thread_;
};

Watchdog& watchdog() {
    static Watchdog w;
    return w;
}

}  // namespace

Watched::Watched(const std::string& command, std::chrono::seconds longest) { watchdog().arm(command, longest); }
Watched::~Watched() { watchdog().disarm(); }

Step::Step(const std::string& name) { watchdog().push(name); }
Step::~Step() { watchdog().pop(); }

std::string where() { return watchdog().where(); }

StandIn::StandIn(ui::Ui& stand, std::function<std::string()> where) {
    previous_ = ui::installedUi();
    // The deleter does nothing because the caller owns `stand`, which must therefore outlive this
    // object.
    ui::install(std::shared_ptr<ui::Ui>(&stand, [](ui::Ui*) {}));
    ui::setCaughtObserver([where = std::move(where)](const QString& text) {
        ADD_FAILURE() << "exception out of a handler at " << where() << ": " << s(text);
    });
}

StandIn::~StandIn() {
    ui::setCaughtObserver({});
    ui::install(previous_);
}

}  // namespace windowwalk
