#include "ui/currencyedit.h"

#include <QFocusEvent>
#include <cmath>

#include "ui/keyfilters.h"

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
    double v = 0.0;
    parse(text(), &v);
    return v;
}

void CurrencyEdit::setValue(double v) {
    if (v == 0.0) v = 0.0;   // no "-0.00"
    setText(QString::number(v, 'f', decimals_));
}

void CurrencyEdit::setDecimals(int decimals) {
    const double v = value();
    decimals_ = decimals;
    setValue(v);
}

void CurrencyEdit::reformat() {
    setValue(value());
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) reformat();
}

}  // namespace ui
