/*
 * Keeps one table from command name to opener and runs an entry on request, after the right check
 * where one applies. RegisterOpeners objects queue functions during static initialisation;
 * registerAllOpeners later runs the queue, and those functions fill the table through
 * registerOpener. A name absent from the table yields NotInstalled.
 */
#include "app/openers.h"

#include <map>
#include <vector>

#include "app/checkright.h"

namespace app {

namespace {
std::map<QString, Opener>& openers() {
    static std::map<QString, Opener> m;
    return m;
}
// Function-local, so the list exists when a RegisterOpeners object in another source file is
// constructed before main, whatever the initialisation order.
std::vector<OpenerRegistration>& registrations() {
    static std::vector<OpenerRegistration> v;
    return v;
}
}  // namespace

void registerOpener(const QString& command, Opener opener) {
    // emplace leaves an existing entry alone, so the first opener survives a duplicate.
    if (!openers().emplace(command, std::move(opener)).second)
        throw RegistrationError(QStringLiteral("命令“%1”已经登记过，不能再次登记！").arg(command));
}

bool hasOpener(const QString& command) { return openers().count(command) != 0; }

QStringList registeredCommands() {
    QStringList l;
    for (const auto& [name, opener] : openers()) l << name;
    return l;
}

RunResult runCommand(const QString& command) {
    auto it = openers().find(command);
    if (it == openers().end()) return RunResult::NotInstalled;
    if (RightFunctionNames().contains(command) && !CheckRight(command)) return RunResult::Refused;
    it->second();
    return RunResult::Ran;
}

bool runOpener(const QString& command) { return runCommand(command) != RunResult::NotInstalled; }

RegisterOpeners::RegisterOpeners(OpenerRegistration f) { registrations().push_back(f); }

void registerAllOpeners() {
    static bool done = false;
    if (done) return;
    done = true;
    runRegistrations(registrations());
}

void runRegistrations(const std::vector<OpenerRegistration>& list) {
    QStringList refused;
    for (auto f : list) {
        try {
            f();
        } catch (const RegistrationError& e) {
            refused << e.text();
        }
    }
    if (!refused.isEmpty()) throw RegistrationError(refused.join(QLatin1Char('\n')));
}

}  // namespace app
