#include "ui/layouthelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

QPushButton* namedButton(const QString& text, const QString& objectName, QWidget* parent, int traits) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    if (traits & kNoAutoDefault) b->setAutoDefault(false);
    if (traits & kFlat) b->setFlat(true);
    // Speed buttons have no keyboard focus: Enter moving through the fields never lands on one.
    if (objectName.startsWith(QLatin1String("SpeedButton"))) b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* namedLineEdit(const QString& objectName, QWidget* parent, bool password) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    if (password) e->setEchoMode(QLineEdit::Password);
    return e;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch(1);
    }
    return row;
}

QLabel* addFieldRow(QGridLayout* grid, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, field->parentWidget());
    // An empty grid still counts one row; the first field goes there, not below it.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

}  // namespace ui
