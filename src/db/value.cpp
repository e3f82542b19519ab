#include "db/value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db {

SqlValue toSqlValue(const QVariant& v) {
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
        out.bytes = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        return out;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        if (!t.isValid()) return out;
        out.kind = SqlValue::Text;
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
        if (v.isNull()) return out;
        out.kind = SqlValue::Text;
        out.bytes = v.toString().toUtf8();
        return out;
    }
}

QString foldAscii(const QString& s) {
    QString out = s;
    QChar* p = out.data();
    for (qsizetype i = 0, n = out.size(); i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z') p[i] = QChar(char16_t(c + 32));
    }
    return out;
}

}  // namespace db
