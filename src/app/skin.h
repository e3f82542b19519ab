#pragma once
#include <QPalette>

class QApplication;

// The one look of the program: a style and a palette chosen once at start-up for every window. The main
// window's desk (its tab strip and button panels) sets colours of its own, which the skin leaves alone.
namespace skin {

void apply(QApplication& app);
bool isApplied();
// The palette the skin gives every window.
QPalette palette();

}  // namespace skin
