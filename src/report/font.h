#pragma once
#include <QFont>
#include <QSizeF>
#include <QString>

namespace report {

// A font as a layout names it. The family may be a face this machine lacks (宋体, 华文中宋): it is
// resolved through a fallback list to an installed CJK face, so Chinese never prints as boxes.
struct Font {
    QString family = QStringLiteral("宋体");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

bool operator==(const Font& a, const Font& b);

// The installed family that stands for `family`: itself when installed, otherwise the first installed
// face of the fallback list for its style (serif for Song, Fangsong and Kai faces, sans otherwise).
QString resolveFamily(const QString& family);

// Layout and painting both work in hundredths of a millimetre, so text is measured and drawn with
// the same font at every zoom and on every device.
inline constexpr double kUnitsPerMm = 100.0;
QFont toQFont(const Font& f);

// Measures in millimetres.
double textWidthMm(const Font& f, const QString& text);
double lineHeightMm(const Font& f);
// Distance between the characters of text written top to bottom: the em square with a little air,
// tighter than a line of the CJK faces (whose line height is about 1.45 em).
double verticalStepMm(const Font& f);
double wrappedHeightMm(const Font& f, const QString& text, double widthMm, bool anywhere = false);
// The box a text takes when broken into lines inside `widthMm`: at word boundaries, or, with `anywhere`,
// between any two characters. A word longer than the width makes it wider than `widthMm`.
QSizeF wrappedSizeMm(const Font& f, const QString& text, double widthMm, bool anywhere = false);

// The size a text that must not be cut is printed at: its font's own size when it fits `widthMm` (on one
// line, or as wrapped at words), else the largest smaller one that fits, down to the smallest still legible
// (smallestFittedSize). `fits` is false when even that is too wide: the text is then broken anywhere.
struct FittedFont {
    Font font;
    bool fits = true;
    QSizeF sizeMm;   // the box the text takes at that size: one line, or wrapped (anywhere when it does not fit)
};
FittedFont fitToWidth(const Font& f, const QString& text, double widthMm, bool wordWrap);
double smallestFittedSize(double pointSize);

}  // namespace report
