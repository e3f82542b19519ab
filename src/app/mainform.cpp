/*
 * Builds the main window from static tables and carries out the commands started there. The tables
 * give the desk buttons, menus and tool bar; each control is recorded with its command key, and
 * runCommand takes that key, opens a few built-in windows itself, and for the rest checks the
 * right and calls the opener runner. Commands must be listed before the desk and menus are built,
 * since both look them up. Leaving asks once, runs the opener registered for exit, and sets a flag
 * that lets the window close. The background picture is recentred on each resize.
 */
#include "app/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "app/bqxx.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "app/openers.h"
#include "app/xtjs.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "platform/shell.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

using cmd::kAboutBox;
using cmd::kExit;
using cmd::kHelp;
using cmd::kIntroduction;

// Colours of the desk; the skin leaves these alone.
const QColor kDeskGrey(190, 190, 190);
const QColor kStripGreen(0, 128, 0);
const QColor kPanelBlue(30, 80, 190);
const QColor kButtonFace(240, 240, 240);
const QColor kTabHighlight(255, 255, 0);
const QColor kTabHighlightText(255, 0, 0);

constexpr int kTabWidth = 80, kTabHeight = 32, kTabGap = 4;
constexpr int kStripHeight = kTabHeight + 16;
constexpr int kButtonWidth = 120, kButtonHeight = 38, kButtonGap = 6, kPanelMargin = 8;
// The visible button panel sits just under the tab strip, at the left edge.
const QPoint kPanelPos(8, kStripHeight + 8);

struct Button {
    const char* name;
    const char* caption;
    QString right;   // the command's name (app/commands.h); empty: no right
};

// One tab of the desk. Its position in tabs() is also its index in Tabs and ButtonPanels, so the
// table needs an entry for each index below kTabCount.
struct Tab {
    const char* caption;
    std::vector<Button> buttons;
    // It also decides what the menu shows: a list that is not empty leaves out the buttons it does
    // not name, as 关于系统 does with BitBtn52.
    std::vector<const char*> menuOrder;   // button names; empty: the buttons' order
};

