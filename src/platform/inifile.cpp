/*
 * Holds an INI text as a list of raw lines and interprets them afresh on each lookup or change, so
 * untouched lines keep their text. Parsing only splits the text; reading and setting both walk the
 * lines, tracking whether the latest heading matched the wanted section. Writing out joins the
 * lines again.
 */
#include "platform/inifile.h"

namespace platform {
namespace {

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// "[name]" -> name; anything else -> null string.
QString sectionName(const QString& trimmed)
{
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return {};
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A line starting with '=' has
// no key and is refused.
bool splitKeyValue(const QString& trimmed, QString* key, QString* value)
{
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = trimmed.left(eq).trimmed();
    *value = trimmed.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& utf8)
{
    IniDocument doc;
    QString text = QString::fromUtf8(utf8);
    // trimmed() does not strip this mark, so left in place it would hide a heading on the first
    // line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Line ends are not remembered: a file with CRLF ends is written back with LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    doc.lines_ = text.split(QLatin1Char('\n'));
    // "a=1\n" splits into "a=1" and an empty string. Dropping the latter keeps toUtf8(), which
    // ends each line itself, from adding a blank line on each rewrite.
    if (!doc.lines_.isEmpty() && doc.lines_.last().isEmpty())
        doc.lines_.removeLast();
    return doc;
}

QString IniDocument::value(const QString& section, const QString& key, bool* found) const
{
    if (found)
        *found = false;
    bool inSection = false;
    for (const QString& line : lines_) {
        const QString t = line.trimmed();
        if (t.isEmpty() || isComment(t))
            continue;
        const QString name = sectionName(t);
        if (!name.isNull()) {
            // A section whose heading occurs twice is searched in both places, and the first
            // matching key wins.
            inSection = sameName(name, section);
            continue;
        }
        QString k, v;
        if (inSection && splitKeyValue(t, &k, &v) && sameName(k, key)) {
            if (found)
                *found = true;
            return v;
        }
    }
    return {};
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    // Values are one line each: a line break in a value would forge further keys.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString newLine = key + QLatin1Char('=') + clean;

    bool inSection = false;
    qsizetype lastLineOfSection = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString t = lines_[i].trimmed();
        const QString name = sectionName(t);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            if (inSection)
                lastLineOfSection = i;
            continue;
        }
        if (!inSection)
            continue;
        // Trailing blank lines are not counted, so a new key lands right under the section's last
        // entry and the gap before the next heading stays.
        if (!t.isEmpty())
            lastLineOfSection = i;
        QString k, v;
        if (!isComment(t) && splitKeyValue(t, &k, &v) && sameName(k, key)) {
            lines_[i] = newLine;
            return;
        }
    }
    if (lastLineOfSection >= 0) {
        lines_.insert(lastLineOfSection + 1, newLine);
        return;
    }
    if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
        lines_.append(QString());
    lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines_.append(newLine);
}

QByteArray IniDocument::toUtf8() const
{
    QByteArray out;
    for (const QString& line : lines_) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

} // namespace platform
