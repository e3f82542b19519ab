/*
 * Supplies the select texts of the relationship windows and ties each to a dataset on one
 * connection. Texts shared in shape stand as constants, short ones sit in the constructor. Values
 * never go into the text: the opener has to set the named parameters (khmc, ghs, djh, jbr, ygxm,
 * time1, time2) that a select names before its rows can be read.
 */
#include "data/ds_relations.h"

namespace {

// 单据汇总 keeps both sides' party names in 客户名称, so 客户对象=1 is what keeps out a customer who bears the
// supplier's name.
const QString kSupplierDocuments = QStringLiteral(
    "select [单据号],[仓库名称],[应付金额],[实付金额],[经办人],[单据类型] from [单据汇总] "
    "where [客户名称]=:khmc and [客户对象]=1 and [状态]='已审核' order by [单据号]");
const QString kCustomerDocuments = QStringLiteral(
    "select [单据号],[仓库名称],[应付金额] as [应收金额],[实付金额] as [实收金额],[经办人],[单据类型] from [单据汇总] "
    "where [客户名称]=:khmc and [客户对象]=2 and [状态]='已审核' order by [单据号]");
// 折扣率 is a factor, not a percentage: 单价 100 at 0.9 shows as 90.
const QString kDocumentLines = QStringLiteral(
    "select [商品编号],[商品名称],[单位],([单价]*[折扣率]) as [单价],[数量],[总金额] from [单据明细] "
    "where [单据号]=:djh order by [商品编号]");
// Contracts of one day keep a fixed order: the later insert first.
const QString kSupplierContracts = QStringLiteral(
    "select [编号],[签订时间],[合同名称],[经办人] from [供货商合同] where [供货商名称]=:ghs "
    "order by [签订时间] DESC,[编号] DESC");
const QString kCustomerContracts = QStringLiteral(
    "select [编号],[签订时间],[合同名称],[经办人] from [客户合同] where [客户名称]=:khmc "
    "order by [签订时间] DESC,[编号] DESC");
const QString kAllSupplierContracts = QStringLiteral(
    "select [编号],[供货商名称],[签订时间],[合同名称],[经办人] from [供货商合同] order by [签订时间] DESC,[编号] DESC");
const QString kAllCustomerContracts = QStringLiteral(
    "select [编号],[客户名称],[签订时间],[合同名称],[经办人] from [客户合同] order by [签订时间] DESC,[编号] DESC");

// There is no 客户对象 test, so both sides come in one list under a joint heading. 单据类型 is filled from
// 业务类型 here, whereas the party lists read the column 单据类型 itself.
const QString kHandlerDocuments = QStringLiteral(
    "select [单据号],[客户名称] as [供货商/客户],[仓库名称],[应付金额],[实付金额],[业务类型] as [单据类型] from [单据汇总] "
    "where [经办人]=:jbr and [状态]='已审核' order by [单据号]");

const QString kOwnQuotations = QStringLiteral(
    "select * from [我方报价] where [报价日期]>=:time1 and [报价日期]<=:time2 order by [客户名称],[商品编号]");
const QString kSupplierQuotations = QStringLiteral(
    "select * from [供货商报价] where [报价日期]>=:time1 and [报价日期]<=:time2 order by [供货商名称],[商品编号]");
const QString kQuotedProducts = QStringLiteral(
    "select [商品编号],[商品名称],[预设进价],[预设售价],[单位],[规格型号],[颜色] from [商品信息] order by [商品编号]");
const QString kQuotedProductsByCategory = QStringLiteral(
    "select [商品编号],[商品名称],[预设进价],[预设售价],[单位],[规格型号],[颜色],[类别编号] from [商品信息] "
    "order by [商品编号]");

}  // namespace

// Every dataset is given the address of c, so the connection has to outlive this struct.
RelationsDatasets::RelationsDatasets(db::Connection& c)
    : ADOQ_ghqk(&c, kSupplierDocuments),
      ADOQ_xsqk(&c, kCustomerDocuments),
      ADOQ_cgxsmx(&c, kDocumentLines),
      ADOQ_ghslxjl(&c, QStringLiteral("select [编号],[联系时间],[联系内容],[经办人] from [供货商联系记录] where [供货商名称]=:ghs")),
      ADOQ_khlxjl(&c, QStringLiteral("select [编号],[联系时间],[联系内容],[经办人] from [客户联系记录] where [客户名称]=:khmc")),
      ADOQ_ghsht(&c, kSupplierContracts),
      ADOQ_khht(&c, kCustomerContracts),
      ADODS_ghshthz(&c, kAllSupplierContracts),
      ADODS_khhthz(&c, kAllCustomerContracts),
      ADOQ_cgxsqk(&c, kHandlerDocuments),
      ADOQ_ygrz(&c, QStringLiteral("select [编号],[日期],[内容] from [员工日志] where [员工姓名]=:ygxm")),
      ADOQ_wfbj(&c, kOwnQuotations),
      ADOQ_ghsbj(&c, kSupplierQuotations),
      ADODS_bjspqd(&c, kQuotedProducts),
      ADODS_bjsplb(&c, kQuotedProductsByCategory),
      ADODS_tmpbjd(&c, QStringLiteral("select * from [临时报价单]")) {}