// The desk, tab by tab, buttons in their order. A guarded command's key is its right's function name.
const std::vector<Tab>& tabs() {
    static const std::vector<Tab> t = {
        {"进货管理",
         {{"BitBtn1", "采购进货", cmd::kPurchaseReceipt},
          {"BitBtn2", "采购退货", cmd::kPurchaseReturn},
          {"BitBtn3", "往来帐务", cmd::kSupplierAccounts},
          {"BitBtn4", "采购单据查询", cmd::kPurchaseQuery},
          {"BitBtn5", "当前库存查询", cmd::kPurchaseStockQuery}},
         {}},
        {"销售管理",
         {{"BitBtn6", "商品销售", cmd::kSale},
          {"BitBtn7", "POS销售", cmd::kPosSale},
          {"BitBtn8", "顾客退货", cmd::kCustomerReturn},
          {"BitBtn9", "往来帐务", cmd::kCustomerAccounts},
          {"BitBtn10", "销售单据查询", cmd::kSalesQuery},
          {"BitBtn11", "当前库存查询", cmd::kSalesStockQuery}},
         {}},
        {"生产加工",
         {{"BitBtn12", "产品配料", cmd::kRecipe},
          {"BitBtn13", "产品加工", cmd::kProduction},
          {"BitBtn14", "领料退料", cmd::kRequisition},
          {"BitBtn15", "报损报溢", cmd::kProductionLossGain},
          {"BitBtn16", "生产查询", cmd::kProductionQuery}},
         {}},
        {"库存管理",
         {{"BitBtn17", "库存调拨", cmd::kStockTransfer},
          {"BitBtn18", "拆分捆绑", cmd::kSplitBundle},
          {"BitBtn19", "报损报溢", cmd::kStockLossGain},
          {"BitBtn20", "库存盘点", cmd::kStocktaking},
          {"BitBtn21", "库存变动", cmd::kStockMovement},
          {"BitBtn22", "库存报警", cmd::kStockAlarm}},
         {}},
        {"统计报表",
         {{"BitBtn23", "供货商统计", cmd::kSupplierStatistics},
          {"BitBtn25", "业务员采购统计", cmd::kBuyerStatistics},
          {"BitBtn27", "库存变动表", cmd::kStockMovementTable},
          {"BitBtn28", "客户销售统计", cmd::kCustomerStatistics},
          {"BitBtn29", "业务员销售统计", cmd::kSalespersonStatistics},
          {"BitBtn31", "商品销售排行", cmd::kSalesRanking},
          {"BitBtn32", "销售营业分析", cmd::kSalesAnalysis}},
         {"BitBtn23", "BitBtn28", "BitBtn25", "BitBtn29", "BitBtn27", "BitBtn31", "BitBtn32"}},
        {"日常管理",
         {{"BitBtn33", "供应商管理", cmd::kSupplierManagement},
          {"BitBtn35", "业务员管理", cmd::kSalespersonManagement},
          {"BitBtn36", "客户综合管理", cmd::kCustomerManagement},
          {"BitBtn37", "客户借货管理", cmd::kCustomerLoans},
          {"BitBtn38", "合同管理", cmd::kContracts},
          {"BitBtn39", "报价管理", cmd::kQuotations},
          {"BitBtn34", "财务综合管理", cmd::kFinance}},
         {}},
        {"系统设置",
         {{"BitBtn40", "商品管理", cmd::kProducts},
          {"BitBtn41", "仓库设置", cmd::kWarehouses},
          {"BitBtn42", "供货商设置", cmd::kSuppliers},
          {"BitBtn43", "客户设置", cmd::kCustomers},
          {"BitBtn44", "员工设置", cmd::kEmployees}},
         {}},
        {"系统维护",
         {{"BitBtn45", "操作权限", cmd::kRights},
          {"BitBtn46", "数据备份", cmd::kBackup},
          {"BitBtn47", "数据恢复", cmd::kRestore},
          {"BitBtn48", "数据压缩", cmd::kCompact},
          {"BitBtn49", "数据清理", cmd::kCleanup}},
         {}},
        {"关于系统",
         {{"BitBtn50", "版权信息", QString()}, {"BitBtn51", "系统介绍", QString()}, {"BitBtn52", "软件帮助", QString()}},
         {"BitBtn50", "BitBtn51"}},
    };
    return t;
}

// Menu items whose captions differ from their buttons', and the two with names of their own.
QString menuCaption(const QString& button, const QString& caption) {
    if (button == QLatin1String("BitBtn23")) return QStringLiteral("供应商统计");
    return caption;
}
// A menu item is named after its button, so BitBtn1 gives BitBtn1Item, while BitBtn20 and BitBtn34
// give N30 and N11.
QString menuItemName(const QString& button) {
    if (button == QLatin1String("BitBtn20")) return QStringLiteral("N30");
    if (button == QLatin1String("BitBtn34")) return QStringLiteral("N11");
    return button + QStringLiteral("Item");
}

// A row with a null name stands for a separator, and its other fields are ignored.
struct Tool {
    const char* name;
    const char* caption;
    QString key;   // the command it runs
    QStyle::StandardPixmap icon;
};
const std::vector<Tool>& tools() {
    static const std::vector<Tool> t = {
        {"ToolButton1", "库存查询", cmd::kSalesStockQuery, QStyle::SP_FileDialogContentsView},
        {"ToolButton2", "财务管理", cmd::kFinance, QStyle::SP_DriveHDIcon},
        {"ToolButton3", "软件帮助", cmd::kHelp, QStyle::SP_DialogHelpButton},
        {nullptr, nullptr, QString(), QStyle::SP_CustomBase},
        {"ToolButton5", "公司信息", cmd::kCompanyInfo, QStyle::SP_DirHomeIcon},
        {"ToolButton6", "更改密码", cmd::kChangePassword, QStyle::SP_DialogApplyButton},
        {"ToolButton7", "背景图片", cmd::kBackground, QStyle::SP_DesktopIcon},
        {"ToolButton9", "换班登录", cmd::kShiftChange, QStyle::SP_BrowserReload},
        {"ToolButton10", "退出系统", cmd::kExit, QStyle::SP_DialogCloseButton},
    };
    return t;
}

