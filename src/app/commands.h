#pragma once
#include <QString>

// The names of the main window's commands, used by its table of buttons, menu items and tool buttons and
// by every subsystem that registers or runs one (app/openers.h). A guarded command's name is the function
// name its right is kept under; the others are the tools' captions.
//
//   app::registerOpener(cmd::kPurchaseReceipt, [] { OpenCgjh(); });   // in purchasing/registration.cpp
//   app::runOpener(cmd::kPurchaseReceipt);                            // from any window: checks the right
namespace cmd {

// 进货管理
inline const QString kPurchaseReceipt = QStringLiteral("采购进货");
inline const QString kPurchaseReturn = QStringLiteral("采购退货");
inline const QString kSupplierAccounts = QStringLiteral("供货商往来帐务");
inline const QString kPurchaseQuery = QStringLiteral("采购单据查询");
inline const QString kPurchaseStockQuery = QStringLiteral("进货库存查询");
// 销售管理
inline const QString kSale = QStringLiteral("商品销售");
inline const QString kPosSale = QStringLiteral("POS销售");
inline const QString kCustomerReturn = QStringLiteral("顾客退货");
inline const QString kCustomerAccounts = QStringLiteral("客户往来帐务");
inline const QString kSalesQuery = QStringLiteral("销售单据查询");
inline const QString kSalesStockQuery = QStringLiteral("销售库存查询");
// 生产加工
inline const QString kRecipe = QStringLiteral("产品配料");
inline const QString kProduction = QStringLiteral("产品加工");
inline const QString kRequisition = QStringLiteral("领料退料");
inline const QString kProductionLossGain = QStringLiteral("加工报损报溢");
inline const QString kProductionQuery = QStringLiteral("生产查询");
// 库存管理
inline const QString kStockTransfer = QStringLiteral("库存调拨");
inline const QString kSplitBundle = QStringLiteral("拆分捆绑");
inline const QString kStockLossGain = QStringLiteral("库存报损报溢");
inline const QString kStocktaking = QStringLiteral("库存盘点");
inline const QString kStockMovement = QStringLiteral("库存变动");
inline const QString kStockAlarm = QStringLiteral("库存报警");
// 统计报表
inline const QString kSupplierStatistics = QStringLiteral("供货商统计");
inline const QString kBuyerStatistics = QStringLiteral("业务员采购统计");
inline const QString kStockMovementTable = QStringLiteral("库存变动表");
inline const QString kCustomerStatistics = QStringLiteral("客户销售统计");
inline const QString kSalespersonStatistics = QStringLiteral("业务员销售统计");
inline const QString kSalesRanking = QStringLiteral("商品销售排行");
inline const QString kSalesAnalysis = QStringLiteral("销售营业分析");
// 日常管理
inline const QString kSupplierManagement = QStringLiteral("供应商管理");
inline const QString kSalespersonManagement = QStringLiteral("业务员管理");
inline const QString kCustomerManagement = QStringLiteral("客户综合管理");
inline const QString kCustomerLoans = QStringLiteral("客户借货管理");
inline const QString kContracts = QStringLiteral("合同管理");
inline const QString kQuotations = QStringLiteral("报价管理");
inline const QString kFinance = QStringLiteral("财务综合管理");
// 系统设置
inline const QString kProducts = QStringLiteral("商品管理");
inline const QString kWarehouses = QStringLiteral("仓库设置");
inline const QString kSuppliers = QStringLiteral("供货商设置");
inline const QString kCustomers = QStringLiteral("客户设置");
inline const QString kEmployees = QStringLiteral("员工设置");
// 系统维护
inline const QString kRights = QStringLiteral("操作权限");
inline const QString kBackup = QStringLiteral("数据备份");
inline const QString kRestore = QStringLiteral("数据恢复");
inline const QString kCompact = QStringLiteral("数据压缩");
inline const QString kCleanup = QStringLiteral("数据清理");
// 关于系统: the main window shows these itself
inline const QString kAboutBox = QStringLiteral("版权信息");
inline const QString kIntroduction = QStringLiteral("系统介绍");
inline const QString kHelp = QStringLiteral("软件帮助");
// the toolbar's and the menu bar's own
inline const QString kCompanyInfo = QStringLiteral("公司信息");
inline const QString kChangePassword = QStringLiteral("更改密码");
inline const QString kBackground = QStringLiteral("背景图片");
inline const QString kShiftChange = QStringLiteral("换班登录");
inline const QString kInputMethod = QStringLiteral("输入法");
inline const QString kExit = QStringLiteral("退出系统");

}  // namespace cmd
