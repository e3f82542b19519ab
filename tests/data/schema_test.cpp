// The database as made from the schema: the tables and their column order, keys, uniqueness, the indexes of
// the hot paths and the rows the program relies on.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QStringList>
#include <vector>

#include "data/newdatabase.h"
#include "data/passwordhash.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "harness/schemadb.h"

namespace {

// Runs a query and copies its whole result, so the rows stay usable after the statement is used
// again. The first reset matters because SQLite refuses new bindings on a statement that is still
// part-way through a run; the last one leaves it ready for its next user. A query without hits
// gives an empty vector.
std::vector<QVariantList> rows(db::Connection& c, const QString& sql, const db::Params& params = {}) {
    db::Statement& st = c.prepare(sql);
    st.reset();
    st.bindAll(params);
    std::vector<QVariantList> out;
    while (st.step()) {
        QVariantList r;
        for (int i = 0; i < st.columnCount(); ++i) r << st.value(i);
        out.push_back(r);
    }
    st.reset();
    return out;
}

QStringList tableNames(db::Connection& c) {
    QStringList names;
    // SQLite keeps tables of its own, such as sqlite_sequence for AUTOINCREMENT keys, in the same
    // catalogue. They are filtered out here, or the count of 90 would be off.
    for (const auto& r : rows(c, "select name from sqlite_master where type='table' and name not like 'sqlite_%'"))
        names << r[0].toString();
    return names;
}

// "name TYPE" for each column in table order.
QStringList columnsOf(db::Connection& c, const QString& table) {
    // In the rows of table_info, field 1 is the column name and field 2 the declared type. An
    // unknown table raises no error but gives no rows, so it shows up as an empty list in the
    // comparison.
    QStringList cols;
    for (const auto& r : rows(c, "PRAGMA table_info([" + table + "])"))
        cols << r[1].toString() + " " + r[2].toString();
    return cols;
}

// Gives the plan as one line of text. The readable detail is the last field of a plan row, hence
// last(). The query itself is not run, so its literals need not exist in the tables.
QString queryPlan(db::Connection& c, const QString& sql) {
    QStringList lines;
    for (const auto& r : rows(c, "EXPLAIN QUERY PLAN " + sql)) lines << r.last().toString();
    return lines.join(" | ");
}

// A table added to or dropped from the schema has to be entered here as well, and the three counts
// of 90 in the tests below have to follow.
const QStringList kAllTables = {
    "操作人员", "工作人员操作权限", "操作权限集合表", "用户信息", "商品信息", "商品类型", "商品库存", "商品售价",
    "规格型号", "单位", "颜色", "付款方式", "仓库", "供货商", "客户", "员工信息", "帐户信息", "费用项目", "收入项目",
    "产品配料", "进货参考", "退货参考", "单据汇总", "单据明细", "借货单明细", "还货单明细", "生产单", "生产单明细",
    "生产单配料明细", "领退单", "领退单明细", "调拨单", "调拨单明细", "报损单", "报损单明细", "报溢单", "报溢单明细",
    "拆分单", "拆分单明细", "捆绑单", "捆绑单明细", "盘点单", "盘点商品", "现金银行明细", "费用收入", "固定资产",
    "供货商联系记录", "客户联系记录", "供货商合同", "客户合同", "我方报价", "供货商报价", "员工日志", "进货单号",
    "退货单号", "销售单号", "销售退货单号", "供货商付款单号", "客户付款单号", "临时单据", "临时新增单据", "临时销售单",
    "临时新增销售单", "临时借货单", "临时新增借货单", "临时配料单", "临时生产单", "临时新增生产单", "临时报损单",
    "临时新增报损单", "临时拆分单", "临时捆绑单", "临时盘点商品", "临时报价单", "临时挂帐单", "未归还商品", "配料需求",
    "未盘商品", "库存变动明细", "商品变动统计", "进退货商品", "费用收入汇总", "应收应付汇总", "经营情况", "资产负债",
    "供货商帐务", "客户帐务", "业务员业绩", "营业分析按日", "营业分析按月"};

}  // namespace

// The two set differences name the tables at fault, which the bare count cannot do. The check on
// the size of the wanted set guards the list itself: a name entered twice would shrink the set to
// 89 and stop the test before the comparison.
TEST_F(SchemaDbTest, HasExactlyTheNinetyTables) {
    const QStringList names = tableNames(conn());
    EXPECT_EQ(names.size(), 90);
    const QSet<QString> have(names.begin(), names.end());
    const QSet<QString> want(kAllTables.begin(), kAllTables.end());
    ASSERT_EQ(want.size(), 90);
    EXPECT_EQ(have - want, QSet<QString>{}) << "tables no Part names";
    EXPECT_EQ(want - have, QSet<QString>{}) << "tables missing";
}

