#pragma once
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

// Input rules for the numeric fields, each installed on a field in one line:
//
//   ui::NumericKeyFilter::install(Edit1);
//   ui::EmptyEditDefault::install(Edit1, "0");
//
// A filter is a child of its field and goes with it.
namespace ui {

// Drops typed characters outside an allowed set. Backspace and keys that type nothing (arrows, Delete,
// Home, function keys) pass, and so do Enter, Escape and Tab, which belong to the window. Text committed
// by an input method is narrowed to the allowed characters.
class CharacterKeyFilter : public QObject {
public:
    enum class Rule {
        Numeric,        // "0" to "9" and "."; control keys (Ctrl+letter, paste) are dropped too
        SignedNumeric,  // as Numeric, and "-"
        DigitsOnly,     // "0" to "9"; every control key (Ctrl+letter, paste included) passes
    };
    CharacterKeyFilter(QWidget* field, Rule rule);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the rule lets this typed character through.
    static bool allows(Rule rule, QChar c);

private:
    Rule rule_;
};

struct NumericKeyFilter {
    static CharacterKeyFilter* install(QWidget* field);
};
struct SignedNumericKeyFilter {
    static CharacterKeyFilter* install(QWidget* field);
};
struct DigitsOnlyKeyFilter {
    static CharacterKeyFilter* install(QWidget* field);
};

// A field left empty gets its default text ("0", "0.00", "1") when the focus moves to another control.
// Focus lost to a popup or another window is not leaving the field.
class EmptyEditDefault : public QObject {
public:
    static EmptyEditDefault* install(QLineEdit* field, const QString& defaultText);
    EmptyEditDefault(QLineEdit* field, const QString& defaultText);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QString default_;
};

}  // namespace ui