// The palette is derived from kButtonFace and only then given its window and text colours, so
// buttons on a coloured panel keep a grey face with black text.
QPalette solidPalette(const QColor& window, const QColor& text = Qt::black) {
    QPalette p(kButtonFace);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, Qt::black);
    return p;
}

// The picture shown until a login loads the stored one.
QPixmap defaultBackground() {
    // The same 450 by 60 is used for the label's geometry and by FormResize without a reader; a
    // change here must be made there too.
    QPixmap pm(450, 60);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 450, 0);
    g.setColorAt(0, QColor(20, 60, 150));
    g.setColorAt(1, QColor(90, 160, 230));
    p.fillRect(pm.rect(), g);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, TmainForm::defaultCaption());
    return pm;
}

}  // namespace

const QString& TmainForm::defaultCaption() {
    static const QString c = QStringLiteral("岚禾通用企业进销存管理系统");
    return c;
}

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent), runOpener_(&app::runOpener) {
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(defaultCaption());
    setWindowState(Qt::WindowMaximized);
    setAttribute(Qt::WA_QuitOnClose, false);   // the program ends through the login window

    // Filled before any control is built: buildDesk dereferences what find returns, and captions
    // are taken from here. A button without a right uses its caption as its key.
    for (const Tab& t : tabs())
        for (const Button& b : t.buttons) {
            const QString& right = b.right;
            const QString caption = QString::fromUtf8(b.caption);
            // Keys tell apart buttons that share a caption: 往来帐务 stands on two tabs, with
            // cmd::kSupplierAccounts on one and cmd::kCustomerAccounts on the other.
            commands_.push_back({right.isEmpty() ? caption : right, caption, right});
        }
    // These have no desk button and an empty right, so runCommand carries them out with no rights
    // check.
    for (const QString& k : {cmd::kCompanyInfo, cmd::kChangePassword, cmd::kBackground, cmd::kShiftChange,
                             cmd::kInputMethod, cmd::kExit})
        commands_.push_back({k, k, QString()});

    buildToolBar();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* desk = new QWidget(central);
    desk->setObjectName(QStringLiteral("Desk"));
    desk->setAutoFillBackground(true);
    desk->setPalette(solidPalette(kDeskGrey));
    layout->addWidget(desk, 1);
    buildDesk(desk);

    AnimatedStrip = new QLabel(central);
    AnimatedStrip->setObjectName(QStringLiteral("AnimatedStrip"));
    AnimatedStrip->setFixedHeight(32);
    AnimatedStrip->setScaledContents(true);
    movie_ = new QMovie(QStringLiteral(":/mainform/strip.gif"), QByteArray(), this);
    AnimatedStrip->setMovie(movie_);
    movie_->start();
    layout->addWidget(AnimatedStrip);
    setCentralWidget(central);

    // Comes after buildDesk, because buildMenus finds each key through the button names that
    // addButton recorded in controls_.
    buildMenus();
    buildStatusBar();
    // buildDesk left the panels hidden; this opens the first tab.
    TabClick(0);
}

TmainForm::~TmainForm() = default;