// Working tables are written by position and grids rely on the order, so order and kind both matter.
TEST_F(SchemaDbTest, ColumnsComeInTheOrderAndKindTheDocumentsGive) {
    struct Case {
        QString table;
        QStringList columns;
    };
    const std::vector<Case> cases = {
        {"商品信息",
         {"编号 INTEGER", "商品编号 TEXT", "商品名称 TEXT", "禁用 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT",
          "最低库存 REAL", "预设进价 REAL", "预设售价 REAL", "最近进价 REAL", "成本价 REAL", "生产厂商 TEXT", "备注 TEXT",
          "类别编号 INTEGER", "提成金额 REAL", "库存数量 REAL", "销售总数 REAL", "销售总额 REAL", "商品图片 TEXT",
          "商品类型 TEXT", "进货日期 TEXT"}},
        {"商品库存", {"商品编号 TEXT", "收货仓库 TEXT", "期初库存 REAL", "数量 REAL", "单价 REAL"}},
        {"单据汇总",
         {"单据号 TEXT", "开单日期 TEXT", "状态 TEXT", "客户名称 TEXT", "仓库名称 TEXT", "应付金额 REAL", "实付金额 REAL",
          "欠款金额 REAL", "优惠金额 REAL", "经办人 TEXT", "操作员 TEXT", "原始单号 TEXT", "备注 TEXT", "退货 INTEGER",
          "业务类型 TEXT", "单据说明 TEXT", "销售类型 TEXT", "单据类型 TEXT", "客户对象 INTEGER"}},
        // Position 0 the key, 1 the number, 8 the discount, 10 the amount.
        {"单据明细",
         {"编号 INTEGER", "单据号 TEXT", "商品编号 TEXT", "商品名称 TEXT", "规格型号 TEXT", "颜色 TEXT", "单位 TEXT",
          "单价 REAL", "折扣率 REAL", "数量 REAL", "总金额 REAL"}},
        {"临时单据",
         {"序号 INTEGER", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "单价 REAL", "数量 REAL",
          "总金额 REAL", "商品编号 TEXT"}},
        {"临时销售单",
         {"序号 INTEGER", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "单价 REAL", "折扣率 REAL",
          "数量 REAL", "总金额 REAL", "商品编号 TEXT"}},
        {"供货商",
         {"编号 INTEGER", "供货商名称 TEXT", "联系人 TEXT", "联系电话 TEXT", "我方应付金额 REAL", "联系地址 TEXT",
          "备注 TEXT", "备注信息 TEXT"}},
        {"用户信息",
         {"用户名称 TEXT", "联系电话 TEXT", "电子邮箱 TEXT", "公司网址 TEXT", "联系地址 TEXT", "图片路径 TEXT",
          "图片宽度 INTEGER", "图片高度 INTEGER", "显示方式 INTEGER"}},
        {"工作人员操作权限", {"操作人员 TEXT", "系统功能类别 TEXT", "系统功能名称 TEXT", "操作权限 INTEGER"}},
        {"进货单号", {"开单日期 TEXT", "单据号 TEXT"}},
        // Sixteen columns: the loan lists read one more than the lending save writes.
        {"借货单明细",
         {"编号 INTEGER", "客户名称 TEXT", "借出日期 TEXT", "单据号 TEXT", "商品编号 TEXT", "商品名称 TEXT", "单位 TEXT",
          "单价 REAL", "借出数量 REAL", "总金额 REAL", "出货仓库 TEXT", "经办人 TEXT", "操作员 TEXT", "备注 TEXT",
          "规格型号 TEXT", "颜色 TEXT"}},
        {"临时借货单",
         {"序号 INTEGER", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "数量 REAL", "商品编号 TEXT"}},
        {"临时生产单",
         {"序号 INTEGER", "产品编号 TEXT", "产品名称 TEXT", "单位 TEXT", "规格 TEXT", "颜色 TEXT", "生产数量 REAL",
          "生产成本 REAL", "产品总成本 REAL"}},
        {"配料需求",
         {"配料编号 TEXT", "配料名称 TEXT", "成本 REAL", "配料数量 REAL", "需求量 REAL", "需求成本 REAL", "库存量 REAL",
          "仓库 TEXT"}},
        {"报损单明细",
         {"编号 INTEGER", "报损日期 TEXT", "报损单号 TEXT", "商品编号 TEXT", "商品名称 TEXT", "单价 REAL", "数量 REAL",
          "总金额 REAL", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "备注 TEXT"}},
        {"盘点商品",
         {"盘点单号 TEXT", "盘点时间 TEXT", "商品编号 TEXT", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT",
          "盘点数量 REAL", "库存数量 REAL", "数量差值 REAL", "仓库名称 TEXT", "盘点 INTEGER"}},
        {"临时拆分单",
         {"序号 INTEGER", "拆分成的商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "单价 REAL", "数量 REAL",
          "总金额 REAL", "商品编号 TEXT"}},
        {"库存变动明细",
         {"日期 TEXT", "单据号 TEXT", "说明 TEXT", "供货商/客户 TEXT", "入库数 REAL", "出库数 REAL", "单价 REAL",
          "总金额 REAL", "仓库 TEXT", "经办人 TEXT", "操作员 TEXT"}},
        {"进货参考",
         {"编号 INTEGER", "商品编号 TEXT", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT", "供货商 TEXT",
          "参考进货数量 REAL", "当前库存数量 REAL"}},
        {"现金银行明细",
         {"编号 INTEGER", "日期 TEXT", "单据号 TEXT", "科目名称 TEXT", "单据类型 TEXT", "金额 REAL", "经办人 TEXT",
          "供货商/客户 TEXT", "备注 TEXT"}},
        {"营业分析按月",
         {"统计月份 TEXT", "采购数量 REAL", "采购金额 REAL", "销售数量 REAL", "销售金额 REAL", "销售成本 REAL",
          "销售利润 REAL", "毛利率(%) REAL"}},
        {"供货商合同",
         {"编号 INTEGER", "签订时间 TEXT", "合同名称 TEXT", "经办人 TEXT", "供货商名称 TEXT", "合同内容 TEXT"}},
        {"我方报价",
         {"编号 INTEGER", "客户名称 TEXT", "商品编号 TEXT", "商品名称 TEXT", "单位 TEXT", "规格型号 TEXT", "颜色 TEXT",
          "报价日期 TEXT", "我方报价 REAL", "预设进价 REAL", "预设售价 REAL", "报价人 TEXT", "备注 TEXT"}},
        {"临时报价单", {"序号 INTEGER", "商品编号 TEXT", "商品名称 TEXT", "报价 REAL"}},
    };
    // One list comparison covers name, declared type, position and number of columns. Since it is
    // an EXPECT, a table that differs does not hide the ones after it.
    for (const Case& c : cases) EXPECT_EQ(columnsOf(conn(), c.table), c.columns) << c.table.toStdString();
}

