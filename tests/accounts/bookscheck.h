#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "db/connection.h"
#include "db/statement.h"

// What the books must say after any chain of documents, payments and deletions: each party's balance is
// the sum of 欠款金额 over its audited documents (its opening document included while it stands), each
// account's 累计余额 the sum of its movements, each product's 库存数量 the sum of its stock rows.
namespace bookscheck {

// Lines "<what> <name>: <stored> != <sum>" for every figure that disagrees (empty when the books hold).
inline QStringList BooksDisagreements(db::Connection& c) {
    const char* checks[][2] = {
        {"供货商", "select [供货商名称],[我方应付金额],(select total([欠款金额]) from [单据汇总] d where "
                 "d.[客户名称]=g.[供货商名称] and d.[客户对象]=1 and d.[状态]='已审核') from [供货商] g"},
        {"客户", "select [客户名称],[我方应收金额],(select total([欠款金额]) from [单据汇总] d where "
               "d.[客户名称]=k.[客户名称] and d.[客户对象]=2 and d.[状态]='已审核') from [客户] k"},
        {"帐户", "select [现金及银行],[累计余额],(select total([金额]) from [现金银行明细] m where "
               "m.[科目名称]=a.[现金及银行]) from [帐户信息] a"},
        {"商品", "select [商品编号],[库存数量],(select total([数量]) from [商品库存] s where "
               "s.[商品编号]=p.[商品编号]) from [商品信息] p"},
    };
    QStringList out;
    for (const auto& check : checks) {
        db::Statement& st = c.prepare(QString::fromUtf8(check[1]));
        st.reset();
        while (st.step()) {
            const double stored = st.value(1).toDouble(), sum = st.value(2).toDouble();
            if (std::abs(stored - sum) > 1e-6)
                out << QStringLiteral("%1 %2: %3 != %4").arg(QString::fromUtf8(check[0]), st.value(0).toString())
                           .arg(stored).arg(sum);
        }
        st.reset();
    }
    return out;
}

inline void ExpectBooksBalanced(db::Connection& c) {
    EXPECT_EQ(BooksDisagreements(c), QStringList{});
}

// Every row of the tables a deletion touches, as text, to compare before and after.
inline QStringList DumpBooks(db::Connection& c) {
    QStringList out;
    for (const char* table : {"单据汇总", "单据明细", "商品信息", "商品库存", "供货商", "客户", "帐户信息", "现金银行明细",
                              "进货单号", "销售单号", "借货单明细"}) {
        db::Statement& st = c.prepare(QStringLiteral("select * from [%1] order by rowid").arg(QString::fromUtf8(table)));
        st.reset();
        while (st.step()) {
            QStringList row{QString::fromUtf8(table)};
            for (int i = 0; i < st.columnCount(); ++i) row << st.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        st.reset();
    }
    return out;
}

}  // namespace bookscheck
