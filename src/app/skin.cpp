/*
 * Gives the whole application a Fusion-based style and a light blue palette, and remembers that
 * this was done.
 */
#include "app/skin.h"

#include <QApplication>
#include <QStyleFactory>

#include "ui/wholetitlestyle.h"

namespace skin {

namespace {
bool applied = false;
}

QPalette palette() {
    // The constructor takes the button and window colours and derives the related shades; the
    // calls below override single roles.
    QPalette p(QColor(221, 232, 246), QColor(236, 241, 248));
    p.setColor(QPalette::WindowText, QColor(30, 40, 60));
    p.setColor(QPalette::ButtonText, QColor(30, 40, 60));
    p.setColor(QPalette::Text, QColor(20, 20, 20));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(244, 248, 253));
    p.setColor(QPalette::Highlight, QColor(51, 122, 204));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // setColor without a group sets the role in all groups, so the grey disabled text must come
    // after the general colours or be overwritten by them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    return p;
}

void apply(QApplication& app) {
    // The factory returns null for an unknown style; the current style then stays and the palette
    // is still set.
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(new ui::WholeTitleStyle(s));
    app.setPalette(palette());
    applied = true;
}

bool isApplied() { return applied; }

}  // namespace skin
