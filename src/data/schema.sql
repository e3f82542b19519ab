-- The database of the program: every table, its indexes and the rows the program relies on.
-- Run once on a new, empty, encrypted file by the database creator; the program never creates tables.
--
-- Conventions: text is TEXT COLLATE NOCASE (compared case-insensitively for ASCII letters), money and
-- quantities REAL, whole numbers INTEGER, yes/no INTEGER 0/1, dates TEXT yyyy-mm-dd. A table's own
-- [编号] is its INTEGER PRIMARY KEY; a table without one keys on SQLite's rowid. Column order matters:
-- working tables are written by position and grids over "select *" rely on it.
-- No statement here may contain a semicolon inside a literal: the script is split on semicolons.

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
CREATE INDEX [商品库存_收货仓库] ON [商品库存] ([收货仓库]);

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
CREATE INDEX [单据汇总_类型状态日期] ON [单据汇总] ([业务类型], [状态], [开单日期]);
CREATE INDEX [单据汇总_开单日期] ON [单据汇总] ([开单日期]);
CREATE INDEX [单据汇总_客户] ON [单据汇总] ([客户名称], [客户对象]);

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
CREATE INDEX [单据明细_单据号] ON [单据明细] ([单据号], [商品编号]);
CREATE INDEX [单据明细_商品编号] ON [单据明细] ([商品编号]);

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

-- @@tables-end@@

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
