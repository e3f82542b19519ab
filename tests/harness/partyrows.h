/*
 * Inserts single supplier, customer, employee and warehouse rows through named parameters, and
 * collects the documents of open preview windows. The row helpers share addRow, which hands back
 * the new row's id so a test can refer to it later. Arguments left out become empty or zero, so a
 * name is enough for a usable row. Taking the previews also destroys them, so a second call
 * returns only those opened in between.
 */
#pragma once
#include <QApplication>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "app/vornpreview.h"
#include "db/connection.h"
#include "report/page.h"

// Rows of the four party tables and the previews a window opened, for any window test.
namespace partytest {

// The id is read right after the insert on the same connection, because another insert there would
// replace it.
inline qint64 addRow(db::Connection& c, const QString& sql, const db::Params& params) {
    c.exec(sql, params);
    return c.lastInsertId();
}

inline qint64 addSupplier(db::Connection& c, const QString& name, const QString& contact = {},
                          const QString& phone = {}, double payable = 0, const QString& address = {}) {
    return addRow(c,
                  QStringLiteral("insert into [供货商] ([供货商名称],[联系人],[联系电话],[我方应付金额],[联系地址],[备注]) "
                                 "values(:a,:b,:c,:d,:e,'')"),
                  {{"a", name}, {"b", contact}, {"c", phone}, {"d", payable}, {"e", address}});
}

// Takes its arguments in the same order as addSupplier, but the amount goes to the receivable
// column.
inline qint64 addCustomer(db::Connection& c, const QString& name, const QString& contact = {},
                          const QString& phone = {}, double receivable = 0, const QString& address = {}) {
    return addRow(c,
                  QStringLiteral("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额],[联系地址],[备注]) "
                                 "values(:a,:b,:c,:d,:e,'')"),
                  {{"a", name}, {"b", contact}, {"c", phone}, {"d", receivable}, {"e", address}});
}

inline qint64 addEmployee(db::Connection& c, const QString& name, const QString& post = {}, const QString& phone = {},
                          const QString& address = {}) {
    return addRow(c,
                  QStringLiteral("insert into [员工信息] ([员工姓名],[所任职务],[联系电话],[联系地址],[备注]) "
                                 "values(:a,:b,:c,:d,'')"),
                  {{"a", name}, {"b", post}, {"c", phone}, {"d", address}});
}

// Phone, address and note are fixed empty texts, not parameters.
inline qint64 addWarehouse(db::Connection& c, const QString& name, const QString& keeper = {}) {
    return addRow(c,
                  QStringLiteral("insert into [仓库] ([仓库名称],[负责人],[联系电话],[仓库地址],[备注]) "
                                 "values(:a,:b,'','','')"),
                  {{"a", name}, {"b", keeper}});
}

// A null or non-numeric result becomes 0, so a sum over no rows reads as 0.
inline int count(db::Connection& c, const QString& sql, const db::Params& params = {}) {
    return c.scalar(sql, params).toInt();
}

inline QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// The serial is padded to four digits: prefix AB and serial 7 on a day written 240305 give
// AB2403050007. A serial above 9999 keeps all its digits and makes the number longer.
inline QString todayNumber(const char* prefix, int serial) {
    return QString::fromLatin1(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// The pages of every preview opened since the last call; the previews are closed.
inline std::vector<report::Document> takePreviews() {
    // The previews are gathered before the first one is deleted, since deleting one also frees its
    // child widgets, which are in the same widget list. That list has no promised order, so the
    // documents need not come in the order of opening.
    std::vector<report::Document> docs;
    std::vector<TVornPreview*> previews;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<TVornPreview*>(w)) previews.push_back(p);
    for (TVornPreview* p : previews) {
        // The document must be stored in docs before the preview goes.
        docs.push_back(p->document());
        delete p;
    }
    return docs;
}

// Texts follow page order, joined into one list without a mark between pages.
inline QStringList allTexts(const report::Document& d) {
    QStringList texts;
    for (const auto& page : d.pages) texts += page.allTexts();
    return texts;
}

}  // namespace partytest
