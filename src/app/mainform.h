#pragma once
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QMovie;
class QPushButton;
class QResizeEvent;
class QToolBar;
class QWidget;

// 主窗口: the operator's desk after login. Nine coloured tabs reveal one panel of command buttons each;
// the menu repeats the commands (a menu item and its button run the same command) and the toolbar offers
// the everyday tools. A guarded command checks the operator's right, then runs the opener its subsystem
// registered under the function name (app/openers.h); the frame itself includes no later subsystem.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTabCount = 9;
    static constexpr int kStatusPanels = 3;

    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // One command of a button, menu item or tool button.
    struct Command {
        QString key;       // opener key: the right's function name, or the caption of an unguarded command
        QString caption;   // the button's caption
        QString right;     // the function name checked first; empty when the command needs no right
    };

    QWidget* TabStrip = nullptr;                       // the green strip; login puts the focus here
    std::array<QLabel*, kTabCount> Tabs{};             // TabPanel1 … TabPanel9
    std::array<QWidget*, kTabCount> ButtonPanels{};    // ButtonPanel1 … ButtonPanel9
    QToolBar* ToolBar1 = nullptr;
    QLabel* Image1 = nullptr;                          // the background picture
    QLabel* AnimatedStrip = nullptr;                   // the looping picture along the bottom edge
    std::array<QLabel*, kStatusPanels> StatusPanels{}; // the three panels of the status bar

    // Status bar panel 0, 1 or 2.
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    // The tab whose panel is showing (0-based).
    int currentTab() const { return currentTab_; }
    // Clicking a tab: only its panel shows, only it is highlighted.
    void TabClick(int index);

    // Runs a command by its key as its button, menu item and tool button do.
    void runCommand(const QString& key);
    // Every command the window offers, in the order of the tabs, then the toolbar's own.
    const std::vector<Command>& commands() const { return commands_; }
    // The key a button, menu item or tool button (by object name) runs; empty when unknown.
    QString commandOf(const QString& controlName) const;

    void N11Click();            // 财务综合管理 (button, menu item and the toolbar's 财务管理)
    void N30Click();            // 库存盘点 (button and menu item)
    void ToolButton10Click();   // 退出系统: asks, then the exit path

    // What runs a command's opener; app::runOpener unless a test puts a recorder in its place.
    using OpenerRunner = std::function<bool(const QString& key)>;
    void setOpenerRunner(OpenerRunner runner);

    // The help page beside the program, or "操作手册不存在！"; a machine that cannot show it says so.
    static void ShowHelpPage();

    // Places Image1 for the window's size and the stored picture size of the login window.
    void FormResize();
    // Where FormResize reads that size (the login window's BackgroundWidth and BackgroundHeight); until a
    // reader is installed, the default picture's 450 by 60.
    void setBackgroundSizeReader(std::function<QSize()> reader);

    // The caption before any login.
    static const QString& defaultCaption();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildDesk(QWidget* desk);
    void buildMenus();
    void buildStatusBar();
    QPushButton* addButton(QWidget* panel, const QString& name, const Command& c, int row);
    void addMenuItem(QMenu* menu, const QString& name, const QString& key, const QString& caption);
    const Command* find(const QString& key) const;
    bool askExit();
    void runExitPath();

    std::vector<Command> commands_;
    std::vector<std::pair<QString, QString>> controls_;   // control object name -> command key
    OpenerRunner runOpener_;
    std::function<QSize()> backgroundSize_;
    QMovie* movie_ = nullptr;
    int currentTab_ = 0;
    bool exiting_ = false;
};

// The single main window.
TmainForm& mainForm();
