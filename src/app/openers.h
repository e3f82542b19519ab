#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "ui/handback.h"

// The main window's commands call openers that each subsystem registers from its own folder, so the frame
// includes no later subsystem. A command is named by its constant in app/commands.h. Each subsystem folder
// registers everything it offers (openers and hand-back targets) in one file, registration.cpp:
//
//   namespace {
//   app::RegisterOpeners reg([] {
//       app::registerOpener(cmd::kPurchaseReceipt, [] { OpenCgjh(); });
//       SupplierPickerTargets().add(kCgjhSupplierCaller, [](const QString& n) { ... });
//   });
//   }
//
// A command or caller code registered twice is refused when start-up runs the registrations: the program
// shows the RegistrationError's text and does not start.
namespace app {

using Opener = std::function<void()>;

// A second registration of a command or caller code.
using RegistrationError = ui::RegistrationError;

// Throws RegistrationError when `command` already has an opener.
void registerOpener(const QString& command, Opener opener);
bool hasOpener(const QString& command);
// Every registered command, sorted.
QStringList registeredCommands();

enum class RunResult { Ran, Refused, NotInstalled };
// Runs the command's opener, wherever it is run from: a command rights are kept for (app::RightFunctionNames)
// first asks CheckRight, which shows the refusal.
RunResult runCommand(const QString& command);
// runCommand; false only when no opener is registered.
bool runOpener(const QString& command);

// Subsystems register at start-up through this hook (called once, before the main window is used).
using OpenerRegistration = void (*)();
struct RegisterOpeners {
    explicit RegisterOpeners(OpenerRegistration f);
};
// Runs every registration once; later calls do nothing. Throws RegistrationError on a duplicate.
void registerAllOpeners();
// Runs `list` in order. A refused registration does not stop the others; the refusals are thrown together
// afterwards, one per line.
void runRegistrations(const std::vector<OpenerRegistration>& list);

}  // namespace app
