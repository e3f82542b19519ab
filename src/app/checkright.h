#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Every guarded command asks CheckRight first, for the logged-in operator (app/session.h). The built-in
// super user passes without a read; anyone else needs a rights row for the function that is switched on,
// and a missing row is no right.

// True when the current operator may run the function; otherwise shows the function's fixed refusal
// ("对不起，您无权进行…！", error icon) and returns false, and the caller opens nothing.
bool CheckRight(const QString& functionName);

namespace app {

// The built-in operator who holds every right and is never listed for editing.
inline const QString kSuperUser = QStringLiteral("超级用户");

// The check without the message: what CheckRight decides for this operator.
bool HasRight(const QString& operatorName, const QString& functionName);

// The whole refusal text of a function name. A name outside the known list is refused with the name itself.
QString RefusalText(const QString& functionName);

// The function names rights are kept for, in the order of the function list.
const QStringList& RightFunctionNames();

// Where CheckRight learns who is logged in; app::currentOperator() unless another reader is installed
// (nullptr puts that one back).
void setCurrentOperatorReader(std::function<QString()> reader);

}  // namespace app
