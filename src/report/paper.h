#pragma once
#include <QMarginsF>
#include <QSizeF>

namespace report {

// Paper in millimetres. The size is given as the sheet stands in portrait; landscape turns it.
struct Paper {
    QSizeF sheetMm{210.0, 297.0};
    bool landscape = false;
    QMarginsF marginsMm{10.0, 10.0, 10.0, 10.0};   // left, top, right, bottom

    static Paper a4(bool landscape = false);
    // A custom sheet, for example the 58 mm roll receipt or a 210 x 90 mm slip.
    static Paper custom(double widthMm, double heightMm);

    Paper& setMargins(double left, double top, double right, double bottom);

    // The page as it is laid out: width and height after the orientation.
    QSizeF pageSizeMm() const;
    double contentWidthMm() const;
};

bool operator==(const Paper& a, const Paper& b);

}  // namespace report
