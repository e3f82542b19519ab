#include "ui/keyfilters.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

namespace ui {

namespace {

// Keys the window handles, not the field: a filter never eats them.
bool isWindowKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Refuses an edit that would bring a character outside the rule (a paste from the context menu, a
// drop); typed keys and Ctrl+V are narrowed before they get here.
class RuleValidator : public QValidator {
public:
    RuleValidator(CharacterKeyFilter::Rule rule, QObject* parent) : QValidator(parent), rule_(rule) {}
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (!CharacterKeyFilter::allows(rule_, c)) return Invalid;
        return Acceptable;
    }

private:
    CharacterKeyFilter::Rule rule_;
};

}  // namespace

CharacterKeyFilter::CharacterKeyFilter(QWidget* field, Rule rule) : QObject(field), rule_(rule) {
    field->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && !edit->validator())
        edit->setValidator(new RuleValidator(rule, edit));
}

QString CharacterKeyFilter::narrowed(Rule rule, const QString& text) {
    QString kept;
    for (QChar c : text)
        if (allows(rule, c)) kept += c;
    return kept;
}

bool CharacterKeyFilter::allows(Rule rule, QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return true;
    switch (rule) {
    case Rule::Numeric: return u == u'.';
    case Rule::SignedNumeric: return u == u'.' || u == u'-';
    case Rule::DigitsOnly: return false;
    }
    return false;
}

bool CharacterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString kept = narrowed(rule_, im->commitString());
        if (kept != im->commitString()) im->setCommitString(kept);
        return false;
    }
    case QEvent::FocusIn: {
        if (!edit) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason)
            selectOnRelease_ = true;   // the press that follows puts the caret; the release selects
        else if (reason == Qt::ActiveWindowFocusReason ? !edit->isModified() : reason != Qt::PopupFocusReason)
            edit->selectAll();   // a window opening on the field; not one coming back to half-typed text
        return false;
    }
    case QEvent::MouseButtonPress:
        // A click into a value nobody has typed over yet ("0.00", a proposed price) takes it whole, even
        // in the field that has the focus: a caret put before "0.00" would make 1500 into 15000.00.
        if (edit && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !edit->isModified())
            selectOnRelease_ = true;
        return false;
    case QEvent::MouseButtonRelease:
        if (edit && selectOnRelease_) {
            selectOnRelease_ = false;
            // A drag that chose part of the text keeps its choice.
            if (!edit->hasSelectedText()) edit->selectAll();
        }
        return false;
    case QEvent::FocusOut:
        selectOnRelease_ = false;
        return false;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace || isWindowKey(key->key())) return false;
    if (key->matches(QKeySequence::Paste)) {
        if (!edit || edit->isReadOnly()) return false;
        edit->insert(narrowed(rule_, QApplication::clipboard()->text()));
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;
    // Shortcuts belong to the field (select all, copy, cut, undo): they type nothing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (text.size() == 1 && text.at(0).unicode() < 32) return false;
    for (QChar c : text)
        if (!allows(rule_, c)) return true;
    return false;
}

CharacterKeyFilter* NumericKeyFilter::install(QWidget* field) {
    return new CharacterKeyFilter(field, CharacterKeyFilter::Rule::Numeric);
}

CharacterKeyFilter* SignedNumericKeyFilter::install(QWidget* field) {
    return new CharacterKeyFilter(field, CharacterKeyFilter::Rule::SignedNumeric);
}

CharacterKeyFilter* DigitsOnlyKeyFilter::install(QWidget* field) {
    return new CharacterKeyFilter(field, CharacterKeyFilter::Rule::DigitsOnly);
}

EmptyEditDefault* EmptyEditDefault::install(QLineEdit* field, const QString& defaultText) {
    return new EmptyEditDefault(field, defaultText);
}

EmptyEditDefault::EmptyEditDefault(QLineEdit* field, const QString& defaultText)
    : QObject(field), field_(field), default_(defaultText) {
    field->installEventFilter(this);
}

bool EmptyEditDefault::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            field_->text().trimmed().isEmpty())
            field_->setText(default_);
    }
    return false;
}

}  // namespace ui
