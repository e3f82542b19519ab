#pragma once
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace db {

// Text compared as the columns' NOCASE collation compares it: ASCII A–Z fold to a–z, every other
// character (É, Greek, ß, CJK …) stays as it is. Whatever the program groups, sums, matches or sorts
// in memory in place of the engine keys its text with these, never with a full case fold.

inline char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// The text with ASCII letters folded: equal keys are the texts NOCASE finds equal.
QString foldAscii(const QString& s);

// The UTF-8 bytes of a text, ASCII letters folded, appended to `out`.
void appendFoldedAscii(std::string& out, std::string_view utf8);

// <0, 0, >0 as NOCASE orders the two texts: folded, then by code point (the order of their UTF-8 bytes),
// a prefix first.
int compareNoCase(QStringView a, QStringView b);
inline bool equalsNoCase(QStringView a, QStringView b) { return compareNoCase(a, b) == 0; }

}  // namespace db
