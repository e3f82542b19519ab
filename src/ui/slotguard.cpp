#include "ui/slotguard.h"

#include <exception>

#include "db/error.h"
#include "ui/seams.h"

namespace ui {

namespace {
CaughtObserver& caughtObserver() {
    static CaughtObserver o;
    return o;
}
}  // namespace

void setCaughtObserver(CaughtObserver observer) { caughtObserver() = std::move(observer); }

QString currentExceptionText() {
    try {
        throw;
    } catch (const db::Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        // report::Error and db::Error carry their message as UTF-8 in what()
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("发生未知错误！");
    }
}

bool guarded(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        const QString text = currentExceptionText();
        if (caughtObserver()) caughtObserver()(text);
        // The message box itself may fail (a scripted one in tests): nothing more may leave the slot.
        try {
            ui::error(text);
        } catch (...) {
        }
        return false;
    }
}

}  // namespace ui
