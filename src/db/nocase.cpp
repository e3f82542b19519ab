/*
 * Folds and compares text the way SQLite's NOCASE collation does, changing ASCII letters only.
 * compareNoCase folds as it goes, so its arguments may be folded or not.
 */
#include "db/nocase.h"

#include <algorithm>

namespace db {

QString foldAscii(const QString& s) {
    QString out = s;
    QChar* p = out.data();
    for (qsizetype i = 0, n = out.size(); i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z') p[i] = QChar(char16_t(c + 32));
    }
    return out;
}

void appendFoldedAscii(std::string& out, std::string_view utf8) {
    const size_t at = out.size();
    out.append(utf8);
    // Only the new bytes are folded; bytes of multi-byte UTF-8 characters lie outside A–Z and stay
    // unchanged.
    for (size_t i = at; i < out.size(); ++i) out[i] = foldAscii(out[i]);
}

int compareNoCase(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldAscii(a[i].unicode()), y = foldAscii(b[i].unicode());
        if (x == y) continue;
        // UTF-16 orders a surrogate (a character past U+FFFF) below U+E000–U+FFFF; the bytes do not.
        const bool xs = QChar::isSurrogate(x), ys = QChar::isSurrogate(y);
        if (xs != ys) return xs ? 1 : -1;
        // With both or neither a surrogate, UTF-16 unit order agrees with code point order.
        return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace db
