/*
 * Holds the process's single lock in a static owner that both functions share: ClaimProgramFolder
 * tries the lock file, moves a lock it gets into that owner, and otherwise tells the operator and
 * returns false.
 */
#include "app/programclaim.h"

#include <QDir>
#include <memory>

#include "platform/programfolder.h"
#include "platform/singleinstance.h"
#include "ui/seams.h"

namespace app {

namespace {

std::unique_ptr<platform::ExclusiveLock>& claim() {
    static std::unique_ptr<platform::ExclusiveLock> held;
    return held;
}

}  // namespace

bool ClaimProgramFolder() {
    const QString folder = platform::programFolder();
    const QString path = QDir(folder).filePath(QLatin1String(kProgramLockFileName));
    auto& held = claim();
    // A lock already held on this path is kept, not taken a second time.
    if (held && held->path() == path) return true;
    // Any other lock goes before the new one is tried, so a failed claim leaves the process with
    // none.
    held.reset();
    auto lock = std::make_unique<platform::ExclusiveLock>(path);
    switch (lock->state()) {
    case platform::ExclusiveLock::State::Held:
        held = std::move(lock);
        return true;
    case platform::ExclusiveLock::State::Busy:
        ui::error(QStringLiteral("本系统已经在运行，不能再启动一次，程序将退出。\n"
                                 "请切换到已经打开的本系统窗口继续使用；如果找不到它，请先退出它再重新启动。"
                                 "\n\n程序文件夹：") +
                  QDir::toNativeSeparators(folder));
        return false;
    case platform::ExclusiveLock::State::Failed:
        // Neither held nor busy: the message below adds the lock's own error text.
        break;
    }
    ui::error(QStringLiteral("无法确认本系统是否已经在运行，程序将退出。\n"
                             "请检查程序文件夹是否允许写入后重新启动本系统。\n\n锁文件：") +
              QDir::toNativeSeparators(path) + QStringLiteral("\n详细信息：") + lock->error());
    return false;
}

void ReleaseProgramFolder() { claim().reset(); }

}  // namespace app
