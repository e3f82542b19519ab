#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A small INI document that keeps every line it does not change (comments, blank lines, order), so that
// rewriting one key does not disturb what an administrator wrote by hand.
class IniDocument {
public:
    static IniDocument parse(const QByteArray& utf8);

    // Value of key in section; `found` tells a present empty value from a missing key.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;

    // Sets key in section: replaces the first existing line, else appends it to the section, else appends
    // a new section at the end.
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray toUtf8() const;

private:
    QStringList lines_;
};

} // namespace platform
