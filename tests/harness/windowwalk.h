#pragma once
#include <gtest/gtest.h>

#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/schemadb.h"
#include "ui/seams.h"

class QAbstractButton;
class QAbstractItemView;
class QObject;
class QWidget;

namespace db {
class Connection;
}

// What a test that walks every command's window through uses alike: the commands, the operator's rows, the
// controls of a window in the order they are pressed, and the operator who stands in for the real one.
namespace windowwalk {

std::string s(const QString& t);

// Every registered command but 退出系统, which ends the program (it disconnects the database and writes the
// exit backup).
QStringList commandsToRun();

// The openers registered and the super user signed in, for the life of the object.
struct AsSuperUser {
    AsSuperUser();
    ~AsSuperUser();
    AsSuperUser(const AsSuperUser&) = delete;
    AsSuperUser& operator=(const AsSuperUser&) = delete;
};

// Fixture: a case a command (or a command and a variant), each on a fresh database with the super user
// signed in.
template <class Case>
class CommandTest : public ::testing::TestWithParam<Case> {
public:
    static const QStringList& commands() {
        static const QStringList l = commandsToRun();
        return l;
    }

protected:
    void SetUp() override {
        db_ = std::make_unique<harness::SchemaDb>();
        superUser_.emplace();
    }
    void TearDown() override {
        superUser_.reset();
        db_.reset();
    }
    db::Connection& conn() { return db_->connection(); }

private:
    std::unique_ptr<harness::SchemaDb> db_;
    std::optional<AsSuperUser> superUser_;
};

// A second warehouse (二号仓库), a supplier, a customer and an employee beside the fresh database's own rows.
void addParties(db::Connection& c);

// A button's or action's own text without its shortcut mark.
QString captionOf(QObject* o);
// Its caption; a button without one: its tool tip.
QString textOf(QObject* o);
// "class objectName "text"", naming a control in a step.
QString describe(QObject* o);
// 退出, 关闭 or 返回: the window's exit.
bool isExit(const QString& caption);

// The cautious answer: OK where it is the only button, otherwise cancel or no.
ui::Answer cautious(ui::Buttons b);

// The top-level windows shown, menus aside.
QSet<QWidget*> shownWindows();

// The push and tool buttons of the window itself, in tab order, then any outside the chain.
std::vector<QAbstractButton*> buttonsOf(QWidget* window);
// Enabled and shown, not a menu's (its actions are pressed) and not Qt's own (scroll arrows).
bool pressable(QAbstractButton* b, QWidget* window);

// A page to press through: the window as it shows (no tab widget, index -1), then each page of each tab widget.
struct TabPage {
    QPointer<QTabWidget> tabs;
    int index = -1;
    // The window as it shows, or a page of a tab widget still there, shown and enabled.
    bool reachable(QWidget* window) const;
};
std::vector<TabPage> tabPages(QWidget* window);

// A grid (not a header) of the window itself, enabled and shown.
bool clickable(QAbstractItemView* v, QWidget* window);
// The first row's first shown cell, scrolled into view; invalid when the grid has no rows.
QModelIndex firstRow(QAbstractItemView* v);
// Where a double click on `first` lands: its centre, or near the corner of an empty grid.
QPoint clickPoint(QAbstractItemView* v, const QModelIndex& first);

// For its life the command is watched: when it does not come back within `longest` the test program ends,
// naming the step in progress (a press that never returns cannot be stopped from the thread it blocks).
class Watched {
public:
    Watched(const std::string& command, std::chrono::seconds longest);
    ~Watched();
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
};

// A step of the watched command, for its life.
class Step {
public:
    explicit Step(const std::string& name);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
};

// "command > step > step": where the watched command is.
std::string where();

// An operator who picks no file and no folder.
class NoFiles : public ui::Ui {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

// Puts `stand` in the place of the installed operator for its life; an exception a handler caught fails
// the test, naming the step `where` gives.
class StandIn {
public:
    StandIn(ui::Ui& stand, std::function<std::string()> where);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    std::shared_ptr<ui::Ui> previous_;
};

}  // namespace windowwalk
