// What the frame registers: the toolbar's, the menu's and the maintenance tab's commands.
#include "app/backselect.h"
#include "app/backup.h"
#include "app/changemm.h"
#include "app/commands.h"
#include "app/czsz.h"
#include "app/openers.h"
#include "app/relogin.h"
#include "app/restore.h"
#include "app/sjql.h"
#include "app/sjys.h"
#include "app/srf.h"
#include "app/startup.h"
#include "app/userinfo.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kCompanyInfo, [] { OpenUserinfo(); });
    app::registerOpener(cmd::kChangePassword, [] { OpenChangemm(); });
    app::registerOpener(cmd::kBackground, [] { OpenBackSelect(); });
    app::registerOpener(cmd::kShiftChange, [] { OpenRelogin(); });
    app::registerOpener(cmd::kInputMethod, [] { OpenSrf(); });
    // The exit backup and the end of the program belong to start-up.
    app::registerOpener(cmd::kExit, [] { app::ExitProgram(); });
    app::registerOpener(cmd::kRights, [] { OpenCzsz(); });
    app::registerOpener(cmd::kBackup, [] { OpenBackup(); });
    app::registerOpener(cmd::kRestore, [] { OpenRestore(); });
    app::registerOpener(cmd::kCompact, [] { OpenSjys(); });
    app::registerOpener(cmd::kCleanup, [] { OpenSjql(); });
});

}  // namespace
