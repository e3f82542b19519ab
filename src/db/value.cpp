/*
 * Converts values between Qt's types and the forms SQLite stores. toSqlValue sorts a QVariant into
 * one of five kinds, while utf8Into and utf16Into are encoders working in buffers the caller
 * supplies. Both handle the common characters inline and leave the rest to Qt: utf8Into calls Qt's
 * encoder itself, utf16Into returns -1 so that its caller does.
 */
#include "db/value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace db {

SqlValue toSqlValue(const QVariant& v) {
    // Starts as Null, so each early return below that sets no kind yields NULL.
    SqlValue out;
    if (!v.isValid()) return out;
    switch (v.typeId()) {
    case QMetaType::Nullptr:
        return out;
    case QMetaType::Bool:
        out.kind = SqlValue::Int;
        out.i = v.toBool() ? 1 : 0;
        return out;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out.kind = SqlValue::Int;
        out.i = v.toLongLong();
        return out;
    case QMetaType::Double:
    case QMetaType::Float:
        out.kind = SqlValue::Real;
        out.r = v.toDouble();
        return out;
    case QMetaType::QString:
        out.kind = SqlValue::Text;
        out.bytes = v.toString().toUtf8();
        return out;
    case QMetaType::QByteArray:
        out.kind = SqlValue::Blob;
        out.bytes = v.toByteArray();
        return out;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) return out;
        out.kind = SqlValue::Text;
        // Fixed width with the year first, so for four-digit years comparing the texts compares
        // the dates.
        out.bytes = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        return out;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        if (!t.isValid()) return out;
        out.kind = SqlValue::Text;
        // Milliseconds are dropped, and the time is written as the value holds it, with no zone
        // conversion or offset.
        out.bytes = t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        return out;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid()) return out;
        out.kind = SqlValue::Text;
        out.bytes = t.toString(QStringLiteral("hh:mm:ss")).toUtf8();
        return out;
    }
    default:
        // Other types count as NULL when they say they are null, unlike a null QString, which is
        // handled above as text.
        if (v.isNull()) return out;
        out.kind = SqlValue::Text;
        out.bytes = v.toString().toUtf8();
        return out;
    }
}

// Units below 0x80 take one byte, below 0x800 two, the others three: U+4E2D becomes E4 B8 AD.
qsizetype utf8Into(char* out, QStringView s) {
    char* o = out;
    const char16_t* p = s.utf16();
    const char16_t* end = p + s.size();
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            // Surrogates are rare: the library's own encoder, replacements and all.
            const QByteArray b = s.toUtf8();
            // Starts again from the beginning of out, overwriting what the loop has written,
            // because b holds the whole string.
            std::memcpy(out, b.constData(), size_t(b.size()));
            return b.size();
        }
    }
    return o - out;
}

// Each accepted form writes one unit for one to three bytes, so n units are enough. E4 B8 AD gives
// 0x4000 | 0xE00 | 0x2D, which is U+4E2D. The length checks keep a sequence cut off at the end
// from reading past it.
qsizetype utf16Into(char16_t* out, const char* p, qsizetype n) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const auto* end = s + n;
    char16_t* o = out;
    while (s < end) {
        const unsigned c = *s;
        if (c < 0x80) {
            *o++ = char16_t(c);
            ++s;
        } else if (c >= 0xE0 && c <= 0xEF && end - s >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 &&
                   (c != 0xE0 || s[1] >= 0xA0) && (c != 0xED || s[1] < 0xA0)) {
            // Three bytes, neither overlong nor a surrogate: Chinese and its punctuation.
            *o++ = char16_t(((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
            s += 3;
        } else if (c >= 0xC2 && c <= 0xDF && end - s >= 2 && (s[1] & 0xC0) == 0x80) {
            *o++ = char16_t(((c & 0x1F) << 6) | (s[1] & 0x3F));
            s += 2;
        } else {
            // Valid four-byte sequences, such as emoji, also end here. out may already hold some
            // units, which the caller must discard.
            return -1;   // the other forms take the library's decoder
        }
    }
    return o - out;
}

}  // namespace db
