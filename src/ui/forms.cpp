/*
 * Holds the window set and tears it down.
 */
#include "ui/forms.h"

namespace forms {

detail::Registry& detail::registry() {
    static Registry r;
    return r;
}

void reset() {
    auto& r = detail::registry();
    std::vector<QWidget*> order;
    // Emptied before the deletes, so a destructor calling exists() finds no dying window.
    order.swap(r.order);
    r.byType.clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) delete *it;
}

}  // namespace forms