// The documents' own insert texts name their columns; each must run against the schema as written.
TEST_F(SchemaDbTest, TheDocumentsInsertTextsRunAsWritten) {
    // These run one after another on the same database, so they must not clash with each other. A
    // document number may recur across tables, as CJ0903010001 does in the header, the line and
    // the issued numbers.
    const QStringList inserts = {
        "insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
        "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象])"
        " values('CJ0903010001','2009-03-01','已审核','普通供货商','主仓库',10,10,0,0,'','超级用户','','',0,"
        "'采购进货','进货支付','','进货单',1)",
        "insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],[总金额])"
        " values('CJ0903010001','0001','螺丝','','','个',2.5,1,4,10)",
        "insert into [进货单号] ([开单日期],[单据号]) values ('2009-03-01','CJ0903010001')",
        "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('0001','主仓库',0,4,2.5)",
        "insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],[单价],[借出数量],[总金额],"
        "[出货仓库],[经办人],[操作员],[备注],[规格型号],[颜色]) values('普通客户','2009-03-01','JH0903010001','0001',"
        "'螺丝','个',2.5,3,7.5,'主仓库','','超级用户','','','')",
        "insert into [还货单明细] ([客户名称],[单据号],[还货日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],"
        "[经办人],[操作员],[备注],[规格型号],[颜色]) values('普通客户','HH0903020001','2009-03-02','0001','螺丝','个',"
        "2.5,1,2.5,'','超级用户','','','')",
        "insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位],[规格型号],[颜色])"
        " values('2009-03-01','DB0903010001','0001','螺丝',1,'个','','')",
        "insert into [盘点商品] ([盘点单号],[盘点时间],[商品编号],[商品名称],[单位],[规格型号],[颜色],[盘点数量],[库存数量],"
        "[数量差值],[仓库名称],[盘点]) values('PD0903010001','2009-03-01','0001','螺丝','个','','',7,10,-3,'主仓库',0)",
        "insert into [库存变动明细] ([日期],[单据号],[说明],[供货商/客户],[入库数],[出库数],[单价],[总金额],[仓库],[经办人],"
        "[操作员]) values('2009-03-01','CJ0903010001','采购进货','普通供货商',4,0,2.5,10,'主仓库','','超级用户')",
        "insert into [供货商合同] ([签订时间],[合同名称],[经办人],[供货商名称],[合同内容])"
        " values('2009-03-01','年度合同','张三','普通供货商','')",
    };
    // Caught per statement so that the report shows the failing SQL and the remaining texts are
    // still tried.
    for (const QString& sql : inserts) {
        try {
            conn().exec(sql);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.what() << "\n  in: " << sql.toStdString();
        }
    }
    // The line's key is assigned although no statement names it.
    EXPECT_EQ(conn().scalar("select [编号] from [单据明细] where [单据号]='CJ0903010001'").toInt(), 1);
    // The insert into this table left out the key as well; as the first row it must get 1.
    EXPECT_EQ(conn().scalar("select [编号] from [借货单明细] where [单据号]='JH0903010001'").toInt(), 1);
}

