#include "ui/seams.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "ui/enterkeys.h"

namespace ui {

namespace {

// The dialogs showModal is showing, innermost last.
QList<QPointer<QDialog>>& showing() {
    static QList<QPointer<QDialog>> stack;
    return stack;
}

QWidget* activeParent() {
    return openerWindow();
}

// While a dialog shows, the innermost showing.
class Showing {
public:
    explicit Showing(QDialog* d) { showing().append(d); }
    ~Showing() { showing().removeLast(); }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
};

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Real dialogs, with the button texts the operators know.
class QtUi final : public Ui {
public:
    Answer message(const Message& m) override {
        QMessageBox box(boxIcon(m.icon), m.title, m.text, QMessageBox::NoButton, activeParent());
        auto add = [&box](QMessageBox::StandardButton b, const QString& text) {
            box.addButton(b)->setText(text);
        };
        switch (m.buttons) {
        case Buttons::Ok:
            add(QMessageBox::Ok, QStringLiteral("确定"));
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            add(QMessageBox::Ok, QStringLiteral("确定"));
            add(QMessageBox::Cancel, QStringLiteral("取消"));
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            add(QMessageBox::Yes, QStringLiteral("是"));
            add(QMessageBox::No, QStringLiteral("否"));
            box.setEscapeButton(QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            add(QMessageBox::Yes, QStringLiteral("是"));
            add(QMessageBox::No, QStringLiteral("否"));
            add(QMessageBox::Cancel, QStringLiteral("取消"));
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: break;
        }
        // Closed by the title bar or Escape: the answer that changes nothing.
        return m.buttons == Buttons::Ok ? Answer::Ok : m.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

    int modal(QDialog* dialog) override { return dialog->exec(); }

    QString openFile(const QString& caption, const QString& folder, const QString& filter) override {
        QFileDialog d(activeParent(), caption, folder, filter);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        return run(d, QStringLiteral("打开"));
    }

    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override {
        QFileDialog d(activeParent(), caption, folder, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        return run(d, QStringLiteral("保存"));
    }

    QString folder(const QString& caption, const QString& start) override {
        QFileDialog d(activeParent(), caption, start);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        return run(d, QStringLiteral("选择"));
    }

private:
    static QString run(QFileDialog& d, const QString& acceptText) {
        // Qt's own dialog, so that the Chinese labels show on every platform.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setLabelText(QFileDialog::Accept, acceptText);
        d.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型："));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return d.selectedFiles().first();
    }
};

// A dialog's size held for the time it shows, unless its own code fixes it (a fixed size or a layout that
// fixes it); the dialog may still set another size while it shows.
class HeldSize {
public:
    explicit HeldSize(QDialog* d) : dialog_(d) {
        if (d->isVisible()) return;
        if (QLayout* l = d->layout()) {
            if (l->sizeConstraint() == QLayout::SetFixedSize) return;
            l->activate();
        }
        if (d->minimumSize() == d->maximumSize()) return;
        // As showing does, a dialog its code never sized is fitted to its contents, and fitted again at its
        // next showing: holding the size is not a sizing of its own.
        const bool sizedByItsCode = d->testAttribute(Qt::WA_Resized);
        if (!sizedByItsCode) d->adjustSize();
        // Never below what its layout needs: a size its code set for other contents, under the zero
        // minimum an earlier hold left, would squeeze every control.
        d->resize(d->size().expandedTo(d->minimumSizeHint()));
        d->setFixedSize(d->size());
        d->setAttribute(Qt::WA_Resized, sizedByItsCode);
        held_ = true;
    }
    ~HeldSize() {
        if (!held_ || !dialog_) return;
        dialog_->setMinimumSize(0, 0);
        dialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    HeldSize(const HeldSize&) = delete;
    HeldSize& operator=(const HeldSize&) = delete;

private:
    QPointer<QDialog> dialog_;
    bool held_ = false;
};

std::shared_ptr<Ui>& installed() {
    static std::shared_ptr<Ui> ui;
    return ui;
}

}  // namespace

Ui& current() {
    static QtUi real;
    if (auto& ui = installed()) return *ui;
    return real;
}

void install(std::shared_ptr<Ui> replacement) {
    installed() = std::move(replacement);
}

std::shared_ptr<Ui> installedUi() {
    return installed();
}

Answer messageBox(const QString& text, Icon icon, Buttons buttons, const QString& title) {
    Message m;
    m.text = text;
    m.title = title;
    m.icon = icon;
    m.buttons = buttons;
    return current().message(m);
}

void warn(const QString& text) {
    messageBox(text, Icon::Warning, Buttons::Ok);
}

void error(const QString& text) {
    messageBox(text, Icon::Error, Buttons::Ok);
}

bool confirm(const QString& text, const QString& title) {
    return messageBox(text, Icon::Question, Buttons::OkCancel, title) == Answer::Ok;
}

QWidget* openerWindow() {
    const auto& stack = showing();
    QWidget* top = nullptr;
    for (auto it = stack.crbegin(); it != stack.crend() && !top; ++it)
        if (*it && (*it)->isVisible()) top = *it;
    if (!qApp) return top;
    // A window opened from the top one and not shown modally (the print preview) stands above it.
    if (QWidget* w = QApplication::activeWindow(); top && w && w != top && w->isVisible())
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p->window() == top) return w;
    if (top) return top;
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) return w;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w->window();
    return nullptr;
}

void keepAboveOpener(QWidget* window) {
    if (!window || !window->isWindow() || window->parentWidget()) return;
    QWidget* opener = openerWindow();
    if (!opener) {
        // a reused window must not stay tied to the one it was last opened from
        if (QWindow* own = window->windowHandle()) own->setTransientParent(nullptr);
        return;
    }
    if (opener == window) return;
    window->winId();   // the window system's window, made now rather than at show
    QWindow* own = window->windowHandle();
    QWindow* above = opener->window()->windowHandle();
    if (!own || !above) return;
    for (QWindow* w = above; w; w = w->transientParent())
        if (w == own) return;   // the opener stands above this window already: no loop
    own->setTransientParent(above);
}

int showModal(QDialog* dialog) {
    if (!dialog) return QDialog::Rejected;
    installEnterKeys();
    keepAboveOpener(dialog);
    HeldSize held(dialog);
    Showing shown(dialog);
    return current().modal(dialog);
}

QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
    return current().openFile(caption, folder, filter);
}

QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter) {
    return current().saveFile(caption, folder, filter);
}

QString chooseFolder(const QString& caption, const QString& folder) {
    return current().folder(caption, folder);
}

BusyCursor::BusyCursor() : active_(qApp != nullptr) {
    if (active_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    if (active_ && qApp) QApplication::restoreOverrideCursor();
}

}  // namespace ui
