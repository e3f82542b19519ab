/*
 * Searches a laid-out page's text runs by exact, case-sensitive comparison, in their stored order.
 */
#include "report/page.h"

namespace report {

QStringList Page::allTexts() const {
    QStringList l;
    for (const TextRun& t : texts) l << t.text;
    return l;
}

QStringList Page::textsOf(const QString& item) const {
    QStringList l;
    for (const TextRun& t : texts)
        if (t.item == item) l << t.text;
    return l;
}

bool Page::hasText(const QString& text) const {
    return findText(text) != nullptr;
}

// Returns the first match; the pointer refers into `texts` and lasts only while that list is
// unchanged.
const TextRun* Page::findText(const QString& text) const {
    for (const TextRun& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

}  // namespace report
