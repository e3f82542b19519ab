/*
 * Puts a small note on the screen while the calling thread is busy. BusyWindow sets the texts and
 * shows the form when constructed and closes it when destroyed, so its scope has to enclose the
 * work.
 */
#include "app/ysgc.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/forms.h"
#include "ui/seams.h"

TysgcForm::TysgcForm(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ysgcForm"));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QLabel#Panel1 { background-color: #ccffcc; font-size: 11pt; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    setFixedSize(300, 80);
}

void TysgcForm::setTexts(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    Panel1->setText(text);
}

void TysgcForm::showAndPaint() {
    // Centres on the area free of taskbars: 1920 x 1040 at the origin puts the 300 x 80 window at
    // (810, 480).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui::keepAboveOpener(this);   // over the window whose work it shows, never under the main window
    show();
    raise();
    repaint();
    // The work runs right after on this thread; let the window system map and paint the window first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Uses the one shared form, so busy windows must not overlap: the first to end closes it.
BusyWindow::BusyWindow(const QString& caption, const QString& text) {
    auto& w = forms::get<TysgcForm>();
    w.setTexts(caption, text);
    w.showAndPaint();
}

BusyWindow::~BusyWindow() {
    if (forms::exists<TysgcForm>()) forms::get<TysgcForm>().close();
}
