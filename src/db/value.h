#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "db/nocase.h"

namespace db {

// A value as the engine stores it. Every QVariant that travels to the database passes through here,
// so binding, in-memory rows and filters agree on what a value is.
struct SqlValue {
    enum Kind : unsigned char { Null = 0, Int = 1, Real = 2, Text = 3, Blob = 4 };
    Kind kind = Null;
    qint64 i = 0;
    double r = 0;
    QByteArray bytes;   // UTF-8 for Text
};

// Invalid QVariant (and nullptr, invalid dates) -> Null; bool -> 0/1; integers -> Int; floating -> Real;
// QString (even a null one: an empty edit field is text, not NULL) -> Text; QDate -> "yyyy-MM-dd";
// QDateTime -> "yyyy-MM-dd hh:mm:ss"; QByteArray -> Blob; anything else -> its text.
SqlValue toSqlValue(const QVariant& v);

// Writes `s` as UTF-8 to `out`, which has room for 3 bytes per UTF-16 unit; returns the bytes written.
// The same bytes as QString::toUtf8(), without a heap allocation.
qsizetype utf8Into(char* out, QStringView s);

// Decodes `n` bytes of UTF-8 into `out`, which has room for `n` units; returns the units written, or -1
// when the bytes are not well-formed UTF-8 (the caller then takes QString::fromUtf8's replacements).
qsizetype utf16Into(char16_t* out, const char* p, qsizetype n);

}  // namespace db
