#include "report/font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace report {

bool operator==(const Font& a, const Font& b) {
    return a.family == b.family && a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

namespace {

const QStringList& serifFallbacks() {
    static const QStringList l = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                                  QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")};
    return l;
}

const QStringList& sansFallbacks() {
    static const QStringList l = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                                  QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Droid Sans Fallback")};
    return l;
}

// The CJK faces Qt writes into PDFs map some Latin glyphs back to no character, so text copied or
// searched in the file loses letters and digits. Latin text takes a Latin face; Chinese falls through
// to the CJK face behind it.
const QStringList& latinSerif() {
    static const QStringList l = {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                                  QStringLiteral("Noto Serif")};
    return l;
}

const QStringList& latinSans() {
    static const QStringList l = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Noto Sans")};
    return l;
}

QString firstInstalled(const QStringList& candidates) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : candidates)
        if (installed.contains(f, Qt::CaseInsensitive)) return f;
    return {};
}

bool isSerifFace(const QString& family) {
    static const QStringList serif = {QStringLiteral("宋"), QStringLiteral("仿宋"), QStringLiteral("楷"),
                                      QStringLiteral("明"), QStringLiteral("SimSun"), QStringLiteral("Song"),
                                      QStringLiteral("FangSong"), QStringLiteral("KaiTi"),
                                      QStringLiteral("Serif")};
    for (const QString& s : serif)
        if (family.contains(s, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

QString resolveFamily(const QString& family) {
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;
    QString chosen;
    if (!family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive)) chosen = family;
    if (chosen.isEmpty()) chosen = firstInstalled(isSerifFace(family) ? serifFallbacks() : sansFallbacks());
    if (chosen.isEmpty()) chosen = family;   // nothing better installed: let Qt substitute
    cache.insert(family, chosen);
    return chosen;
}

namespace {

QFont makeQFont(const Font& f) {
    QFont q;
    const QString resolved = resolveFamily(f.family);
    QStringList families;
    if (resolved != f.family) {   // a stand-in CJK face: Latin text goes to a Latin face in front of it
        const QString latin = firstInstalled(isSerifFace(f.family) ? latinSerif() : latinSans());
        if (!latin.isEmpty()) families << latin;
    }
    families << resolved << resolveFamily(QString());
    q.setFamilies(families);
    q.setPixelSize(std::max(1, int(std::lround(f.pointSize * 25.4 / 72.0 * kUnitsPerMm))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    return q;
}

QString keyOf(const Font& f) {
    return f.family + QChar(0x1f) + QString::number(f.pointSize, 'g', 17) + QChar(f.bold ? u'b' : u'-') +
           QChar(f.italic ? u'i' : u'-') + QChar(f.underline ? u'u' : u'-');
}

// A report's font, and its metrics, made once: choosing the faces reads the font database, and a list of
// thousands of rows asks for the same few fonts for every cell. The installed fonts do not change while
// the program runs (resolveFamily relies on the same).
struct Resolved {
    QFont font;
    QFontMetricsF metrics;
    std::unordered_map<QString, QSizeF> wrapped;   // width (as text), mode + text -> size, for repeated cells
    std::unordered_map<QString, double> widths;    // text -> one-line width
};

Resolved& resolved(const Font& f) {
    // kept to the end and never destroyed: fonts must not outlive the application's font database
    static auto* cache = new std::unordered_map<QString, std::unique_ptr<Resolved>>;
    // the cells of a list ask for one font after the other: the last one is found without a key
    static Font lastFont;
    static Resolved* last = nullptr;
    if (last && f == lastFont) return *last;
    const QString key = keyOf(f);
    auto it = cache->find(key);
    if (it == cache->end()) {
        const QFont q = makeQFont(f);
        it = cache->emplace(key, std::make_unique<Resolved>(Resolved{q, QFontMetricsF(q), {}, {}})).first;
    }
    lastFont = f;
    last = it->second.get();
    return *last;
}

}  // namespace

QFont toQFont(const Font& f) { return resolved(f).font; }

double textWidthMm(const Font& f, const QString& text) {
    Resolved& r = resolved(f);
    if (r.widths.size() > 100000) r.widths.clear();
    auto it = r.widths.find(text);
    if (it != r.widths.end()) return it->second;
    const double w = r.metrics.horizontalAdvance(text) / kUnitsPerMm;
    r.widths.emplace(text, w);
    return w;
}

double lineHeightMm(const Font& f) {
    return resolved(f).metrics.height() / kUnitsPerMm;
}

double verticalStepMm(const Font& f) {
    return f.pointSize * 25.4 / 72.0 * 1.15;
}

QSizeF wrappedSizeMm(const Font& f, const QString& text, double widthMm, bool anywhere) {
    Resolved& r = resolved(f);
    // the cells of a long list repeat their texts (dates, names, units): each is laid out once
    if (r.wrapped.size() > 100000) r.wrapped.clear();
    const QString key = QString::number(widthMm, 'g', 17) + QChar(anywhere ? u'a' : u'w') + text;
    auto it = r.wrapped.find(key);
    if (it != r.wrapped.end()) return it->second;
    const QRectF box(0, 0, widthMm * kUnitsPerMm, 1e7);
    const QRectF b = r.metrics.boundingRect(box, anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap, text);
    const QSizeF s = b.size() / kUnitsPerMm;
    r.wrapped.emplace(key, s);
    return s;
}

double wrappedHeightMm(const Font& f, const QString& text, double widthMm, bool anywhere) {
    return wrappedSizeMm(f, text, widthMm, anywhere).height();
}

namespace {

// Rounding of the measures: positions are given to 0.1 mm, widths measured to 0.01 mm.
constexpr double kFitSlackMm = 0.005;
constexpr double kSizeStep = 0.1;          // points
constexpr double kSmallestPoints = 5.0;    // below this print stops being legible
constexpr double kSmallestShare = 0.6;     // of the set size

QSizeF sizeAt(const Font& f, const QString& text, double widthMm, bool wordWrap) {
    return wordWrap ? wrappedSizeMm(f, text, widthMm) : QSizeF(textWidthMm(f, text), lineHeightMm(f));
}

}  // namespace

double smallestFittedSize(double pointSize) {
    return std::min(pointSize, std::max(kSmallestPoints, pointSize * kSmallestShare));
}

FittedFont fitToWidth(const Font& f, const QString& text, double widthMm, bool wordWrap) {
    const QSizeF need = sizeAt(f, text, widthMm, wordWrap);
    if (need.width() <= widthMm + kFitSlackMm || text.isEmpty()) return {f, true, need};
    const double smallest = smallestFittedSize(f.pointSize);
    Font g = f;
    // widths grow with the size: start from the proportion, then step down until it fits
    g.pointSize = std::floor(std::max(smallest, f.pointSize * std::max(0.0, widthMm) / need.width()) / kSizeStep) *
                  kSizeStep;
    g.pointSize = std::max(g.pointSize, smallest);
    while (true) {
        const QSizeF s = sizeAt(g, text, widthMm, wordWrap);
        if (s.width() <= widthMm + kFitSlackMm) return {g, true, s};
        if (g.pointSize <= smallest + 1e-9) return {g, false, wrappedSizeMm(g, text, widthMm, true)};
        g.pointSize = std::max(smallest, g.pointSize - kSizeStep);
    }
}

}  // namespace report
