#pragma once
#include <QString>
#include <functional>

// The main window's commands call openers that each subsystem registers from its own folder, so the frame
// includes no later subsystem. A command is named by its caption as the main window shows it.
namespace app {

using Opener = std::function<void()>;

void registerOpener(const QString& command, Opener opener);
bool hasOpener(const QString& command);
// Runs the command's opener; false when none is registered.
bool runOpener(const QString& command);

// Subsystems register at start-up through this hook (called once, before the main window is used).
using OpenerRegistration = void (*)();
struct RegisterOpeners {
    explicit RegisterOpeners(OpenerRegistration f);
};
void registerAllOpeners();

}  // namespace app