// Runs pairs of inserts where the second repeats the value or values under test. The refused pairs
// pin down the unique keys; the others make sure that no key is put where repeats are normal, such
// as the same product on two lines of one document.
TEST_F(SchemaDbTest, UniqueColumnsRefuseDuplicatesAndOthersDoNot) {
    struct Case {
        const char* what;
        QString first, second;
        bool refused;
    };
    // In the first pair 'AB1' and 'ab1' must collide, so uniqueness has to ignore letter case just
    // as comparison does. The two rights rows differ in the permission value and the two stock
    // rows in quantity, which shows that those columns are not part of the key. The warehouse pair
    // starts with a harmless select because the row it collides with is already in a new database.
    const std::vector<Case> cases = {
        {"product code, other letter case", "insert into [商品信息] ([商品编号],[商品名称]) values('AB1','甲')",
         "insert into [商品信息] ([商品编号],[商品名称]) values('ab1','乙')", true},
        {"document number of a header", "insert into [单据汇总] ([单据号]) values('XS0903010001')",
         "insert into [单据汇总] ([单据号]) values('XS0903010001')", true},
        {"issued number", "insert into [销售单号] ([开单日期],[单据号]) values('2009-03-01','XS0903010001')",
         "insert into [销售单号] ([开单日期],[单据号]) values('2009-03-01','XS0903010001')", true},
        {"operator name", "insert into [操作人员] ([操作人员],[操作密码]) values('李四','x')",
         "insert into [操作人员] ([操作人员],[操作密码]) values('李四','y')", true},
        {"rights row per operator and function",
         "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values('李四','进货管理','采购进货',0)",
         "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values('李四','进货管理','采购进货',1)",
         true},
        {"stock row per product and warehouse",
         "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('0001','主仓库',0,1,0)",
         "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('0001','主仓库',0,2,0)", true},
        {"stocktaking sheet number", "insert into [盘点单] ([盘点单号]) values('PD0903010001')",
         "insert into [盘点单] ([盘点单号]) values('PD0903010001')", true},
        {"the reserved warehouse", "select 1", "insert into [仓库] ([仓库名称]) values('主仓库')", true},
        {"vocabulary value twice", "insert into [单位] ([单位]) values('个')", "insert into [单位] ([单位]) values('个')",
         false},
        {"same product twice on one document",
         "insert into [单据明细] ([单据号],[商品编号]) values('XS0903010001','0001')",
         "insert into [单据明细] ([单据号],[商品编号]) values('XS0903010001','0001')", false},
        {"same product twice on one loan",
         "insert into [借货单明细] ([单据号],[商品编号]) values('JH0903010001','0001')",
         "insert into [借货单明细] ([单据号],[商品编号]) values('JH0903010001','0001')", false},
        {"category names", "insert into [商品类型] ([商品类型],[父结点]) values('五金',0)",
         "insert into [商品类型] ([商品类型],[父结点]) values('五金',0)", false},
    };
    for (const Case& c : cases) {
        // Run outside the try block on purpose: an error here ends the test as a failure and
        // cannot be mistaken for the refusal expected of the second statement.
        conn().exec(c.first);
        bool threw = false;
        try {
            conn().exec(c.second);
        } catch (const db::Error&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.refused) << c.what;
    }
}

// The equality test depends on how the column is declared, since SQLite compares text by exact
// bytes unless a collation such as NOCASE applies. LIKE ignores the case of ASCII letters by
// default. The last query makes sure that Chinese text, which has no letter case, still matches
// itself.
TEST_F(SchemaDbTest, TextComparesWithoutRegardToLetterCase) {
    conn().exec("insert into [商品信息] ([商品编号],[商品名称]) values('AB-01','Bolt M6')");
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息] where [商品编号]=:spbh", {{"spbh", "ab-01"}}).toInt(), 1);
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息] where [商品名称] like '%bolt%'").toInt(), 1);
    EXPECT_EQ(conn().scalar("select count(*) from [客户] where [客户名称]='普通客户'").toInt(), 1);
}

