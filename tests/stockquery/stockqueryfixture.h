#pragma once
#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockquery/dqkccx.h"

// A few products in two warehouses, for the current-stock window and its dialogs.
//   P1 螺丝   total -3, cost 2.5,  price 4, leaf 五金/螺丝类, model M5;  主仓库 0, 二号库 -3
//   P2 螺母   total 0,  cost 1,    price 2, leaf 五金/螺丝类, model M6;  主仓库 0
//   P3 垫片   total 5,  cost 2,    price 3, parent 五金 itself, model M5, disabled; 二号库 5
//   P4 胶水%* total 2,  cost 10,   price 12, leaf 化工, model 'A;  主仓库 2
class StockQueryTest : public SchemaDbTest {
protected:
    int hardware = 0, screws = 0, chemicals = 0;

    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
        conn().exec("insert into [仓库] ([仓库名称]) values('空仓库')");
        hardware = productrows::addCategory(conn(), "五金", 0);
        screws = productrows::addCategory(conn(), "螺丝类", hardware);
        chemicals = productrows::addCategory(conn(), "化工", 0);
        addProduct("P1", "螺丝", -3, 2.5, 4, screws, "M5");
        addProduct("P2", "螺母", 0, 1, 2, screws, "M6");
        addProduct("P3", "垫片", 5, 2, 3, hardware, "M5", true);
        addProduct("P4", "胶水%*", 2, 10, 12, chemicals, "'A");
        productrows::addStock(conn(), "P1", "主仓库", 0);
        productrows::addStock(conn(), "P1", "二号库", -3);
        productrows::addStock(conn(), "P2", "主仓库", 0);
        productrows::addStock(conn(), "P3", "二号库", 5);
        productrows::addStock(conn(), "P4", "主仓库", 2);
    }
    void TearDown() override {
        QList<QWidget*> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) previews << w;
        qDeleteAll(previews);
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    void addProduct(const QString& code, const QString& name, double stock, double cost, double price, int category,
                    const QString& model, bool disabled = false) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[类别编号],[预设售价],"
                    "[最近进价],[成本价],[库存数量],[销售总数]) values(:c,:n,:d,'个',:m,:k,:p,1,:cost,:s,7)",
                    {{"c", code}, {"n", name}, {"d", disabled ? "是" : "否"}, {"m", model}, {"k", category},
                     {"p", price}, {"cost", cost}, {"s", stock}});
    }

    void grant(const QString& who, const QString& function) {
        conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                    "values(:o,'库存管理',:f,1)",
                    {{"o", who}, {"f", function}});
    }

    // The window opened by `command` and driven by `steps`; closed afterwards when still shown.
    void withWindow(const std::function<void(TdqkccxForm&)>& steps, const QString& command = "销售库存查询") {
        ui.onModal<TdqkccxForm>([steps](TdqkccxForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener(command);
    }

    static QStringList codes(const db::Dataset& ds) { return productrows::visibleCodes(ds); }

    // The value of `column` in the row of `code` as the list shows it.
    static QVariant valueOf(db::Dataset& ds, const QString& code, const QString& column) {
        const int c = ds.fieldIndex(column), k = ds.fieldIndex("商品编号");
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, k).toString() == code) return ds.value(r, c);
        return {};
    }

    double cost(const QString& code) {
        return conn().scalar("select [成本价] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }

    ScriptedUi ui;
};