void TmainForm::buildToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Tool& t : tools()) {
        if (!t.name) {
            ToolBar1->addSeparator();
            continue;
        }
        QAction* a = ToolBar1->addAction(style()->standardIcon(t.icon), QString::fromUtf8(t.caption));
        a->setObjectName(QString::fromUtf8(t.name));
        const QString key = t.key;
        controls_.emplace_back(a->objectName(), key);
        // The outcome is the same as through runCommand, which also sends kExit to
        // ToolButton10Click.
        if (key == kExit)
            ui::on(a, &QAction::triggered, this, [this] { ToolButton10Click(); });
        else
            ui::on(a, &QAction::triggered, this, [this, key] { runCommand(key); });
    }
}

void TmainForm::buildDesk(QWidget* desk) {
    TabStrip = new QWidget(desk);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->setAutoFillBackground(true);
    TabStrip->setPalette(solidPalette(kStripGreen));
    TabStrip->setFocusPolicy(Qt::StrongFocus);
    // A generous starting width; resizeEvent fits it to the window.
    TabStrip->setGeometry(0, 0, 2000, kStripHeight);

    Image1 = new QLabel(desk);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(defaultBackground());
    Image1->setGeometry(0, 0, 450, 60);
    // Put at the bottom, so the tab strip and button panels, its siblings on the desk, cover the
    // picture where they overlap.
    Image1->lower();

    for (int i = 0; i < kTabCount; ++i) {
        const Tab& t = tabs()[i];
        QLabel* tab = new QLabel(QString::fromUtf8(t.caption), TabStrip);
        tab->setObjectName(QStringLiteral("TabPanel%1").arg(i + 1));
        tab->setAlignment(Qt::AlignCenter);
        tab->setAutoFillBackground(true);
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        // With the constants above x is 8 + i * 84 and y is 8, so the third tab (i = 2) starts at
        // 176.
        tab->setGeometry(kTabGap * 2 + i * (kTabWidth + kTabGap), (kStripHeight - kTabHeight) / 2, kTabWidth,
                         kTabHeight);
        tab->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the window filters its events and eventFilter turns a
        // press into TabClick.
        tab->installEventFilter(this);
        Tabs[i] = tab;

        QWidget* panel = new QWidget(desk);
        panel->setObjectName(QStringLiteral("ButtonPanel%1").arg(i + 1));
        panel->setAutoFillBackground(true);
        panel->setPalette(solidPalette(kPanelBlue));
        int row = 0;
        for (const Button& b : t.buttons) {
            const QString& right = b.right;
            const QString caption = QString::fromUtf8(b.caption);
            // The key is formed as in the constructor, the right or else the caption, so find has
            // an entry to return; change both together.
            addButton(panel, QString::fromUtf8(b.name), *find(right.isEmpty() ? caption : right), row++);
        }
        // The gap after the last button is taken off: five buttons give a height of 5 * 44 - 6 +
        // 16 = 230, and the width is 120 + 16 = 136.
        panel->resize(kButtonWidth + 2 * kPanelMargin,
                      row * (kButtonHeight + kButtonGap) - kButtonGap + 2 * kPanelMargin);
        panel->hide();
        ButtonPanels[i] = panel;
    }
}

QPushButton* TmainForm::addButton(QWidget* panel, const QString& name, const Command& c, int row) {
    auto* b = new QPushButton(c.caption, panel);
    b->setObjectName(name);
    b->setGeometry(kPanelMargin, kPanelMargin + row * (kButtonHeight + kButtonGap), kButtonWidth, kButtonHeight);
    controls_.emplace_back(name, c.key);
    // Copied for the lambda, which outlives this call, so a later click does not depend on the
    // reference c.
    const QString key = c.key;
    ui::on(b, &QPushButton::clicked, this, [this, key] { runCommand(key); });
    return b;
}

void TmainForm::addMenuItem(QMenu* menu, const QString& name, const QString& key, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    controls_.emplace_back(name, key);
    ui::on(a, &QAction::triggered, this, [this, key] { runCommand(key); });
}

