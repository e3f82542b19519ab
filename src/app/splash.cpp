/*
 * Paints the start-up picture into a pixmap and shows it in a frameless window held by one static
 * pointer. The picture is drawn when the window is constructed, and each paint event just copies
 * it. showSplash creates the window or reuses the living one, and freeSplash destroys it, after
 * which a new call would make another.
 */
#include "app/splash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace {

// QPointer turns null by itself when the widget is destroyed elsewhere, so the functions below
// never see a dangling splash.
QPointer<TsplashForm>& instance() {
    static QPointer<TsplashForm> splash;
    return splash;
}

QFont pixelFont(int pixels, bool bold) {
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

QPixmap TsplashForm::picture() {
    QPixmap pm(kWidth, kHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(16, 52, 120));
    sky.setColorAt(1, QColor(60, 140, 210));
    p.fillRect(pm.rect(), sky);

    // Two soft hills along the bottom edge.
    QPainterPath hills;
    hills.moveTo(0, kHeight);
    hills.cubicTo(120, 150, 230, 200, 320, 175);
    hills.cubicTo(400, 155, 460, 165, kWidth, 150);
    hills.lineTo(kWidth, kHeight);
    hills.closeSubpath();
    // Alpha 40 of 255 is about 16 percent white, so the gradient shows through.
    p.fillPath(hills, QColor(255, 255, 255, 40));

    // The mark: a green square with a white stroke, left of the title.
    const QRectF mark(34, 52, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 90));
    p.drawRoundedRect(mark, 12, 12);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(50, 96), QPointF(64, 74), QPointF(76, 88), QPointF(86, 66)}));

    p.setPen(Qt::white);
    p.setFont(pixelFont(26, true));
    p.drawText(QRect(114, 50, kWidth - 124, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("岚禾通用企业进销存管理系统"));
    p.setFont(pixelFont(15, false));
    p.setPen(QColor(220, 235, 250));
    p.drawText(QRect(116, 92, kWidth - 126, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("采购 · 销售 · 库存 · 生产 · 财务"));
    p.setFont(pixelFont(13, false));
    p.setPen(Qt::white);
    p.drawText(QRect(0, kHeight - 34, kWidth - 16, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候……"));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    // An outline one pixel wide on the full rectangle would have its right and bottom edges at x
    // 500 and y 228, just outside the pixmap; shrinking by one keeps them inside.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

TsplashForm::TsplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(picture()) {
    setObjectName(QStringLiteral("splashForm"));
    // Keeps the splash out of Qt's count of windows whose closing can end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    // With an available area of 1920 by 1040 at the origin, the centre is (959, 519) and the
    // window goes to (709, 405). Without a screen the position is left to the window system.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

void TsplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
}

namespace app {

TsplashForm& showSplash() {
    auto& s = instance();
    if (!s) s = new TsplashForm();
    s->show();
    // show alone leaves the painting to a later event; repaint draws at once.
    s->repaint();
    // The event loop runs only after start-up: let the window system map and draw the splash now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return *s;
}

TsplashForm* splashForm() { return instance().data(); }

void freeSplash() {
    auto& s = instance();
    if (!s) return;
    s->hide();
    delete s.data();
    s.clear();
}

}  // namespace app