TEST_F(SchemaDbTest, NewKeysFollowTheHighestEverIssued) {
    // The newest product is found by its key, so a key freed by a deletion is not handed out again.
    conn().exec("insert into [商品信息] ([商品编号]) values('0001')");
    // The products get keys 1 and 2, and key 2 is then freed. A plain INTEGER PRIMARY KEY would
    // take the highest key present plus one and issue 2 again; the expected 3 needs a key that
    // remembers the highest value issued, as AUTOINCREMENT does.
    conn().exec("insert into [商品信息] ([商品编号]) values('0002')");
    conn().exec("delete from [商品信息] where [商品编号]='0002'");
    conn().exec("insert into [商品信息] ([商品编号]) values('0003')");
    EXPECT_EQ(conn().scalar("select [编号] from [商品信息] where [商品编号]='0003'").toInt(), 3);
}

// Checks the planner's choice and not speed: the plan text has to mention the named index.
// Renaming an index, or changing a query so that it no longer filters on the indexed columns,
// makes a case fail although the results would be the same.
TEST_F(SchemaDbTest, HotPathsReadThroughAnIndex) {
    struct Case {
        const char* what;
        QString sql;
        QString index;
    };
    // Names beginning with sqlite_autoindex_ are made by SQLite for the index behind a UNIQUE or
    // PRIMARY KEY constraint, with a running number at the end. Those cases thus depend on the
    // constraint staying in the table definition, and on no other such constraint being put before
    // it, which would shift the _1.
    const std::vector<Case> cases = {
        {"lines of a document", "select * from [单据明细] where [单据号]='X' order by [商品编号]", "单据明细_单据号"},
        {"lines of a product", "select * from [单据明细] where [商品编号]='0001'", "单据明细_商品编号"},
        {"headers by kind, state and date",
         "select * from [单据汇总] where [业务类型]='采购进货' and [状态]='待审核' and [开单日期]>='2009-01-01' and "
         "[开单日期]<='2009-12-31'",
         "单据汇总_类型状态日期"},
        {"highest number of a day", "select max([单据号]) from [进货单号] where [开单日期]='2009-03-01'",
         "进货单号_开单日期"},
        {"stock row of a product in a warehouse",
         "select * from [商品库存] where [商品编号]='0001' and [收货仓库]='主仓库'", "sqlite_autoindex_商品库存_1"},
        {"a product by its code", "select * from [商品信息] where [商品编号]='0001'", "sqlite_autoindex_商品信息_1"},
        {"a right", "select [操作权限] from [工作人员操作权限] where [操作人员]='a' and [系统功能名称]='b'",
         "sqlite_autoindex_工作人员操作权限_1"},
        {"loans of a day", "select max([单据号]) from [借货单明细] where [借出日期]='2009-03-01'",
         "借货单明细_借出日期"},
    };
    for (const Case& c : cases) {
        const QString plan = queryPlan(conn(), c.sql);
        EXPECT_TRUE(plan.contains(c.index)) << c.what << ": " << plan.toStdString();
    }
}