void TmainForm::buildMenus() {
    for (const Tab& t : tabs()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(t.caption));
        // A copy, since it may be filled from the buttons while the table itself stays const.
        std::vector<const char*> order = t.menuOrder;
        if (order.empty())
            for (const Button& b : t.buttons) order.push_back(b.name);
        for (const char* n : order) {
            const QString name = QString::fromUtf8(n);
            const QString key = commandOf(name);
            // The caption comes from the command unless menuCaption changes it: BitBtn23 reads
            // 供货商统计 on the desk but 供应商统计 in the menu.
            addMenuItem(menu, menuItemName(name), key, menuCaption(name, find(key)->caption));
        }
    }
    QAction* im = menuBar()->addAction(cmd::kInputMethod);
    im->setObjectName(QStringLiteral("InputMethodItem"));
    controls_.emplace_back(im->objectName(), cmd::kInputMethod);
    ui::on(im, &QAction::triggered, this, [this] { runCommand(cmd::kInputMethod); });
}

void TmainForm::buildStatusBar() {
    const int widths[kStatusPanels] = {400, 160, 300};
    // The second and third begin as bare labels; a login writes the operator's name into the
    // second with setStatusText(1, ...).
    const QString texts[kStatusPanels] = {QStringLiteral(" 岚禾软件 · 用心服务每一家企业"),
                                          QStringLiteral(" 操作人员："), QStringLiteral(" 用户名称：")};
    for (int i = 0; i < kStatusPanels; ++i) {
        auto* l = new QLabel(texts[i], statusBar());
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        l->setFixedWidth(widths[i]);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(l);
        StatusPanels[i] = l;
    }
}

// Panels count from 0. An index outside the range is ignored here, and statusText gives an empty
// string for it.
void TmainForm::setStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < kStatusPanels) StatusPanels[panel]->setText(text);
}

QString TmainForm::statusText(int panel) const {
    return panel >= 0 && panel < kStatusPanels ? StatusPanels[panel]->text() : QString();
}

void TmainForm::TabClick(int index) {
    if (index < 0 || index >= kTabCount) return;
    // All panels are hidden and all tabs reset before one is lit, so it does not matter which was
    // open before.
    for (QWidget* p : ButtonPanels) p->hide();
    for (QLabel* t : Tabs) t->setPalette(solidPalette(kButtonFace, Qt::black));
    Tabs[index]->setPalette(solidPalette(kTabHighlight, kTabHighlightText));
    ButtonPanels[index]->move(kPanelPos);
    ButtonPanels[index]->show();
    ButtonPanels[index]->raise();
    currentTab_ = index;
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < kTabCount; ++i)
            if (watched == Tabs[i] && me->button() == Qt::LeftButton) {
                TabClick(i);
                // Returning true ends the press here; other mouse buttons and other events go on
                // to the base class.
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A linear search that gives the first match, or null for an unknown key. The pointer leads into
// commands_ and would dangle if the vector grew while it was held.
const TmainForm::Command* TmainForm::find(const QString& key) const {
    for (const Command& c : commands_)
        if (c.key == key) return &c;
    return nullptr;
}

// Maps the object name of a button, menu item or tool back to its command key; an unknown name
// gives an empty string.
QString TmainForm::commandOf(const QString& controlName) const {
    for (const auto& [name, key] : controls_)
        if (name == controlName) return key;
    return {};
}

void TmainForm::runCommand(const QString& key) {
    // These four are dealt with before the lookup, so no right is checked for them, and the first
    // three do not use the opener runner.
    if (key == kAboutBox) {
        ui::showModal(&forms::get<TbqxxForm>());
        return;
    }
    if (key == kIntroduction) {
        ui::showModal(&forms::get<TxtjsForm>());
        return;
    }
    if (key == kHelp) {
        ShowHelpPage();
        return;
    }
    if (key == kExit) {
        ToolButton10Click();
        return;
    }
    const Command* c = find(key);
    // An unlisted key does nothing and gives no message.
    if (!c) return;
    // Checked before the opener runs, so a refused operator causes no window to be prepared. An
    // empty right skips the check.
    if (!c->right.isEmpty() && !CheckRight(c->right)) return;
    bool installed = true;
    // The desk outlives any one window: a window that cannot be prepared (the database closed by a failed
    // restore, a full disk) is told here instead of ending the program.
    try {
        // A result of false leads to the notice below that the function is not installed; an
        // exception means that opening failed and gets a message with its cause.
        installed = runOpener_(c->key);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("“%1”未能打开：\n").arg(c->caption) + e.text());
        return;
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("“%1”未能打开：\n").arg(c->caption) + QString::fromLocal8Bit(e.what()));
        return;
    }
    if (!installed)
        ui::messageBox(QStringLiteral("“%1”功能尚未安装，暂时不能使用！").arg(c->key), ui::Icon::Information);
}

