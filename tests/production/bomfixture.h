#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/commands.h"
#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "production/cppl.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

// Products of every kind, warehouses and stored bills the bill-of-materials tests build on:
//   F1 桌子 (成品), bill: R2 螺钉 2 from 主仓库, R1 木板 0.5 from 二号库 (stored in that order);
//   F2 椅子 (成品), no bill;
//   S1 桌腿 (半成品), bill: R1 木板 1 from 主仓库;
//   R1 木板, R2 螺钉 (原材料).
// Units 个 and 块; warehouses 主仓库 and 二号库; category 木料 (a leaf) holding R1.
class BomTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        for (const char* u : {"个", "块"}) conn().exec("insert into [单位] ([单位]) values(:v)", {{"v", u}});
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
        wood = int(insert("insert into [商品类型] ([商品类型],[父结点]) values('木料',0)"));
        addProduct("F1", "桌子", "成品", "张", "大号", "实木");
        addProduct("F2", "椅子", "成品");
        addProduct("S1", "桌腿", "半成品");
        addProduct("R1", "木板", "原材料", "块", "2米", "", wood);
        addProduct("R2", "螺钉", "原材料", "个", "M6");
        addLine("F1", "R2", "螺钉", "原材料", 2, "主仓库");
        addLine("F1", "R1", "木板", "原材料", 0.5, "二号库");
        addLine("S1", "R1", "木板", "原材料", 1, "主仓库");
    }

    qint64 insert(const QString& sql) {
        conn().exec(sql);
        return conn().lastInsertId();
    }

    void addProduct(const QString& code, const QString& name, const QString& kind, const QString& unit = "个",
                    const QString& model = {}, const QString& remark = {}, int category = 0) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[备注],[商品类型],[类别编号],"
                    "[生产厂商],[颜色],[库存数量],[成本价]) values(:c,:n,'否',:u,:m,:r,:k,:g,'木器厂','原色',0,0)",
                    {{"c", code}, {"n", name}, {"u", unit}, {"m", model}, {"r", remark}, {"k", kind}, {"g", category}});
    }

    void addLine(const QString& product, const QString& material, const QString& name, const QString& kind,
                 double quantity, const QString& warehouse) {
        conn().exec("insert into [产品配料] values(:p,:m,:n,:k,:q,:w)",
                    {{"p", product}, {"m", material}, {"n", name}, {"k", kind}, {"q", quantity}, {"w", warehouse}});
    }

    // A product's stored bill as "material×quantity@warehouse", in table order.
    QStringList bill(const QString& product) {
        db::Dataset ds(&conn(), "select * from [产品配料] where [产品编号]=:p order by rowid");
        ds.param("p", product).open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldText("配料编号") + "×" + QString::number(ds.field("数量").toDouble()) + "@" +
                       ds.fieldText("仓库");
        return out;
    }

    // One column of a dataset as it shows now, filter included.
    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList out;
        const int c = ds.fieldIndex(name);
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, c).toString();
        return out;
    }

    int count(const QString& sql) { return conn().scalar(sql).toInt(); }

    static void press(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &up);
    }

    // The bill-of-materials window opened by its command, `steps` run while it is shown.
    void withWindow(const std::function<void(TcpplForm&)>& steps) {
        ui.onModal<TcpplForm>([steps](TcpplForm& w) { steps(w); });
        app::runOpener(cmd::kRecipe);
    }

    int wood = 0;
    ScriptedUi ui;
};
