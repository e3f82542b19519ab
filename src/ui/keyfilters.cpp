#include "ui/keyfilters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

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

}  // namespace

CharacterKeyFilter::CharacterKeyFilter(QWidget* field, Rule rule) : QObject(field), rule_(rule) {
    field->installEventFilter(this);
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
    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        QString kept;
        for (QChar c : im->commitString())
            if (allows(rule_, c)) kept += c;
        if (kept != im->commitString()) im->setCommitString(kept);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace || isWindowKey(key->key())) return false;
    if (key->matches(QKeySequence::Paste)) return rule_ != Rule::DigitsOnly;
    const QString text = key->text();
    if (text.isEmpty()) return false;
    // A control character (Ctrl+letter) is a control key.
    if (text.size() == 1 && text.at(0).unicode() < 32) return rule_ != Rule::DigitsOnly;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return rule_ != Rule::DigitsOnly;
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
