-- The database of the program: every table, its indexes and the rows the program relies on.
-- Run once on a new, empty, encrypted file by the database creator; the program never creates tables.
--
-- Conventions: text is TEXT COLLATE NOCASE (compared case-insensitively for ASCII letters), money and
-- quantities REAL, whole numbers INTEGER, yes/no INTEGER 0/1, dates TEXT yyyy-mm-dd. A table's own
-- [编号] is its INTEGER PRIMARY KEY; a table without one keys on SQLite's rowid. Column order matters:
-- working tables are written by position and grids over "select *" rely on it.

PRAGMA foreign_keys = OFF;

-- ---------------------------------------------------------------- operators, rights, company

CREATE TABLE [操作人员] (
  [操作人员] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [操作密码] TEXT COLLATE NOCASE
);

CREATE TABLE [工作人员操作权限] (
  [操作人员]     TEXT COLLATE NOCASE,
  [系统功能类别] TEXT COLLATE NOCASE,
  [系统功能名称] TEXT COLLATE NOCASE,
  [操作权限]     INTEGER NOT NULL DEFAULT 0,
  UNIQUE ([操作人员], [系统功能名称])
);

CREATE TABLE [操作权限集合表] (
  [系统功能类别] TEXT COLLATE NOCASE,
  [系统功能名称] TEXT COLLATE NOCASE NOT NULL UNIQUE
);

CREATE TABLE [用户信息] (
  [用户名称] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [电子邮箱] TEXT COLLATE NOCASE,
  [公司网址] TEXT COLLATE NOCASE,
  [联系地址] TEXT COLLATE NOCASE,
  [图片路径] TEXT COLLATE NOCASE,
  [图片宽度] INTEGER,
  [图片高度] INTEGER,
  [显示方式] INTEGER
);

-- ---------------------------------------------------------------- products and stock

CREATE TABLE [商品信息] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [商品编号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [商品名称] TEXT COLLATE NOCASE,
  [禁用]     TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [最低库存] REAL,
  [预设进价] REAL,
  [预设售价] REAL,
  [最近进价] REAL,
  [成本价]   REAL,
  [生产厂商] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE,
  [类别编号] INTEGER,
  [提成金额] REAL,
  [库存数量] REAL,
  [销售总数] REAL,
  [销售总额] REAL,
  [商品图片] TEXT COLLATE NOCASE,
  [商品类型] TEXT COLLATE NOCASE,
  [进货日期] TEXT
);
CREATE INDEX [商品信息_类别编号] ON [商品信息] ([类别编号]);
-- The statistics join every line of a period to its product for these alone.
CREATE INDEX [商品信息_成本提成] ON [商品信息] ([商品编号], [成本价], [提成金额], [库存数量]);

CREATE TABLE [商品类型] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [商品类型] TEXT COLLATE NOCASE,
  [父结点]   INTEGER
);

-- One row per (product, warehouse): postings update the row by that pair, so a second row would be
-- set to the same quantity and counted twice.
CREATE TABLE [商品库存] (
  [商品编号] TEXT COLLATE NOCASE,
  [收货仓库] TEXT COLLATE NOCASE,
  [期初库存] REAL,
  [数量]     REAL,
  [单价]     REAL,
  UNIQUE ([商品编号], [收货仓库])
);
-- One warehouse's stock in code order comes straight from this index.
CREATE INDEX [商品库存_收货仓库] ON [商品库存] ([收货仓库], [商品编号]);

CREATE TABLE [商品售价] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [商品编号] TEXT COLLATE NOCASE,
  [售价列表] TEXT COLLATE NOCASE,
  [售价]     REAL
);
CREATE INDEX [商品售价_商品编号] ON [商品售价] ([商品编号]);

CREATE TABLE [规格型号] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [规格型号] TEXT COLLATE NOCASE);
CREATE TABLE [单位]     ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [单位]     TEXT COLLATE NOCASE);
CREATE TABLE [颜色]     ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [颜色]     TEXT COLLATE NOCASE);
CREATE TABLE [付款方式] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [付款方式] TEXT COLLATE NOCASE);

-- ---------------------------------------------------------------- parties

CREATE TABLE [仓库] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [仓库名称] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [负责人]   TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [仓库地址] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);

CREATE TABLE [供货商] (
  [编号]         INTEGER PRIMARY KEY AUTOINCREMENT,
  [供货商名称]   TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [联系人]       TEXT COLLATE NOCASE,
  [联系电话]     TEXT COLLATE NOCASE,
  [我方应付金额] REAL,
  [联系地址]     TEXT COLLATE NOCASE,
  [备注]         TEXT COLLATE NOCASE,
  [备注信息]     TEXT COLLATE NOCASE
);

