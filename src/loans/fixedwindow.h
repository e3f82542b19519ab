#pragma once
#include <QDialog>

// The loan windows are fixed-size dialogs whose title bar offers only the close box, centred on the screen.
inline void FixWindowFrame(QDialog& window, int width, int height) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(width, height);
}
