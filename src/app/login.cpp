/*
 * Identifies the operator by a name picked from a list and a typed password, and supplies the
 * password rules other windows reuse. The login button checks the stored hash, loads the company
 * data while the window is still untouched, then records the operator, hides this window and shows
 * the main one with its background and captions. The login window lives on hidden: it holds the
 * background size that the main window reads through a callback, and closing it disconnects the
 * database and runs the program ender.
 */
#include "app/login.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/backgroundplacement.h"
#include "app/mainform.h"
#include "app/session.h"
#include "app/splash.h"
#include "app/userinfo.h"
#include "data/korvexsDM.h"
#include "data/passwordhash.h"
#include "db/error.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace app {

QString TypedPassword(const QString& typed) { return typed.trimmed(); }

PasswordCheck CheckOperatorPassword(const QString& operatorName, const QString& typedPassword) {
    // ADOQ_change is shared with other routines, so the stored hash is copied out and the query
    // closed before the password is compared.
    auto& q = korvexsDMForm().ADOQ_change;
    q.setSql(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    q.param(QStringLiteral("czry"), operatorName).open();
    const bool found = !q.isEmpty();
    const QString stored = found ? q.fieldText(QStringLiteral("操作密码")) : QString();
    q.close();
    if (!found) return PasswordCheck::NoSuchOperator;
    return data::verifyPassword(stored, typedPassword) ? PasswordCheck::Match : PasswordCheck::Mismatch;
}

bool AcceptPasswordCheck(PasswordCheck check, QComboBox* operators, QLineEdit* password,
                         const QString& mismatchText) {
    if (check == PasswordCheck::NoSuchOperator) {
        ui::error(QStringLiteral("查无此人！"));
        operators->setCurrentIndex(-1);
        operators->setFocus();
        return false;
    }
    if (check == PasswordCheck::Mismatch) {
        ui::error(mismatchText);
        password->clear();
        password->setFocus();
        return false;
    }
    return true;
}

std::optional<QString> ReadNewPassword(QLineEdit* password, QLineEdit* confirmation) {
    const QString typed = TypedPassword(password->text());
    // Emptiness is judged after trimming, so a password of blanks alone is refused.
    if (typed.isEmpty()) {
        ui::error(QStringLiteral("操作密码不能为空！"));
        password->setFocus();
        return std::nullopt;
    }
    // Both sides go through TypedPassword, so "abc" and " abc " count as equal.
    if (typed != TypedPassword(confirmation->text())) {
        ui::warn(QStringLiteral("两次密码不同，请重新输入！"));
        password->clear();
        confirmation->clear();
        password->setFocus();
        return std::nullopt;
    }
    return typed;
}

void FillOperatorList(QComboBox* list) {
    list->clear();
    auto& q = korvexsDMForm().ADODS_list;
    q.close();
    // Table order: the built-in operator first, then in the order they were added.
    q.setSql(QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.fieldText(QStringLiteral("操作人员"));
    q.close();
    list->addItems(names);
    // An empty table leaves the index at -1, and currentText then gives an empty operator name.
    list->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

}  // namespace app

namespace {

// The stored background: only a file that exists and loads replaces the default picture and its sizes.
// Modes 2 (proportional) and 3 (stretch) fill the box, as they do right after the picture is chosen;
// mode 1 (crop) draws it unscaled from the top left corner.
void placeStoredBackground(const app::CompanyInfo& row, TLoginForm& login, TmainForm& main) {
    if (row.picturePath.isEmpty() || !QFileInfo(row.picturePath).isFile()) return;
    const QPixmap picture(row.picturePath);
    if (picture.isNull()) return;
    // A stored size of 0 or less falls back to the picture's own: 0 by 80 stored for a 600 by 200
    // picture gives 600 by 80.
    login.BackgroundWidth = row.pictureWidth > 0 ? row.pictureWidth : picture.width();
    login.BackgroundHeight = row.pictureHeight > 0 ? row.pictureHeight : picture.height();
    QLabel* image = main.Image1;
    image->setPixmap(picture);
    image->setScaledContents(row.displayMode == 2 || row.displayMode == 3);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setGeometry(
        background::CentredOnMainWindow(main.size(), QSize(login.BackgroundWidth, login.BackgroundHeight)));
}

void leaveEventLoop() { QCoreApplication::exit(0); }

// Returns a reference to the stored function pointer, so setProgramEnder can assign to it; it
// starts as leaveEventLoop.
void (*&programEnder())() {
    static void (*ender)() = &leaveEventLoop;
    return ender;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

// A null pointer restores the default, so closeEvent can call the ender without a test.
void TLoginForm::setProgramEnder(void (*ender)()) { programEnder() = ender ? ender : &leaveEventLoop; }

TLoginForm::TLoginForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用岚禾企业进销存管理系统"));

    auto* loginPanel = new QFrame(this);
    loginPanel->setObjectName(QStringLiteral("Panel1"));
    loginPanel->setFrameShape(QFrame::StyledPanel);
    ComboBox1 = new QComboBox(loginPanel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(180);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), loginPanel, true);
    auto* fields = new QGridLayout(loginPanel);
    fields->addWidget(caption(QStringLiteral("操作人员"), loginPanel), 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(caption(QStringLiteral("用户密码"), loginPanel), 1, 0);
    fields->addWidget(Edit1, 1, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Label3 = new QLabel(QStringLiteral("温馨提示：内置的“超级用户”拥有全部权限，其初始密码在安装时设定。"
                                       "首次登录后请立即通过工具栏的“更改密码”换成只有您知道的密码。"),
                        Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    auto* reminder = new QVBoxLayout(Panel2);
    reminder->addWidget(Label3);

    BitBtn1 = ui::namedButton(QStringLiteral("用户登录"), QStringLiteral("BitBtn1"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = ui::namedButton(QStringLiteral("关闭系统"), QStringLiteral("BitBtn2"), this);
    // In a dialog a focused auto-default button takes over as the default. Turned off here, so
    // Enter still means 用户登录 when 关闭系统 has the focus.
    BitBtn2->setAutoDefault(false);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, ui::stretch});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(loginPanel);
    layout->addLayout(buttons);
    layout->addWidget(Panel2);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // The height is the layout's hint, so it is taken once all the widgets are in it.
    setFixedSize(380, sizeHint().height());
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    ui::on(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    BackgroundWidth = 450;
    BackgroundHeight = 60;
    app::FillOperatorList(ComboBox1);
    // Set by hand: activated fires only for a choice by the user, not when the list is filled in
    // code.
    CurrentOperator = ComboBox1->currentText();
    Edit1->clear();
}

void TLoginForm::ComboBox1Change() {
    CurrentOperator = ComboBox1->currentText();
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click() {
    app::PasswordCheck check;
    app::CompanyInfo company;
    try {
        check = app::CheckOperatorPassword(CurrentOperator, app::TypedPassword(Edit1->text()));
        // Read before anything changes on screen, so a failed read leaves the login window as it was.
        if (check == app::PasswordCheck::Match) company = app::LoadCompanyInfo();
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取数据库失败，不能登录：") + e.text());
        return;
    }
    // On a mismatch company is still empty, and this return keeps it from being used.
    if (!app::AcceptPasswordCheck(check, ComboBox1, Edit1, QStringLiteral("您输入的密码不对，不能登录！"))) return;

    // The typed password does not stay behind in the hidden window.
    Edit1->clear();
    loggedIn_ = true;
    app::setCurrentOperator(CurrentOperator);
    app::freeSplash();
    hide();

    TmainForm& main = mainForm();
    placeStoredBackground(company, *this, main);
    // The lambda captures this, so the login window must stay alive while the main window can
    // resize. Installing it also recentres the picture at once, so the background size must
    // already be set by placeStoredBackground.
    main.setBackgroundSizeReader([this] { return QSize(BackgroundWidth, BackgroundHeight); });
    app::ShowCompanyName(company.name);
    main.setStatusText(1, QStringLiteral(" 操作人员：") + CurrentOperator);
    main.show();
    main.TabStrip->setFocus();
}

void TLoginForm::BitBtn2Click() {
    korvexsDMForm().disconnect();
    // Leads to closeEvent, where the program ends.
    close();
}

void TLoginForm::closeEvent(QCloseEvent* event) {
    korvexsDMForm().disconnect();
    event->accept();
    programEnder()();
}

// QDialog sends Escape to reject(), which would hide the dialog; the empty body keeps it open. The
// window's close button is handled by closeEvent, so it still works.
void TLoginForm::reject() {}

TLoginForm& loginForm() { return forms::get<TLoginForm>(); }