CREATE TABLE [客户] (
  [编号]         INTEGER PRIMARY KEY AUTOINCREMENT,
  [客户名称]     TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [联系人]       TEXT COLLATE NOCASE,
  [联系电话]     TEXT COLLATE NOCASE,
  [我方应收金额] REAL,
  [联系地址]     TEXT COLLATE NOCASE,
  [备注]         TEXT COLLATE NOCASE,
  [备注信息]     TEXT COLLATE NOCASE
);

CREATE TABLE [员工信息] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [员工姓名] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [所任职务] TEXT COLLATE NOCASE,
  [联系电话] TEXT COLLATE NOCASE,
  [联系地址] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE,
  [备注信息] TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------- trade documents

CREATE TABLE [单据汇总] (
  [单据号]   TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [开单日期] TEXT,
  [状态]     TEXT COLLATE NOCASE,
  [客户名称] TEXT COLLATE NOCASE,
  [仓库名称] TEXT COLLATE NOCASE,
  [应付金额] REAL,
  [实付金额] REAL,
  [欠款金额] REAL,
  [优惠金额] REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [原始单号] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE,
  [退货]     INTEGER NOT NULL DEFAULT 0,
  [业务类型] TEXT COLLATE NOCASE,
  [单据说明] TEXT COLLATE NOCASE,
  [销售类型] TEXT COLLATE NOCASE,
  [单据类型] TEXT COLLATE NOCASE,
  [客户对象] INTEGER
);
-- The kind, state and date indexes carry what the business analysis reads, so its sums never touch the rows.
CREATE INDEX [单据汇总_类型状态日期] ON [单据汇总] ([业务类型], [状态], [开单日期], [单据号]);
CREATE INDEX [单据汇总_开单日期] ON [单据汇总] ([开单日期], [业务类型], [状态], [单据号]);
-- One party's audited documents by number, with the columns its management window lists, by the index alone.
CREATE INDEX [单据汇总_客户] ON [单据汇总] ([客户名称], [客户对象], [状态], [单据号], [仓库名称], [应付金额], [实付金额],
  [经办人], [单据类型]);
CREATE INDEX [单据汇总_对象状态日期] ON [单据汇总] ([客户对象], [状态], [开单日期], [应付金额], [实付金额]);
-- The salesperson performance sums a period's documents handler by handler, in this order.
CREATE INDEX [单据汇总_经办人] ON [单据汇总] ([经办人], [业务类型], [状态], [开单日期], [单据号]);
-- A line's header tested for date, kind and state by the index alone.
CREATE INDEX [单据汇总_单据号日期] ON [单据汇总] ([单据号], [开单日期], [业务类型], [状态]);

-- The leading key is assigned by the database and named by no statement.
CREATE TABLE [单据明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [单据号]   TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [折扣率]   REAL,
  [数量]     REAL,
  [总金额]   REAL
);
-- Covering the statistics' and the analysis' sums of a period's lines, read without the rows.
CREATE INDEX [单据明细_单据号] ON [单据明细] ([单据号], [商品编号], [商品名称], [数量], [总金额]);
-- A product's lines with what the movement ledger reads of them, without touching the rows.
CREATE INDEX [单据明细_商品编号] ON [单据明细] ([商品编号], [单据号], [数量], [单价], [折扣率], [总金额]);
-- A document's lines with every column, in the order of 单据明细_单据号 ([编号] is the row's key), so a
-- period's lines listed by document come from the index alone.
CREATE INDEX [单据明细_单据号全部] ON [单据明细] ([单据号], [商品编号], [商品名称], [数量], [总金额], [编号], [单价],
  [折扣率], [单位], [规格型号], [颜色]);

-- Number tables: one row per issued number of a family.
CREATE TABLE [进货单号]       ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE TABLE [退货单号]       ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE TABLE [销售单号]       ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE TABLE [销售退货单号]   ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE TABLE [供货商付款单号] ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE TABLE [客户付款单号]   ([开单日期] TEXT, [单据号] TEXT COLLATE NOCASE NOT NULL UNIQUE);
CREATE INDEX [进货单号_开单日期]       ON [进货单号]       ([开单日期], [单据号]);
CREATE INDEX [退货单号_开单日期]       ON [退货单号]       ([开单日期], [单据号]);
CREATE INDEX [销售单号_开单日期]       ON [销售单号]       ([开单日期], [单据号]);
CREATE INDEX [销售退货单号_开单日期]   ON [销售退货单号]   ([开单日期], [单据号]);
CREATE INDEX [供货商付款单号_开单日期] ON [供货商付款单号] ([开单日期], [单据号]);
CREATE INDEX [客户付款单号_开单日期]   ON [客户付款单号]   ([开单日期], [单据号]);

