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

// Drops typed characters outside an allowed set. Backspace, keys that type nothing (arrows, Delete,
// Home, function keys) and shortcuts (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z ...) pass, and so do Enter, Escape
// and Tab, which belong to the window. What a paste, a drop or an input method brings is held to the
// same rule: a pasted "1,500元" goes in as "1500".
//
// Entering the field, by the keyboard or by a click, selects its whole text, so what the operator types
// replaces the shown "0.00" instead of joining it; so does any click into a value not yet typed over.
// Once the operator has typed, a click puts the caret as usual.
class CharacterKeyFilter : public QObject {
public:
    enum class Rule {
        Numeric,        // "0" to "9" and "."
        SignedNumeric,  // as Numeric, and "-"
        DigitsOnly,     // "0" to "9"
    };
    CharacterKeyFilter(QWidget* field, Rule rule);
    bool eventFilter(QObject* watched, QEvent* event) override;
    Rule rule() const { return rule_; }
    // Whether the rule lets this typed character through.
    static bool allows(Rule rule, QChar c);
    // The characters of `text` the rule lets through, in order.
    static QString narrowed(Rule rule, const QString& text);

private:
    Rule rule_;
    bool selectOnRelease_ = false;   // focus came with a mouse press; its release selects the text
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