void TmainForm::setOpenerRunner(OpenerRunner runner) {
    // An empty runner restores app::runOpener, so runOpener_ can be called without a test.
    runOpener_ = runner ? std::move(runner) : OpenerRunner(&app::runOpener);
}

void TmainForm::N11Click() { runCommand(cmd::kFinance); }

void TmainForm::N30Click() { runCommand(cmd::kStocktaking); }

void TmainForm::ShowHelpPage() {
    const QString page = QDir(platform::programFolder()).filePath(QStringLiteral("readme.htm"));
    if (!QFileInfo(page).isFile()) {
        ui::error(QStringLiteral("操作手册不存在！"));
        return;
    }
    // No browser on the machine: say so, with the page to open by hand.
    if (!platform::openWithDesktop(page))
        ui::error(QStringLiteral("无法打开操作手册，请用浏览器打开：\n") + QDir::toNativeSeparators(page));
}

bool TmainForm::askExit() { return ui::confirm(QStringLiteral("您确定退出本系统吗？")); }

// The exit backup and the end of the program belong to start-up; it registers them under "退出系统".
void TmainForm::runExitPath() {
    // Set before the opener runs, so a close that arrives during or after the exit path is
    // accepted without a second question.
    exiting_ = true;
    // Called directly, not through runCommand, which would send kExit back to ToolButton10Click
    // and ask again.
    runOpener_(kExit);
}

void TmainForm::ToolButton10Click() {
    if (!askExit()) return;
    runExitPath();
    // Comes back through closeEvent, which finds exiting_ set and accepts.
    close();
}

// Handles the title bar's close button as well: the first close asks and runs the exit path, and
// one with exiting_ set passes straight through.
void TmainForm::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    if (!askExit()) {
        event->ignore();
        return;
    }
    event->accept();
    runExitPath();
}

void TmainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The test covers a resize before buildDesk has run. The width is at least 8 + kTabCount * 84,
    // which is 764 for nine tabs, so a narrow window does not shorten the strip below its tabs.
    if (TabStrip) TabStrip->setFixedWidth(std::max(width(), kTabGap * 2 + kTabCount * (kTabWidth + kTabGap)));
    FormResize();
}

void TmainForm::setBackgroundSizeReader(std::function<QSize()> reader) {
    backgroundSize_ = std::move(reader);
    // Applied at once, so a new size shows without waiting for a resize; an empty reader brings
    // back 450 by 60.
    FormResize();
}

// Centred a little right of the middle; integer division truncates towards zero, also for a picture larger
// than the window.
void TmainForm::FormResize() {
    if (!Image1) return;
    const QSize picture = backgroundSize_ ? backgroundSize_() : QSize(450, 60);
    // A 1000 by 700 window and a 450 by 60 picture give x = 550 / 2 + 50 = 325 and y = 620 / 2 =
    // 310. A picture 1203 wide gives -203 / 2 = -101, so x is -51 and its left edge is cut off.
    Image1->move((width() - picture.width()) / 2 + 50, (height() - picture.height() - 20) / 2);
}

TmainForm& mainForm() { return forms::get<TmainForm>(); }
