#pragma once
#include <QString>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small shapes every dialog's constructor repeats: a named button, a row of buttons, a captioned field.
namespace ui {

// What a button may add to the plain push button.
enum ButtonTrait {
    kNoAutoDefault = 1,   // Enter never presses it (Enter moves between fields or starts a search)
    kFlat = 2,            // drawn as a toolbar button
};

// A push button with its caption and objectName, so tests can find it by name; `traits` ORs ButtonTraits.
// A "SpeedButton…" never takes the keyboard focus.
QPushButton* namedButton(const QString& text, const QString& objectName, QWidget* parent, int traits = 0);

// A line edit with its objectName; `password` hides what is typed.
QLineEdit* namedLineEdit(const QString& objectName, QWidget* parent, bool password = false);

// Stands in a buttonRow for a stretch: {stretch, ok, cancel} is the usual OK/Cancel row on the right.
inline constexpr QWidget* stretch = nullptr;

// A horizontal row of the widgets in order, each `stretch` taking the free room.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets);

// Puts a caption (a new label) and its field on the next row of the grid; returns the label.
QLabel* addFieldRow(QGridLayout* grid, const QString& caption, QWidget* field);

}  // namespace ui
