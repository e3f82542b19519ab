/*
 * Destroys the windows a test left behind: the kept ones first, then self-owning top-level ones,
 * then anything still queued for deferred deletion.
 */
#include "harness/leftovers.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "ui/forms.h"

namespace harness {

void removeLeftoverWindows() {
    forms::reset();
    // The guards turn null when deleting one window takes another along, and deleting null does
    // nothing.
    QList<QPointer<QWidget>> selfOwned;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_DeleteOnClose)) selfOwned << w;
    for (const QPointer<QWidget>& w : selfOwned) delete w.data();   // one may own another
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LeftoverWindows::OnTestEnd(const ::testing::TestInfo&) { removeLeftoverWindows(); }

}  // namespace harness
