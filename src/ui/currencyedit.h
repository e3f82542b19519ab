#pragma once
#include <QLineEdit>

namespace ui {

// A money field: shows its value with a fixed number of decimals (2, or 3 for unit prices), right
// aligned; while typing only digits, "." and "-" go in, and entering it selects its text. Leaving the
// field shows the value formatted again (empty text reads as 0); text that is no number ("2-5") stays as
// typed, and the field says so and takes the focus back. Read-only and borderless forms serve as display
// fields.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr, int decimals = 2);

    double value() const;            // the value given, or what the operator typed since
    void setValue(double v);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    void setBorderless(bool borderless) { setFrame(!borderless); }

    // Reads a typed amount; false when the text is not a number ("" reads as 0 and is fine).
    static bool parse(const QString& text, double* out);
    // value(), or false when the operator's text is not a number.
    bool read(double* out) const;

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reformat();
    void refuseUnreadable();
    int decimals_;
    double exact_ = 0.0;     // the value last given, kept while the text is what it was shown as
    QString shownText_;
};

}  // namespace ui