-- ---------------------------------------------------------------- working tables of purchasing and sales

CREATE TABLE [临时单据] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时新增单据] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时销售单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [折扣率]   REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时新增销售单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [折扣率]   REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [商品编号] TEXT COLLATE NOCASE
);

-- The held retail sales, rebuilt on every showing.
CREATE TABLE [临时挂帐单] (
  [单据号]   TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------- customer loans

-- The leading key is the one column the lending save never writes; the loan lists edit rows in place by it.
CREATE TABLE [借货单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [客户名称] TEXT COLLATE NOCASE,
  [借出日期] TEXT,
  [单据号]   TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [借出数量] REAL,
  [总金额]   REAL,
  [出货仓库] TEXT COLLATE NOCASE,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE
);
CREATE INDEX [借货单明细_单据号]   ON [借货单明细] ([单据号]);
CREATE INDEX [借货单明细_商品编号] ON [借货单明细] ([商品编号]);
CREATE INDEX [借货单明细_借出日期] ON [借货单明细] ([借出日期], [单据号]);
CREATE INDEX [借货单明细_客户名称] ON [借货单明细] ([客户名称]);

CREATE TABLE [还货单明细] (
  [客户名称] TEXT COLLATE NOCASE,
  [单据号]   TEXT COLLATE NOCASE,
  [还货日期] TEXT,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE
);
CREATE INDEX [还货单明细_单据号]   ON [还货单明细] ([单据号]);
CREATE INDEX [还货单明细_商品编号] ON [还货单明细] ([商品编号]);
CREATE INDEX [还货单明细_还货日期] ON [还货单明细] ([还货日期], [单据号]);

-- Lines of a loan, transfer or requisition being entered, and the stock picker's basket.
CREATE TABLE [临时借货单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [数量]     REAL,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时新增借货单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [数量]     REAL,
  [商品编号] TEXT COLLATE NOCASE
);

-- The unreturned goods of one customer, one row per product.
CREATE TABLE [未归还商品] (
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [借货数量] REAL
);

-- ---------------------------------------------------------------- production

CREATE TABLE [产品配料] (
  [产品编号] TEXT COLLATE NOCASE,
  [配料编号] TEXT COLLATE NOCASE,
  [配料名称] TEXT COLLATE NOCASE,
  [配料类型] TEXT COLLATE NOCASE,
  [数量]     REAL,
  [仓库]     TEXT COLLATE NOCASE
);
CREATE INDEX [产品配料_产品编号] ON [产品配料] ([产品编号], [配料编号]);
CREATE INDEX [产品配料_配料编号] ON [产品配料] ([配料编号]);

CREATE TABLE [临时配料单] (
  [配料编号] TEXT COLLATE NOCASE,
  [配料名称] TEXT COLLATE NOCASE,
  [配料类型] TEXT COLLATE NOCASE,
  [数量]     REAL,
  [仓库]     TEXT COLLATE NOCASE
);

CREATE TABLE [生产单] (
  [单据号]   TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [开单日期] TEXT,
  [状态]     TEXT COLLATE NOCASE,
  [说明]     TEXT COLLATE NOCASE,
  [仓库名称] TEXT COLLATE NOCASE,
  [总数量]   REAL,
  [总成本]   REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [生产单_开单日期] ON [生产单] ([开单日期], [单据号]);
CREATE INDEX [生产单_状态] ON [生产单] ([状态], [开单日期]);

CREATE TABLE [生产单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [单据号]   TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总成本]   REAL
);
CREATE INDEX [生产单明细_单据号]   ON [生产单明细] ([单据号]);
CREATE INDEX [生产单明细_商品编号] ON [生产单明细] ([商品编号]);

CREATE TABLE [生产单配料明细] (
  [上级编号] INTEGER,
  [单据号]   TEXT COLLATE NOCASE,
  [配料编号] TEXT COLLATE NOCASE,
  [配料名称] TEXT COLLATE NOCASE,
  [配料类型] TEXT COLLATE NOCASE,
  [配料数量] REAL,
  [生产数量] REAL,
  [仓库]     TEXT COLLATE NOCASE
);
CREATE INDEX [生产单配料明细_单据号]   ON [生产单配料明细] ([单据号]);
CREATE INDEX [生产单配料明细_上级编号] ON [生产单配料明细] ([上级编号]);
CREATE INDEX [生产单配料明细_配料编号] ON [生产单配料明细] ([配料编号]);
-- The production query's materials summary reads the period's rows from this index alone. Keyed by an
-- expression, so no other statement's plan turns to it.
CREATE INDEX [生产单配料明细_配料汇总] ON [生产单配料明细] (upper([单据号]), [配料编号], [配料名称], [配料数量], [生产数量]);

CREATE TABLE [领退单] (
  [领退单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [领出仓库] TEXT COLLATE NOCASE,
  [领入仓库] TEXT COLLATE NOCASE,
  [领退日期] TEXT,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [领退单_领退日期] ON [领退单] ([领退日期], [领退单号]);

CREATE TABLE [领退单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [领退日期] TEXT,
  [领退单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [数量]     REAL,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE
);
CREATE INDEX [领退单明细_领退单号] ON [领退单明细] ([领退单号]);
CREATE INDEX [领退单明细_商品编号] ON [领退单明细] ([商品编号], [领退日期]);

CREATE TABLE [临时生产单] (
  [序号]       INTEGER,
  [产品编号]   TEXT COLLATE NOCASE,
  [产品名称]   TEXT COLLATE NOCASE,
  [单位]       TEXT COLLATE NOCASE,
  [规格]       TEXT COLLATE NOCASE,
  [颜色]       TEXT COLLATE NOCASE,
  [生产数量]   REAL,
  [生产成本]   REAL,
  [产品总成本] REAL
);

CREATE TABLE [临时新增生产单] (
  [序号]       INTEGER,
  [产品编号]   TEXT COLLATE NOCASE,
  [产品名称]   TEXT COLLATE NOCASE,
  [单位]       TEXT COLLATE NOCASE,
  [规格]       TEXT COLLATE NOCASE,
  [颜色]       TEXT COLLATE NOCASE,
  [生产数量]   REAL,
  [生产成本]   REAL,
  [产品总成本] REAL
);

CREATE TABLE [配料需求] (
  [配料编号] TEXT COLLATE NOCASE,
  [配料名称] TEXT COLLATE NOCASE,
  [成本]     REAL,
  [配料数量] REAL,
  [需求量]   REAL,
  [需求成本] REAL,
  [库存量]   REAL,
  [仓库]     TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------- stock documents

CREATE TABLE [调拨单] (
  [调拨单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [调出仓库] TEXT COLLATE NOCASE,
  [调入仓库] TEXT COLLATE NOCASE,
  [调拨日期] TEXT,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [调拨单_调拨日期] ON [调拨单] ([调拨日期], [调拨单号]);

CREATE TABLE [调拨单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [调拨日期] TEXT,
  [调拨单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [数量]     REAL,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE
);
CREATE INDEX [调拨单明细_调拨单号] ON [调拨单明细] ([调拨单号]);
CREATE INDEX [调拨单明细_商品编号] ON [调拨单明细] ([商品编号], [调拨日期]);

CREATE TABLE [报损单] (
  [报损单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [报损日期] TEXT,
  [仓库名称] TEXT COLLATE NOCASE,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [报损单_报损日期] ON [报损单] ([报损日期], [报损单号]);

CREATE TABLE [报损单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [报损日期] TEXT,
  [报损单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [报损单明细_报损单号] ON [报损单明细] ([报损单号]);
CREATE INDEX [报损单明细_商品编号] ON [报损单明细] ([商品编号], [报损日期]);

CREATE TABLE [报溢单] (
  [报溢单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [报溢日期] TEXT,
  [仓库名称] TEXT COLLATE NOCASE,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [报溢单_报溢日期] ON [报溢单] ([报溢日期], [报溢单号]);

CREATE TABLE [报溢单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [报溢日期] TEXT,
  [报溢单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [报溢单明细_报溢单号] ON [报溢单明细] ([报溢单号]);
CREATE INDEX [报溢单明细_商品编号] ON [报溢单明细] ([商品编号], [报溢日期]);

CREATE TABLE [拆分单] (
  [拆分单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [拆分日期] TEXT,
  [仓库名称] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [成本价]   REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [拆分单_拆分日期] ON [拆分单] ([拆分日期], [拆分单号]);
CREATE INDEX [拆分单_商品编号] ON [拆分单] ([商品编号], [拆分日期]);

CREATE TABLE [拆分单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [拆分日期] TEXT,
  [拆分单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL
);
CREATE INDEX [拆分单明细_拆分单号] ON [拆分单明细] ([拆分单号]);
CREATE INDEX [拆分单明细_商品编号] ON [拆分单明细] ([商品编号], [拆分日期]);

CREATE TABLE [捆绑单] (
  [捆绑单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [捆绑日期] TEXT,
  [仓库名称] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [成本价]   REAL,
  [数量]     REAL,
  [总金额]   REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [捆绑单_捆绑日期] ON [捆绑单] ([捆绑日期], [捆绑单号]);
CREATE INDEX [捆绑单_商品编号] ON [捆绑单] ([商品编号], [捆绑日期]);

CREATE TABLE [捆绑单明细] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [捆绑日期] TEXT,
  [捆绑单号] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [单价]     REAL,
  [数量]     REAL,
  [总金额]   REAL
);
CREATE INDEX [捆绑单明细_捆绑单号] ON [捆绑单明细] ([捆绑单号]);
CREATE INDEX [捆绑单明细_商品编号] ON [捆绑单明细] ([商品编号], [捆绑日期]);

CREATE TABLE [盘点单] (
  [盘点单号] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [盘点时间] TEXT,
  [盘点仓库] TEXT COLLATE NOCASE,
  [盘点状态] TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [盘点单_盘点时间] ON [盘点单] ([盘点时间], [盘点单号]);

CREATE TABLE [盘点商品] (
  [盘点单号] TEXT COLLATE NOCASE,
  [盘点时间] TEXT,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [盘点数量] REAL,
  [库存数量] REAL,
  [数量差值] REAL,
  [仓库名称] TEXT COLLATE NOCASE,
  [盘点]     INTEGER NOT NULL DEFAULT 0
);
-- a sheet's lines by product: the not-counted list looks each stock row up here
CREATE INDEX [盘点商品_盘点单号] ON [盘点商品] ([盘点单号], [商品编号]);
CREATE INDEX [盘点商品_商品编号] ON [盘点商品] ([商品编号]);

CREATE TABLE [临时报损单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [数量]     REAL,
  [备注]     TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时新增报损单] (
  [序号]     INTEGER,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [数量]     REAL,
  [备注]     TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE
);

CREATE TABLE [临时拆分单] (
  [序号]             INTEGER,
  [拆分成的商品名称] TEXT COLLATE NOCASE,
  [单位]             TEXT COLLATE NOCASE,
  [规格型号]         TEXT COLLATE NOCASE,
  [颜色]             TEXT COLLATE NOCASE,
  [单价]             REAL,
  [数量]             REAL,
  [总金额]           REAL,
  [商品编号]         TEXT COLLATE NOCASE
);

CREATE TABLE [临时捆绑单] (
  [序号]             INTEGER,
  [被捆绑的商品名称] TEXT COLLATE NOCASE,
  [单位]             TEXT COLLATE NOCASE,
  [规格型号]         TEXT COLLATE NOCASE,
  [颜色]             TEXT COLLATE NOCASE,
  [单价]             REAL,
  [数量]             REAL,
  [总金额]           REAL,
  [商品编号]         TEXT COLLATE NOCASE
);

CREATE TABLE [临时盘点商品] (
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [库存数量] REAL,
  [盘点数量] REAL,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE
);

CREATE TABLE [未盘商品] (
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [库存数量] REAL,
  [仓库名称] TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------- stock enquiry

-- The reference lists: the leading key is never written or read, only hidden by the grids.
CREATE TABLE [进货参考] (
  [编号]         INTEGER PRIMARY KEY AUTOINCREMENT,
  [商品编号]     TEXT COLLATE NOCASE,
  [商品名称]     TEXT COLLATE NOCASE,
  [单位]         TEXT COLLATE NOCASE,
  [规格型号]     TEXT COLLATE NOCASE,
  [颜色]         TEXT COLLATE NOCASE,
  [供货商]       TEXT COLLATE NOCASE,
  [参考进货数量] REAL,
  [当前库存数量] REAL
);

CREATE TABLE [退货参考] (
  [编号]         INTEGER PRIMARY KEY AUTOINCREMENT,
  [商品编号]     TEXT COLLATE NOCASE,
  [商品名称]     TEXT COLLATE NOCASE,
  [单位]         TEXT COLLATE NOCASE,
  [规格型号]     TEXT COLLATE NOCASE,
  [颜色]         TEXT COLLATE NOCASE,
  [供货商]       TEXT COLLATE NOCASE,
  [参考退货数量] REAL,
  [当前库存数量] REAL
);

CREATE TABLE [进退货商品] (
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [所属类别] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [销售数量] REAL,
  [库存数量] REAL
);

CREATE TABLE [库存变动明细] (
  [日期]        TEXT,
  [单据号]      TEXT COLLATE NOCASE,
  [说明]        TEXT COLLATE NOCASE,
  [供货商/客户] TEXT COLLATE NOCASE,
  [入库数]      REAL,
  [出库数]      REAL,
  [单价]        REAL,
  [总金额]      REAL,
  [仓库]        TEXT COLLATE NOCASE,
  [经办人]      TEXT COLLATE NOCASE,
  [操作员]      TEXT COLLATE NOCASE
);

CREATE TABLE [商品变动统计] (
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [库存数量] REAL,
  [进货数量] REAL,
  [退货数量] REAL,
  [进货合计] REAL,
  [进货金额] REAL,
  [生产入库] REAL,
  [生产金额] REAL,
  [配料出库] REAL,
  [配料金额] REAL,
  [销售数量] REAL,
  [销售退货] REAL,
  [销售合计] REAL,
  [销售金额] REAL
);
CREATE INDEX [商品变动统计_商品编号] ON [商品变动统计] ([商品编号]);

-- ---------------------------------------------------------------- accounts and finance

CREATE TABLE [帐户信息] (
  [编号]       INTEGER PRIMARY KEY AUTOINCREMENT,
  [现金及银行] TEXT COLLATE NOCASE NOT NULL UNIQUE,
  [累计余额]   REAL,
  [备注]       TEXT COLLATE NOCASE
);

CREATE TABLE [现金银行明细] (
  [编号]        INTEGER PRIMARY KEY AUTOINCREMENT,
  [日期]        TEXT,
  [单据号]      TEXT COLLATE NOCASE,
  [科目名称]    TEXT COLLATE NOCASE,
  [单据类型]    TEXT COLLATE NOCASE,
  [金额]        REAL,
  [经办人]      TEXT COLLATE NOCASE,
  [供货商/客户] TEXT COLLATE NOCASE,
  [备注]        TEXT COLLATE NOCASE
);
CREATE INDEX [现金银行明细_科目日期] ON [现金银行明细] ([科目名称], [日期]);
CREATE INDEX [现金银行明细_单据号] ON [现金银行明细] ([单据号]);

CREATE TABLE [费用项目] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [类型名称] TEXT COLLATE NOCASE,
  [附加说明] TEXT COLLATE NOCASE
);

CREATE TABLE [收入项目] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [类型名称] TEXT COLLATE NOCASE,
  [附加说明] TEXT COLLATE NOCASE
);

CREATE TABLE [费用收入] (
  [日期]     TEXT,
  [项目名称] TEXT COLLATE NOCASE,
  [项目类型] TEXT COLLATE NOCASE,
  [金额]     REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [操作员]   TEXT COLLATE NOCASE,
  [帐户名称] TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [费用收入_日期] ON [费用收入] ([日期]);
CREATE INDEX [费用收入_项目名称] ON [费用收入] ([项目名称]);

CREATE TABLE [固定资产] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [发生日期] TEXT,
  [类型]     TEXT COLLATE NOCASE,
  [金额]     REAL,
  [经办人]   TEXT COLLATE NOCASE,
  [附加说明] TEXT COLLATE NOCASE
);
CREATE INDEX [固定资产_发生日期] ON [固定资产] ([发生日期]);

CREATE TABLE [费用收入汇总] (
  [项目名称] TEXT COLLATE NOCASE,
  [总金额]   REAL,
  [项目类型] TEXT COLLATE NOCASE,
  [附加说明] TEXT COLLATE NOCASE
);

CREATE TABLE [应收应付汇总] (
  [往来单位]     TEXT COLLATE NOCASE,
  [单位类型]     TEXT COLLATE NOCASE,
  [我方应收金额] REAL,
  [我方应付金额] REAL
);

CREATE TABLE [经营情况] (
  [科目名称] TEXT COLLATE NOCASE,
  [发生金额] REAL,
  [累计金额] REAL
);

CREATE TABLE [资产负债] (
  [科目名称] TEXT COLLATE NOCASE,
  [期末金额] REAL
);

CREATE TABLE [供货商帐务] (
  [供货商名称]   TEXT COLLATE NOCASE,
  [商品进货额]   REAL,
  [商品退货额]   REAL,
  [合计金额]     REAL,
  [我方应付金额] REAL,
  [我方实付金额] REAL,
  [未付金额]     REAL
);

CREATE TABLE [客户帐务] (
  [客户名称]     TEXT COLLATE NOCASE,
  [商品销售额]   REAL,
  [商品退货额]   REAL,
  [合计金额]     REAL,
  [我方应收金额] REAL,
  [我方实收金额] REAL,
  [未收金额]     REAL
);

-- ---------------------------------------------------------------- statistics

CREATE TABLE [业务员业绩] (
  [业务员名称] TEXT COLLATE NOCASE,
  [销售金额]   REAL,
  [退货金额]   REAL,
  [合计金额]   REAL,
  [已回收金额] REAL,
  [未回收金额] REAL,
  [提成金额]   REAL
);

CREATE TABLE [营业分析按日] (
  [日期]      TEXT,
  [采购数量]  REAL,
  [采购金额]  REAL,
  [销售数量]  REAL,
  [销售金额]  REAL,
  [销售成本]  REAL,
  [销售利润]  REAL,
  [毛利率(%)] REAL
);

CREATE TABLE [营业分析按月] (
  [统计月份]  TEXT,
  [采购数量]  REAL,
  [采购金额]  REAL,
  [销售数量]  REAL,
  [销售金额]  REAL,
  [销售成本]  REAL,
  [销售利润]  REAL,
  [毛利率(%)] REAL
);

-- ---------------------------------------------------------------- relationship management

CREATE TABLE [供货商联系记录] (
  [编号]       INTEGER PRIMARY KEY AUTOINCREMENT,
  [供货商名称] TEXT COLLATE NOCASE,
  [联系时间]   TEXT,
  [联系内容]   TEXT COLLATE NOCASE,
  [经办人]     TEXT COLLATE NOCASE
);
CREATE INDEX [供货商联系记录_供货商名称] ON [供货商联系记录] ([供货商名称]);

CREATE TABLE [客户联系记录] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [客户名称] TEXT COLLATE NOCASE,
  [联系时间] TEXT,
  [联系内容] TEXT COLLATE NOCASE,
  [经办人]   TEXT COLLATE NOCASE
);
CREATE INDEX [客户联系记录_客户名称] ON [客户联系记录] ([客户名称]);

CREATE TABLE [供货商合同] (
  [编号]       INTEGER PRIMARY KEY AUTOINCREMENT,
  [签订时间]   TEXT,
  [合同名称]   TEXT COLLATE NOCASE,
  [经办人]     TEXT COLLATE NOCASE,
  [供货商名称] TEXT COLLATE NOCASE,
  [合同内容]   TEXT COLLATE NOCASE
);
CREATE INDEX [供货商合同_供货商名称] ON [供货商合同] ([供货商名称]);

CREATE TABLE [客户合同] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [签订时间] TEXT,
  [合同名称] TEXT COLLATE NOCASE,
  [经办人]   TEXT COLLATE NOCASE,
  [客户名称] TEXT COLLATE NOCASE,
  [合同内容] TEXT COLLATE NOCASE
);
CREATE INDEX [客户合同_客户名称] ON [客户合同] ([客户名称]);

CREATE TABLE [我方报价] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [客户名称] TEXT COLLATE NOCASE,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [单位]     TEXT COLLATE NOCASE,
  [规格型号] TEXT COLLATE NOCASE,
  [颜色]     TEXT COLLATE NOCASE,
  [报价日期] TEXT,
  [我方报价] REAL,
  [预设进价] REAL,
  [预设售价] REAL,
  [报价人]   TEXT COLLATE NOCASE,
  [备注]     TEXT COLLATE NOCASE
);
CREATE INDEX [我方报价_报价日期] ON [我方报价] ([报价日期]);

CREATE TABLE [供货商报价] (
  [编号]       INTEGER PRIMARY KEY AUTOINCREMENT,
  [供货商名称] TEXT COLLATE NOCASE,
  [商品编号]   TEXT COLLATE NOCASE,
  [商品名称]   TEXT COLLATE NOCASE,
  [单位]       TEXT COLLATE NOCASE,
  [规格型号]   TEXT COLLATE NOCASE,
  [颜色]       TEXT COLLATE NOCASE,
  [报价日期]   TEXT,
  [供货商报价] REAL,
  [预设进价]   REAL,
  [预设售价]   REAL,
  [备注]       TEXT COLLATE NOCASE
);
CREATE INDEX [供货商报价_报价日期] ON [供货商报价] ([报价日期]);

CREATE TABLE [员工日志] (
  [编号]     INTEGER PRIMARY KEY AUTOINCREMENT,
  [员工姓名] TEXT COLLATE NOCASE,
  [日期]     TEXT,
  [内容]     TEXT COLLATE NOCASE
);
CREATE INDEX [员工日志_员工姓名] ON [员工日志] ([员工姓名]);

CREATE TABLE [临时报价单] (
  [序号]     INTEGER,
  [商品编号] TEXT COLLATE NOCASE,
  [商品名称] TEXT COLLATE NOCASE,
  [报价]     REAL
);

-- ---------------------------------------------------------------- rows the program relies on

-- The function list: one row per right, its category the main window's tab that holds the command.
INSERT INTO [操作权限集合表] ([系统功能类别], [系统功能名称]) VALUES
  ('进货管理', '采购进货'),
  ('进货管理', '采购退货'),
  ('进货管理', '供货商往来帐务'),
  ('进货管理', '采购单据查询'),
  ('进货管理', '进货库存查询'),
  ('销售管理', '商品销售'),
  ('销售管理', 'POS销售'),
  ('销售管理', '顾客退货'),
  ('销售管理', '客户往来帐务'),
  ('销售管理', '销售单据查询'),
  ('销售管理', '销售库存查询'),
  ('生产加工', '产品配料'),
  ('生产加工', '产品加工'),
  ('生产加工', '领料退料'),
  ('生产加工', '加工报损报溢'),
  ('生产加工', '生产查询'),
  ('库存管理', '库存调拨'),
  ('库存管理', '拆分捆绑'),
  ('库存管理', '库存报损报溢'),
  ('库存管理', '库存盘点'),
  ('库存管理', '库存变动'),
  ('库存管理', '库存报警'),
  ('统计报表', '供货商统计'),
  ('统计报表', '业务员采购统计'),
  ('统计报表', '库存变动表'),
  ('统计报表', '客户销售统计'),
  ('统计报表', '业务员销售统计'),
  ('统计报表', '商品销售排行'),
  ('统计报表', '销售营业分析'),
  ('日常管理', '供应商管理'),
  ('日常管理', '业务员管理'),
  ('日常管理', '客户综合管理'),
  ('日常管理', '客户借货管理'),
  ('日常管理', '合同管理'),
  ('日常管理', '报价管理'),
  ('日常管理', '财务综合管理'),
  ('系统设置', '商品管理'),
  ('系统设置', '仓库设置'),
  ('系统设置', '供货商设置'),
  ('系统设置', '客户设置'),
  ('系统设置', '员工设置'),
  ('系统维护', '操作权限'),
  ('系统维护', '数据备份'),
  ('系统维护', '数据恢复'),
  ('系统维护', '数据压缩'),
  ('系统维护', '数据清理');

-- The single company row; the company window fills it in.
INSERT INTO [用户信息] ([用户名称], [联系电话], [电子邮箱], [公司网址], [联系地址], [图片路径], [图片宽度], [图片高度], [显示方式])
  VALUES ('', '', '', '', '', '', 0, 0, 3);

-- The built-in operator; its password hash is set when the database is made.
INSERT INTO [操作人员] ([操作人员], [操作密码]) VALUES ('超级用户', '');

INSERT INTO [仓库] ([仓库名称], [负责人], [联系电话], [仓库地址], [备注]) VALUES ('主仓库', '', '', '', '');
INSERT INTO [供货商] ([供货商名称], [联系人], [联系电话], [我方应付金额], [联系地址], [备注], [备注信息])
  VALUES ('普通供货商', '', '', 0, '', '', '');
INSERT INTO [客户] ([客户名称], [联系人], [联系电话], [我方应收金额], [联系地址], [备注], [备注信息])
  VALUES ('普通客户', '', '', 0, '', '', '');

-- The cash account with its opening row, so that its balance is the sum of its movements from the start.
INSERT INTO [帐户信息] ([现金及银行], [累计余额], [备注]) VALUES ('现金', 0, '');
INSERT INTO [现金银行明细] ([日期], [单据号], [科目名称], [单据类型], [金额], [经办人], [供货商/客户], [备注])
  VALUES (date('now', 'localtime'), '', '现金', '期初金额', 0, '', '', '');
