#pragma once
#include <QLineEdit>
#include <QPlainTextEdit>

// Named controls of the party edit windows, made in one line each.
namespace party {

inline QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(260);
    return e;
}

inline QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setFixedHeight(60);
    m->setTabChangesFocus(true);   // Tab leaves the memo; Enter stays a new line
    return m;
}

}  // namespace party
