/*
 * Scans an SQL text, without parsing it fully, to learn whether it is a select, whether its rows
 * are combined and where its main FROM stands. topLevelWords reduces the text to the words outside
 * parentheses, analyse judges them, and withExtraColumn cuts the original text at the offset
 * analyse found.
 */
#include "db/sqltext.h"

#include <vector>

namespace db::sqltext {

namespace {

// pos is an offset in the original text, kept apart from upper because upper-casing can change a
// word's length.
struct Word {
    QString upper;
    int pos;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The words of the text at parenthesis depth 0, skipping literals, quoted names and comments.
std::vector<Word> topLevelWords(const QString& s) {
    std::vector<Word> words;
    int depth = 0;
    const int n = int(s.size());
    int i = 0;
    // Starts with i on the opening character and leaves it just past the closing one, or at n when
    // nothing closes it.
    auto skipTo = [&](QChar close) {
        ++i;
        while (i < n) {
            if (s[i] == close) {
                // A doubled quote inside a literal stands for one quote.
                if (close != u']' && i + 1 < n && s[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            skipTo(c);
        } else if (c == u'[') {
            skipTo(u']');
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int end = int(s.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (isWordChar(c)) {
            const int start = i;
            while (i < n && isWordChar(s[i])) ++i;
            if (depth == 0) words.push_back({s.mid(start, i - start).toUpper(), start});
        } else {
            ++i;
        }
    }
    return words;
}

}  // namespace

SelectShape analyse(const QString& sql) {
    SelectShape shape;
    const auto words = topLevelWords(sql);
    if (words.empty() || words.front().upper != QLatin1String("SELECT")) return shape;
    shape.isSelect = true;
    for (size_t k = 0; k < words.size(); ++k) {
        const QString& w = words[k].upper;
        if (w == QLatin1String("DISTINCT") || w == QLatin1String("HAVING") || w == QLatin1String("UNION") ||
            w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT"))
            shape.grouped = true;
        if (w == QLatin1String("GROUP") && k + 1 < words.size() && words[k + 1].upper == QLatin1String("BY"))
            shape.grouped = true;
        // The first FROM wins. In SELECT a, (SELECT b FROM t) FROM u the inner one is at depth 1
        // and is not listed, so fromPos is 28.
        if (w == QLatin1String("FROM") && shape.fromPos < 0) shape.fromPos = words[k].pos;
    }
    return shape;
}

QString withExtraColumn(const QString& sql, const QString& extra) {
    const SelectShape shape = analyse(sql);
    if (shape.fromPos < 0) return {};
    // SELECT a FROM t with the extra rowid is cut at 9 and gives SELECT a , rowid FROM t.
    return sql.left(shape.fromPos) + QStringLiteral(", ") + extra + QStringLiteral(" ") + sql.mid(shape.fromPos);
}

QString quoteIdent(const QString& name) {
    QString q = name;
    // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
    q.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("\"") + q + QStringLiteral("\"");
}

}  // namespace db::sqltext
