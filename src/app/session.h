#pragma once
#include <QString>

// The operator who is logged in (CurrentOperator): written at login and shift change, read for every right
// check, for the operator on saved documents and on printouts.
namespace app {

QString currentOperator();
void setCurrentOperator(const QString& name);

}  // namespace app
