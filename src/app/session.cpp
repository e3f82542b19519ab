/*
 * Keeps one operator name for the whole process, empty until first set.
 */
#include "app/session.h"

namespace app {

namespace {
QString& stored() {
    static QString name;
    return name;
}
}  // namespace

QString currentOperator() { return stored(); }

void setCurrentOperator(const QString& name) { stored() = name; }

}  // namespace app
