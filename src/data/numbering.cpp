/*
 * Works out a family's next document number for a day: prefix, yyMMdd and a four-digit serial that
 * starts at 0001 each day. The family table says which table and columns to query, the query finds
 * the day's highest number, and NumberAfter adds one. ReserveDocumentNumber also inserts the
 * number for families that keep a number table.
 */
#include "data/numbering.h"

#include <array>

#include "db/connection.h"
#include "db/error.h"

namespace {

const std::array<DocumentFamilyInfo, 16>& families() {
    // documentFamilyInfo uses the enumerator's value as an index, so a row's place must match its
    // DocumentFamily; moving one would give documents another family's prefix and table.
    static const std::array<DocumentFamilyInfo, 16> list = {{
        {"CJ", "进货单号", "单据号", "开单日期", true},
        {"CT", "退货单号", "单据号", "开单日期", true},
        {"XS", "销售单号", "单据号", "开单日期", true},
        {"XT", "销售退货单号", "单据号", "开单日期", true},
        {"GF", "供货商付款单号", "单据号", "开单日期", true},
        {"KF", "客户付款单号", "单据号", "开单日期", true},
        {"JG", "生产单", "单据号", "开单日期", false},
        {"LT", "领退单", "领退单号", "领退日期", false},
        {"JH", "借货单明细", "单据号", "借出日期", false},
        {"HH", "还货单明细", "单据号", "还货日期", false},
        {"DB", "调拨单", "调拨单号", "调拨日期", false},
        {"BS", "报损单", "报损单号", "报损日期", false},
        {"BY", "报溢单", "报溢单号", "报溢日期", false},
        {"CF", "拆分单", "拆分单号", "拆分日期", false},
        {"KB", "捆绑单", "捆绑单号", "捆绑日期", false},
        {"PD", "盘点单", "盘点单号", "盘点时间", false},
    }};
    return list;
}

// The texts are fixed per family; only the date travels, as a parameter.
QString highestSql(const DocumentFamilyInfo& f) {
    return "select max([" + f.numberColumn + "]) from [" + f.table + "] where [" + f.dateColumn + "]=:rq";
}

}  // namespace

const DocumentFamilyInfo& documentFamilyInfo(DocumentFamily family) {
    return families()[static_cast<size_t>(family)];
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString NumberAfter(const QString& prefix, const QDate& date, const QString& highest) {
    // Skips two prefix letters and six date digits: XS2403150012 yields 0012, and the next number
    // ends in 0013. An empty `highest` leads to 0001.
    QString serialText = highest.mid(8, 4);
    if (serialText.isEmpty()) serialText = QStringLiteral("0");
    bool ok = false;
    const int serial = serialText.toInt(&ok);
    if (!ok || serial < 0)
        throw db::Error(QStringLiteral("单据号“%1”的流水号不是数字，无法生成下一个单据号！").arg(highest));
    // A tenth thousand would not sort above 9999 in the text maximum and would repeat a number.
    if (serial >= 9999)
        throw db::Error(QStringLiteral("%1 这一天的“%2”单据已有 9999 张，单据号已用完，不能再保存新单据！")
                            .arg(dateText(date), prefix));
    return prefix + date.toString(QStringLiteral("yyMMdd")) + QString::asprintf("%04d", serial + 1);
}

// Stores nothing, so a second call returns the same number until a row holding the first is in the
// table.
QString NextDocumentNumber(db::Connection& c, DocumentFamily family, const QDate& date) {
    const auto& f = documentFamilyInfo(family);
    const QVariant highest = c.scalar(highestSql(f), {{"rq", dateText(date)}});
    return NumberAfter(f.prefix, date, highest.isNull() ? QString() : highest.toString());
}

QString ReserveDocumentNumber(db::Connection& c, DocumentFamily family, const QDate& date) {
    const auto& f = documentFamilyInfo(family);
    const QString number = NextDocumentNumber(c, family, date);
    // The inserted row makes the next query count this number as taken. The fixed column names fit
    // because the families flagged true all use 开单日期 and 单据号.
    if (f.hasNumberTable)
        c.exec("insert into [" + f.table + "] ([开单日期],[单据号]) values (:kdrq,:djh)",
               {{"kdrq", dateText(date)}, {"djh", number}});
    return number;
}
