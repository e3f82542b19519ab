#pragma once

class QWidget;

namespace ui {

// The field a window opens on, for a window whose first task is typing (a line dialog's quantity, an
// amount, a search): focused, its text selected so that the first key replaces it. A reused window keeps
// whatever control had the focus when it closed (a button clicked with the mouse), so its opening calls
// this every time, before showing.
void openOn(QWidget* field);

}  // namespace ui
