/*
 * Drives the relationship windows through their commands over made-up rows and saves how they look
 * as PNG files, plus one PDF, in the folder named by an environment variable. Each test seeds its
 * rows, queues a handler for the modal window and only then runs the command, since the window
 * opens inside that call and its handler must already be waiting. The handler fills the fields,
 * grabs the window and ends through the window's own method. Nothing compares the pictures; they
 * are there to be looked at.
 */
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "accounts/accountsrows.h"
#include "app/commands.h"
#include "master/xzyg.h"
#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "relations/bjgl.h"
#include "relations/bjreport.h"
#include "report/painting.h"
#include "ui/dateedit.h"
#include "relations/bjspxx.h"
#include "relations/htgl.h"
#include "relations/partymanagement.h"
#include "relations/quotationentry.h"
#include "relations/ywygl.h"
#include "relationsfixture.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"

#include <QComboBox>

namespace {

// The customer window's contract tab and the contract window, saved as pictures to look at.
TEST_F(RelationsTest, PicturesOfTheContractTabAndTheContractWindow) {
    // Read before any row is added, so a run without the variable skips at once. The folder must
    // already exist: filePath only joins names, and saving a pixmap creates no directory.
    const QString folder = qEnvironmentVariable("KORVEXS_RELATIONS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_RELATIONS_PICTURES to a folder to save the pictures";
    partytest::addCustomer(conn(), "华东商贸有限公司", "刘女士", "021-6688", 1280.5, "上海市浦东新区");
    partytest::addSupplier(conn(), "北方钢材厂", "王经理", "010-1234", 300, "北京市");
    addCustomerContract("2024-03-05", "年度供货框架协议", "张三", "华东商贸有限公司", "一、供货范围……\n二、结算方式：月结");
    addCustomerContract("2024-06-18", "季度促销合同", "李四", "华东商贸有限公司", "促销期间九折");
    addCustomerContract(today(), "新品代理合同", "王五", "华东商贸有限公司", "代理期一年");
    addSupplierContract("2024-04-01", "钢材采购合同", "张三", "北方钢材厂", "每月十吨");
    addSupplierContract(today(), "运输协议", "李四", "北方钢材厂");
    ui.onModal<PartyManagementWindow>([&](PartyManagementWindow& w) {
        w.Edit1->setText("华东商贸有限公司");
        // Tab indexes count from 0, so this is the third page.
        w.PageControl1->setCurrentIndex(2);
        w.grab().save(QDir(folder).filePath("khgl_contracts.png"));
        w.BitBtn4Click();
    });
    app::runCommand(cmd::kCustomerManagement);
    ui.onModal<ThtglForm>([&](ThtglForm& w) {
        w.grab().save(QDir(folder).filePath("htgl.png"));
        w.SpeedButton5Click();
    });
    app::runCommand(cmd::kContracts);
}

// The salesperson window with a salesperson's documents, one document's lines shown.
TEST_F(RelationsTest, PictureOfTheSalespersonWindow) {
    const QString folder = qEnvironmentVariable("KORVEXS_RELATIONS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_RELATIONS_PICTURES to a folder to save the pictures";
    using K = TradeKind;
    // In each document the first amount is the sum of the next two: here 5000 = 4000 + 1000, and
    // for the payment below 0 = 1000 - 1000.
    accountsrows::addDoc(conn(), {"CJ2403050001", "2024-03-05", "北方钢材厂", K::PurchaseReceipt, 5000, 4000, 1000, 0});
    accountsrows::addDoc(conn(), {"GF2403070001", "2024-03-07", "北方钢材厂", K::SupplierPayment, 0, 1000, -1000, 0, "现金"});
    accountsrows::addDoc(conn(), {"XS2403050001", "2024-03-05", "华东商贸有限公司", K::Sale, 3200, 2000, 1200, 0});
    accountsrows::addDoc(conn(), {"XT2403060001", "2024-03-06", "华东商贸有限公司", K::CustomerReturn, -300, -300, 0, 0});
    // The two lines add up to the sale's amount: 20 × 100 + 10 × 120 = 3200. Change them together
    // with the document above.
    accountsrows::addLine(conn(), "XS2403050001", "P0001", 20, 100);
    accountsrows::addLine(conn(), "XS2403050001", "P0002", 10, 120);
    ui.onModal<TywyglForm>([&](TywyglForm& w) {
        SalespersonChoice c;
        c.name = "张三";
        c.post = "销售主管";
        c.phone = "13800000000";
        c.address = "上海市静安区";
        // Hands over the choice under the window's caller key, as the picker would, so no picker
        // has to be scripted.
        SalespersonPickerTargets().deliver(kSalespersonPickerCaller, c);
        // The sale is the only document given lines above, so the grab needs it as the current
        // row.
        w.DBGrid1->dataset()->locate("单据号", "XS2403050001");
        w.DocumentChanged();
        w.grab().save(QDir(folder).filePath("ywygl.png"));
        w.BitBtn4Click();
    });
    app::runCommand(cmd::kSalespersonManagement);
}

// The customer-quotation entry window with three priced lines, and the management window after the save.
TEST_F(RelationsTest, PicturesOfAQuotationEntryWindowWithLines) {
    const QString folder = qEnvironmentVariable("KORVEXS_RELATIONS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_RELATIONS_PICTURES to a folder to save the pictures";
    const int tools = productrows::addCategory(conn(), "五金", 0);
    productrows::addCategory(conn(), "紧固件", tools);
    const std::tuple<const char*, const char*, const char*, double, double> products[] = {
        {"P0001", "六角螺栓", "M6×20", 0.35, 0.6}, {"P0002", "不锈钢螺母", "M8", 0.2, 0.45},
        {"P0003", "平垫片", "Φ10", 0.05, 0.12},    {"P0004", "膨胀螺丝", "M10×80", 0.9, 1.6}};
    for (const auto& [code, name, model, purchase, sale] : products) {
        productrows::addProduct(conn(), code, name, tools);
        // addProduct gets only code, name and category, so the remaining columns are filled in
        // here by product code.
        conn().exec("update [商品信息] set [规格型号]=:m,[颜色]='银',[预设进价]=:p,[预设售价]=:s where [商品编号]=:c",
                    {{"m", model}, {"p", purchase}, {"s", sale}, {"c", code}});
    }
    auto price = [&](QuotationEntryWindow& e, const char* code, double value) {
        // The product to add is the current row of this shared dataset, so it must be located
        // before BitBtn1Click, and the price dialog's handler queued before it too.
        korvexsDMForm().ADODS_bjspqd.locate("商品编号", code);
        ui.onModal<TbjspxxForm>([value](TbjspxxForm& d) {
            d.CurrencyEdit1->setValue(value);
            d.BitBtn1Click();
        });
        e.BitBtn1Click();
    };
    ui.onModal<TbjglForm>([&](TbjglForm& w) {
        ui.onModal<QuotationEntryWindow>([&](QuotationEntryWindow& e) {
            price(e, "P0001", 0.58);
            price(e, "P0002", 0.42);
            price(e, "P0004", 1.55);
            e.Edit2->setText("华东商贸有限公司");
            // 李四 comes from the employees the fixture adds. If findText missed, it would give -1,
            // no quoter would be chosen and the save would be refused.
            e.ComboBox1->setCurrentIndex(e.ComboBox1->findText("李四"));
            e.Edit3->setText("含税价，有效期一个月");
            // Typed after the lines are priced, because it narrows the product lists: 平垫片 drops
            // out and the other three products stay.
            e.Edit1->setText("螺");
            e.grab().save(QDir(folder).filePath("tjbjsp.png"));
            e.BitBtn4Click();
        });
        w.AddQuotation(QuotationSide::Customer());
        // AddQuotation returns once the entry window has closed, so this picture already lists the
        // saved rows.
        w.grab().save(QDir(folder).filePath("bjgl.png"));
        report::writePdf(*RenderQuotationList(QuotationSide::Customer(), w.Edit1->text(), w.Tabs[0].from->dateText(),
                                              w.Tabs[0].to->dateText()),
                         QDir(folder).filePath("wfbjreport.pdf"));
        w.Exit();
    });
    app::runCommand(cmd::kQuotations);
}

}  // namespace
