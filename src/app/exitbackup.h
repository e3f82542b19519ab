#pragma once
#include <QString>

// The dated copy every orderly exit writes (marlo + yymmdd + ".vkb" in the exit-backup folder), pruning
// copies 31 or more days old. It disconnects the database first, as the program ends next. A failure is
// told to the operator in one message; the exit goes on whatever happened.
void RunExitBackup();

// The exit-backup folder: the installation setting ExitBackupFolder, else D:\lhbak on Windows and
// ~/lhbak elsewhere.
QString ExitBackupFolder();
