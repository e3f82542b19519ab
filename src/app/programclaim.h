#pragma once
#include <QString>

// One copy of the program per program folder: every copy on the folder would share the working tables
// of its one database. The claim is a lock on a file in the program folder, held until the process ends.
namespace app {

// The lock file in the program folder.
inline constexpr const char* kProgramLockFileName = "korvexs.lock";

// Claims the program folder for this process. When another copy holds it, or it cannot be tried, the
// operator is told (the program should then end) and false returned. Claiming the folder this process
// already holds succeeds; claiming another gives up the first.
bool ClaimProgramFolder();

// Gives the claim up (after the last window and the database have gone).
void ReleaseProgramFolder();

}  // namespace app
