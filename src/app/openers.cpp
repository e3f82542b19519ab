#include "app/openers.h"

#include <map>
#include <vector>

namespace app {

namespace {
std::map<QString, Opener>& openers() {
    static std::map<QString, Opener> m;
    return m;
}
std::vector<OpenerRegistration>& registrations() {
    static std::vector<OpenerRegistration> v;
    return v;
}
}  // namespace

void registerOpener(const QString& command, Opener opener) { openers()[command] = std::move(opener); }

bool hasOpener(const QString& command) { return openers().count(command) != 0; }

bool runOpener(const QString& command) {
    auto it = openers().find(command);
    if (it == openers().end()) return false;
    it->second();
    return true;
}

RegisterOpeners::RegisterOpeners(OpenerRegistration f) { registrations().push_back(f); }

void registerAllOpeners() {
    for (auto f : registrations()) f();
}

}  // namespace app
