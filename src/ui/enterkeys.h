#pragma once

class QWidget;

namespace ui {

// Enter where the operator's hands are, in every window: Enter on a focused push or tool button presses
// it (Qt's own buttons take only Space, unless they are a dialog's default), and Enter on the focused row
// of a grid does what a double click on the row does (a picker chooses it). A window with EnterAsTab keeps
// its own Enter. Installed once for the whole program; ui::showModal installs it.
void installEnterKeys();

// Whether Enter on `w` presses it: an enabled push or tool button that is no check box or radio button.
bool pressesOnEnter(const QWidget* w);

}  // namespace ui