TEST_F(SchemaDbTest, ReservedRowsAreThere) {
    struct Case {
        QString sql;
        int count;
    };
    // The balances are part of the conditions, so a reserved party or account that exists with a
    // balance other than 0 also counts as missing. Operators are counted twice, once in all and
    // once by name, to show that the super user is the sole one.
    const std::vector<Case> cases = {
        {"select count(*) from [用户信息]", 1},
        {"select count(*) from [仓库] where [仓库名称]='主仓库'", 1},
        {"select count(*) from [供货商] where [供货商名称]='普通供货商' and [我方应付金额]=0", 1},
        {"select count(*) from [客户] where [客户名称]='普通客户' and [我方应收金额]=0", 1},
        {"select count(*) from [帐户信息] where [现金及银行]='现金' and [累计余额]=0", 1},
        {"select count(*) from [操作人员]", 1},
        {"select count(*) from [操作人员] where [操作人员]='超级用户'", 1},
        // The super user needs no rights rows; nobody else exists yet.
        {"select count(*) from [工作人员操作权限]", 0},
        {"select count(*) from [单据汇总]", 0},
        {"select count(*) from [商品信息]", 0},
    };
    // The sum below uses total(), which gives 0.0 where sum() would give null when there are no
    // rows. Both sides could therefore be 0 without a single movement, and the check on the kind
    // of the row is what proves that the opening entry exists.
    for (const Case& c : cases) EXPECT_EQ(conn().scalar(c.sql).toInt(), c.count) << c.sql.toStdString();

    // The cash account's balance is the sum of its movements from the start.
    EXPECT_EQ(conn().scalar("select total([金额]) from [现金银行明细] where [科目名称]='现金'").toDouble(),
              conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'").toDouble());
    EXPECT_EQ(conn().scalar("select [单据类型] from [现金银行明细] where [科目名称]='现金'").toString(), "期初金额");
}

// Compares names, order and number in one go, so a right that is added, renamed or moved in the
// schema must be changed at the same place in this list.
TEST_F(SchemaDbTest, FunctionListHoldsTheFortySixRightsUnderTheirTabs) {
    const QStringList functions = {
        "采购进货", "采购退货", "供货商往来帐务", "采购单据查询", "进货库存查询", "商品销售", "POS销售", "顾客退货",
        "客户往来帐务", "销售单据查询", "销售库存查询", "产品配料", "产品加工", "领料退料", "加工报损报溢", "生产查询",
        "库存调拨", "拆分捆绑", "库存报损报溢", "库存盘点", "库存变动", "库存报警", "供货商统计", "业务员采购统计",
        "库存变动表", "客户销售统计", "业务员销售统计", "商品销售排行", "销售营业分析", "供应商管理", "业务员管理",
        "客户综合管理", "客户借货管理", "合同管理", "报价管理", "财务综合管理", "商品管理", "仓库设置", "供货商设置",
        "客户设置", "员工设置", "操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理"};
    ASSERT_EQ(functions.size(), 46);
    QStringList stored;
    // There is no ORDER BY: the rows are expected in the order in which the schema inserted them.
    // An index or key that led SQLite to read the table in another order would break the
    // comparison below.
    for (const auto& r : rows(conn(), "select [系统功能名称],[系统功能类别] from [操作权限集合表]")) {
        stored << r[0].toString();
        EXPECT_FALSE(r[1].toString().isEmpty()) << r[0].toString().toStdString();
    }
    EXPECT_EQ(stored, functions);   // in the order a new operator's rights rows are made

    // The distinct categories are compared in order of first appearance, so the rights of one tab
    // may not be listed ahead of those of an earlier tab.
    const QStringList tabs = {"进货管理", "销售管理", "生产加工", "库存管理", "统计报表", "日常管理", "系统设置", "系统维护"};
    QStringList categories;
    for (const auto& r : rows(conn(), "select distinct [系统功能类别] from [操作权限集合表]")) categories << r[0].toString();
    EXPECT_EQ(categories, tabs);
    EXPECT_EQ(conn().scalar("select [系统功能类别] from [操作权限集合表] where [系统功能名称]='数据清理'").toString(),
              "系统维护");
}

// The $argon2id$ prefix is the tag of the encoded hash format, which carries its parameters and
// salt along with the hash. Checking the right password plus one extra letter makes sure that
// verification does not stop at the length of the stored one.
TEST_F(SchemaDbTest, SuperUserPasswordIsStoredOnlyAsASaltedHash) {
    const QString stored = conn().scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'").toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains(harness::kSuperUserPassword));
    EXPECT_TRUE(data::verifyPassword(stored, harness::kSuperUserPassword));
    EXPECT_FALSE(data::verifyPassword(stored, harness::kSuperUserPassword + "x"));
}

TEST_F(SchemaDbTest, FileIsEncrypted) {
    QFile f(schemaDb().databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file starts with a fixed text of 15 characters and a zero byte. The
    // length 16 is passed to QByteArray explicitly because without it the array would end before
    // the zero byte and could not equal the 16 bytes read, so the check would pass for a plain
    // file too.
    const QByteArray head = f.read(16);
    ASSERT_EQ(head.size(), 16);
    EXPECT_NE(head, QByteArray("SQLite format 3\0", 16));
    // readAll continues after the 16 bytes already taken. The text searched for is the name of a
    // reserved supplier, which would be readable as UTF-8 in a plain database.
    EXPECT_FALSE(f.readAll().contains(QString("普通供货商").toUtf8()));
}

// ---------------------------------------------------------------- making a database

namespace {

// A file that cannot be opened gives the same empty array as an empty one. Two missing files would
// compare equal, so a test that relies on unchanged bytes should first make sure that the array is
// not empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Restores the program folder a test pointed elsewhere.
struct ProgramFolderGuard {
    // Being a destructor, this also runs when an ASSERT returns early or an exception leaves the
    // test. It sets an empty folder and not the previous one, so guards must not be nested: the
    // inner one would undo the outer one's setting as well.
    ~ProgramFolderGuard() { platform::setProgramFolder(QString()); }
};

}  // namespace

// The second argument of createDatabase is the key of the file, the third the super user's
// password; only the key is used for opening. The 46 rights read back show that the file was
// filled and not just created.
TEST(NewDatabase, OpensOnlyWithItsPassword) {
    QTemporaryDir dir;
    data::createDatabase(dir.path(), "right-key", "pw");
    const QString path = data::databaseFilePath(dir.path());
    EXPECT_TRUE(path.endsWith("/data/marlo.vkd"));

    db::Connection c;
    c.open(path, "right-key");
    EXPECT_EQ(c.scalar("select count(*) from [操作权限集合表]").toInt(), 46);
    c.close();

    try {
        // The same connection object is used again after close(), so this also covers reopening.
        // After the failed attempt it must report itself closed and not stay half open.
        c.open(path, "wrong-key");
        ADD_FAILURE() << "a wrong key opened the database";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.text().isEmpty());
        EXPECT_FALSE(e.text().contains("wrong-key")) << "the key must never appear in a message";
    }
    EXPECT_FALSE(c.isOpen());
}

TEST(NewDatabase, RefusesAnExistingFileAndLeavesItWhole) {
    QTemporaryDir dir;
    data::createDatabase(dir.path(), "key-one", "pw");
    const QString path = data::databaseFilePath(dir.path());
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    // Both the key and the super user's password differ from the first call, so an overwrite or a
    // change of key would alter the bytes. Opening with the first key afterwards confirms that the
    // file is still usable.
    EXPECT_THROW(data::createDatabase(dir.path(), "key-two", "other"), db::Error);
    EXPECT_EQ(fileBytes(path), before);
    db::Connection c;
    EXPECT_NO_THROW(c.open(path, "key-one"));
}

TEST(NewDatabase, RefusesEmptyPasswordsWithoutLeavingAFile) {
    QTemporaryDir dir;
    // The two calls leave out one password each. Neither may leave a file behind, because
    // createDatabase refuses a folder that already holds a database and a later attempt with
    // proper values would then fail.
    EXPECT_THROW(data::createDatabase(dir.path(), "", "pw"), db::Error);
    EXPECT_THROW(data::createDatabase(dir.path(), "key", ""), db::Error);
    EXPECT_FALSE(QFileInfo::exists(data::databaseFilePath(dir.path())));
}

TEST(NewDatabase, SchemaScriptIsCompiledIn) {
    const QString script = data::schemaScript();
    // Counts statements in the script text without running it; the bracket is escaped because it
    // would open a character class in the pattern. The number must agree with the table count read
    // from a finished database in the first schema test.
    EXPECT_EQ(script.count(QRegularExpression("CREATE TABLE \\[")), 90);
}

// ---------------------------------------------------------------- the korvexs-newdb tool

namespace {

// An exitCode of -1 stands for a run that did not start or did not end in time. It equals neither
// the 0 nor the 2 that the tests look for.
struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

QString toolPath() {
    // The path is taken from the folder of the test program and not from the working directory, so
    // the tests can be started from anywhere as long as the build tree keeps tools beside the
    // tests' folder.
    return QDir(QCoreApplication::applicationDirPath()).filePath("../tools/korvexs-newdb");
}

// Runs the tool as a separate process and collects its exit code and both output streams. An empty
// envSuperPassword means that the variable is not set at all, which is different from setting it
// to an empty text.
ToolRun runTool(const QStringList& args, const QString& envSuperPassword = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable is taken out first so that a value in the environment of whoever runs the tests
    // cannot reach the tool and change where the password comes from.
    env.remove("KORVEXS_SUPER_PASSWORD");
    if (!envSuperPassword.isEmpty()) env.insert("KORVEXS_SUPER_PASSWORD", envSuperPassword);
    p.setProcessEnvironment(env);
    p.start(toolPath(), args);
    ToolRun r;
    // waitForFinished also returns false when the program could not be started. The result then
    // keeps -1 and empty texts.
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Opens the database the way an installation does: the key is read from the settings in the
// folder, so the tool must have stored it there. Do not call this while a ProgramFolderGuard is
// alive in the test, since the guard in here clears the folder on return.
QString storedSuperHash(const QString& folder) {
    ProgramFolderGuard guard;
    platform::setProgramFolder(folder);
    db::Connection c;
    c.open(data::databaseFilePath(folder), platform::readInstallationSetting("DatabasePassword"));
    return c.scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'").toString();
}

class NewDbTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the tool reports
        // skipped tests and not failures.
        if (!QFileInfo(toolPath()).isExecutable()) GTEST_SKIP() << "korvexs-newdb is not built: " << toolPath().toStdString();
    }
    // googletest makes a new fixture object for each test, so each one starts with an empty folder
    // that is deleted afterwards.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(NewDbTool, SecondRunRefusesAndLeavesTheFirstDatabaseIntact) {
    const ToolRun first = runTool({dir.path(), "--super-password", "first-pw"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString path = data::databaseFilePath(dir.path());
    const QByteArray before = fileBytes(path);
    const QString ini = QDir(dir.path()).filePath("installation.ini");
    // The settings file holds the database key. If the second run wrote a new key there and then
    // refused, the untouched database could no longer be opened, so both files are compared.
    const QByteArray iniBefore = fileBytes(ini);

    const ToolRun second = runTool({dir.path(), "--super-password", "second-pw"});
    EXPECT_NE(second.exitCode, 0);
    // A run that timed out would also have a non-zero code, but its error text would be empty.
    // This check tells a real refusal from that.
    EXPECT_FALSE(second.err.isEmpty());
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(fileBytes(ini), iniBefore);
    EXPECT_TRUE(data::verifyPassword(storedSuperHash(dir.path()), "first-pw"));
}

TEST_F(NewDbTool, GeneratesTheDatabasePasswordIntoAnOwnerOnlySettingsFile) {
    const ToolRun r = runTool({dir.path(), "--super-password", "pw"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString ini = QDir(dir.path()).filePath("installation.ini");
    // Masks out the owner's bits and requires that no read or write right for group or others
    // remains. Execute bits are not looked at here; the umask test compares the full mode.
    EXPECT_EQ(QFileInfo(ini).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    ProgramFolderGuard guard;
    platform::setProgramFolder(dir.path());
    const QString key = platform::readInstallationSetting("DatabasePassword");
    EXPECT_GE(key.size(), 20);
    EXPECT_FALSE(r.out.contains(key)) << "the database password must not be printed";
    db::Connection c;
    EXPECT_NO_THROW(c.open(data::databaseFilePath(dir.path()), key));
}

TEST_F(NewDbTool, UnderTheUsualUmaskTheDatabaseAndItsFolderAreTheOwnersAlone) {
    // With a mask of 022 new files usually come out as 0644 and folders as 0755. Finding 0600 and
    // 0700 therefore shows that the tool narrows the rights itself. The mask belongs to the whole
    // process, so it is put back before the ASSERT can leave the test.
    const mode_t previous = ::umask(022);   // the tool inherits it
    const ToolRun r = runTool({dir.path(), "--super-password", "pw"});
    ::umask(previous);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::pair<QString, unsigned> expected[] = {
        {QDir(dir.path()).filePath("data"), 0700},
        {data::databaseFilePath(dir.path()), 0600},
        {QDir(dir.path()).filePath("installation.ini"), 0600},
    };
    for (const auto& [path, mode] : expected) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // st_mode also holds the file type; 07777 keeps the permission bits together with the
        // setuid, setgid and sticky bits, so any of these would fail the comparison too.
        EXPECT_EQ(st.st_mode & 07777, mode) << path.toStdString() << " is " << std::oct << (st.st_mode & 07777);
    }
}

TEST_F(NewDbTool, KeepsADatabasePasswordTheInstallationAlreadyHas) {
    {
        // The block ends the guard before the tool starts. The tool gets the folder as an argument
        // and, being another process, does not see the folder set here.
        ProgramFolderGuard guard;
        platform::setProgramFolder(dir.path());
        platform::writeInstallationSetting("DatabasePassword", "provisioned-key");
    }
    const ToolRun r = runTool({dir.path(), "--super-password", "pw"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    db::Connection c;
    // The database opens with the key written beforehand, so the tool used that one and did not
    // generate another.
    EXPECT_NO_THROW(c.open(data::databaseFilePath(dir.path()), "provisioned-key"));
}

TEST_F(NewDbTool, SuperUserPasswordComesFromArgumentThenEnvironmentThenChance) {
    QTemporaryDir fromEnv, random;
    // The first run has both sources and must take the argument, the second has just the
    // environment, and the third has neither and must make up a password. Separate folders are
    // needed because a second run in the same folder is refused.
    const ToolRun a = runTool({dir.path(), "--super-password", "arg-pw"}, "env-pw");
    const ToolRun b = runTool({fromEnv.path()}, "env-pw");
    const ToolRun c = runTool({random.path()});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();

    EXPECT_TRUE(data::verifyPassword(storedSuperHash(dir.path()), "arg-pw"));
    EXPECT_TRUE(data::verifyPassword(storedSuperHash(fromEnv.path()), "env-pw"));
    EXPECT_FALSE(a.out.contains("arg-pw"));
    EXPECT_FALSE(b.out.contains("env-pw"));

    // A generated password is printed once, and it is the one stored.
    const QRegularExpressionMatch m = QRegularExpression("初始密码[^：]*：(\\S+)").match(c.out);
    ASSERT_TRUE(m.hasMatch()) << c.out.toStdString();
    EXPECT_TRUE(data::verifyPassword(storedSuperHash(random.path()), m.captured(1)));
}

TEST_F(NewDbTool, RefusesBadArguments) {
    // The cases are no folder, an option without its value and an option with an empty value. Code
    // 2 is checked exactly, so a failure of another kind does not pass as a refusal of the
    // arguments.
    EXPECT_EQ(runTool({}).exitCode, 2);
    EXPECT_EQ(runTool({dir.path(), "--super-password"}).exitCode, 2);
    EXPECT_EQ(runTool({dir.path(), "--super-password", ""}).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(data::databaseFilePath(dir.path())));
}
