#include "ui/wholetitlestyle.h"

#include <QStyleOptionGroupBox>

namespace ui {

QRect WholeTitleStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                      const QWidget* widget) const {
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_GroupBox || sub != SC_GroupBoxLabel) return r;
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box || box->text.isEmpty()) return r;
    const int whole = option->fontMetrics.horizontalAdvance(box->text) + 2;
    if (r.width() >= whole) return r;
    // Grown on the side away from the title's alignment, so a centred or right title keeps its place.
    const Qt::Alignment a = QStyle::visualAlignment(box->direction, box->textAlignment);
    if (a & Qt::AlignRight) r.setLeft(r.right() - whole + 1);
    else if (a & Qt::AlignHCenter) r.adjust(-(whole - r.width()) / 2, 0, (whole - r.width() + 1) / 2, 0);
    else r.setWidth(whole);
    return r;
}

}  // namespace ui
