#pragma once
#include <QDateEdit>

namespace ui {

// A date field with a drop-down calendar, shown and read as "yyyy-mm-dd". It never holds an invalid
// date: setDateText() refuses one and keeps the date it had.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QString dateText() const;                 // "yyyy-mm-dd"
    bool setDateText(const QString& text);    // false (nothing changes) unless text is a real yyyy-mm-dd date

    static inline const QString kFormat = QStringLiteral("yyyy-MM-dd");
};

}  // namespace ui
