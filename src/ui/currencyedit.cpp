#include "ui/currencyedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "ui/keyfilters.h"
#include "ui/seams.h"

namespace ui {

CurrencyEdit::CurrencyEdit(QWidget* parent, int decimals) : QLineEdit(parent), decimals_(decimals) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SignedNumericKeyFilter::install(this);
    setValue(0.0);
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT valueChanged(value()); });
}

bool CurrencyEdit::parse(const QString& text, double* out) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = 0.0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "nan" and "inf" read as numbers but are no amounts: a paste can put them past the key filter.
    ok = ok && std::isfinite(v);
    *out = ok ? v : 0.0;
    return ok;
}

double CurrencyEdit::value() const {
    // Untouched, the field gives back the value it was given, not its rounded display: a stored 0.035
    // shown as "0.04" must not become 0.04 when the window saves.
    if (text() == shownText_) return exact_;
    double v = 0.0;
    parse(text(), &v);
    return v;
}

bool CurrencyEdit::read(double* out) const {
    if (!parse(text(), out)) return false;
    *out = value();
    return true;
}

void CurrencyEdit::setValue(double v) {
    if (v == 0.0 || !std::isfinite(v)) v = 0.0;   // no "-0.00"
    exact_ = v;
    shownText_ = QString::number(v, 'f', decimals_);
    setText(shownText_);
}

void CurrencyEdit::setDecimals(int decimals) {
    const double v = value();
    decimals_ = decimals;
    setValue(v);
}

void CurrencyEdit::reformat() {
    if (text() == shownText_) return;
    double typed = 0.0;
    if (!parse(text(), &typed)) {
        // Never a silent 0.00: the text stays and the operator is told once the focus has settled.
        QTimer::singleShot(0, this, &CurrencyEdit::refuseUnreadable);
        return;
    }
    // What the operator typed is taken as it now shows.
    double shown = 0.0;
    parse(QString::number(value(), 'f', decimals_), &shown);
    setValue(shown);
}

void CurrencyEdit::refuseUnreadable() {
    double v = 0.0;
    // Already dealt with: the text was mended, the window closed, or a check of the window's own took
    // the focus back here with its message.
    if (parse(text(), &v) || !isVisible() || !isEnabled() || hasFocus()) return;
    // The click that left the field opened a question of its own (about unsaved lines, say): no second
    // message over it; the window's checks still meet the text.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) return;
    error(QStringLiteral("“%1”不是有效的数字！").arg(text()));
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) reformat();
}

}  // namespace ui
