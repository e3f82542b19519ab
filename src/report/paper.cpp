/*
 * Builds and measures paper; sheetMm keeps its portrait form, and the orientation is applied only
 * when pageSizeMm is asked.
 */
#include "report/paper.h"

namespace report {

Paper Paper::a4(bool landscape) {
    Paper p;
    p.landscape = landscape;
    return p;
}

Paper Paper::custom(double widthMm, double heightMm) {
    Paper p;
    p.sheetMm = QSizeF(widthMm, heightMm);
    return p;
}

Paper& Paper::setMargins(double left, double top, double right, double bottom) {
    marginsMm = QMarginsF(left, top, right, bottom);
    return *this;
}

QSizeF Paper::pageSizeMm() const {
    return landscape ? sheetMm.transposed() : sheetMm;
}

// A4 landscape with the default margins gives 297 - 10 - 10 = 277 mm.
double Paper::contentWidthMm() const {
    return pageSizeMm().width() - marginsMm.left() - marginsMm.right();
}

bool operator==(const Paper& a, const Paper& b) {
    return a.sheetMm == b.sheetMm && a.landscape == b.landscape && a.marginsMm == b.marginsMm;
}

}  // namespace report
