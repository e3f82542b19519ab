#pragma once
#include "production/scd.h"
#include "bomfixture.h"

// The production order tests add to the bill-of-materials fixture:
//   P1 书架 (成品), bill: A 2 from 主仓库, B 0.5 from 二号库 (the worked example);
//   A 板材 成本价 1.5, B 胶水 成本价 3.25 (原材料), stock rows set per test.
class ScdTest : public BomTest {
protected:
    void SetUp() override {
        BomTest::SetUp();
        addProduct("P1", "书架", "成品");
        addProduct("A", "板材", "原材料");
        addProduct("B", "胶水", "原材料");
        setCost("A", 1.5);
        setCost("B", 3.25);
        addLine("P1", "A", "板材", "原材料", 2, "主仓库");
        addLine("P1", "B", "胶水", "原材料", 0.5, "二号库");
    }

    void setCost(const QString& code, double cost) {
        conn().exec("update [商品信息] set [成本价]=:k where [商品编号]=:c", {{"k", cost}, {"c", code}});
    }
    // A stock row and the product's total moved with it.
    void setStock(const QString& code, const QString& warehouse, double quantity) {
        conn().exec("delete from [商品库存] where [商品编号]=:c and [收货仓库]=:w", {{"c", code}, {"w", warehouse}});
        conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:c,:w,0,:q,0)",
                    {{"c", code}, {"w", warehouse}, {"q", quantity}});
        conn().exec("update [商品信息] set [库存数量]=(select sum([数量]) from [商品库存] where [商品编号]=:c) "
                    "where [商品编号]=:c",
                    {{"c", code}});
    }
    // The stock row's 数量, or "none".
    QString stock(const QString& code, const QString& warehouse) {
        const auto r = conn().readRow("select [数量],[单价] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                                      {{"c", code}, {"w", warehouse}});
        if (!r) return "none";
        return QString::number((*r)[0].toDouble()) + "@" + QString::number((*r)[1].toDouble());
    }
    double total(const QString& code) {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }
    static ProductionLine line(const QString& product, double quantity, double unitCost = 4.625) {
        ProductionLine l;
        l.product = product;
        l.name = product + "名";
        l.unit = "个";
        l.model = "规";
        l.colour = "色";
        l.quantity = quantity;
        l.unitCost = unitCost;
        l.totalCost = ProductionLineFigures(quantity, unitCost).total;
        return l;
    }
    static ProductionHeader header(bool audited, const QString& date = "2026-03-01") {
        return {date, "主仓库", "张三", "超级用户", " 备注 ", audited};
    }
};
