#include <gtest/gtest.h>

#include "harness/schemadb.h"
#include "stockdocs/bsbyreport.h"
#include "stockrows.h"

using namespace stockrows;

namespace {

class WriteOffSlipTest : public SchemaDbTest {};

// The slip in the layout's millimetres: A4 portrait with 10 mm margins, the title band's captions at their
// places, a ruled row per line and the summary with the total quantity.
TEST_F(WriteOffSlipTest, TheSlipPlacesItsPartsInMillimetres) {
    appendLine(conn(), WorkingTable::LossGainLines, {"P1", "螺丝", "个", "M6", "黑", 0, 3, 0, "破损"});
    appendLine(conn(), WorkingTable::LossGainLines, {"P2", "螺母", "个", "M6", "", 0, 1.5, 0, ""});
    auto& lines = korvexsDMForm().ADODS_tmpbsd;
    lines.open();
    WriteOffPrintout p{StockKind::Loss, "BS2405010001", "主仓库", "张三", "2024-05-01", "李四", "月末"};
    const auto doc = RenderWriteOff(p, lines);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_NEAR(page.sizeMm.width(), 210, 0.5);
    EXPECT_NEAR(page.sizeMm.height(), 297, 0.5);

    auto at = [&](const QString& item) -> QPointF {
        for (const auto& t : page.texts)
            if (t.item == item) return t.rectMm.topLeft();
        ADD_FAILURE() << "no " << item.toStdString();
        return {};
    };
    struct Place {
        const char* item;
        double x, y;   // from the sheet's corner: margin + the layout's place
    };
    const Place places[] = {
        {"QRLabel3", 12.1, 22.7}, {"QRLabel8", 29.1, 22.7}, {"QRLabel11", 101.0, 22.7}, {"QRLabel10", 168.8, 22.7},
    };
    for (const Place& pl : places) {
        SCOPED_TRACE(pl.item);
        const QPointF pos = at(QString::fromUtf8(pl.item));
        EXPECT_NEAR(pos.x(), pl.x, 0.05);
        EXPECT_NEAR(pos.y(), pl.y, 0.05);
    }
    // the column header band follows the 18.5 mm title band, each line 6.6 mm lower
    const auto codes = [&] {
        std::vector<QPointF> v;
        for (const auto& t : page.texts)
            if (t.item == "QRDBText1") v.push_back(t.rectMm.topLeft());
        return v;
    }();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_NEAR(codes[0].y(), 10 + 18.5 + 6.6, 0.05);
    EXPECT_NEAR(codes[1].y() - codes[0].y(), 6.6, 0.05);
    // ruled cells inset their text alike: the columns keep the layout's distances
    EXPECT_NEAR(at("QRDBText7").x() - codes[0].x(), 127.0, 0.05);
    EXPECT_NEAR(at("QRDBText6").x() - codes[0].x(), 145.5, 0.05);
    EXPECT_NEAR(at("QRDBText2").x() - codes[0].x(), 21.2, 0.05);

    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"商品报损单"});
    EXPECT_EQ(page.textsOf("QRLabel3"), QStringList{"报损仓库："});
    EXPECT_EQ(page.textsOf("QRDBText4"), (QStringList{"M6", "M6"}));
    EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"4.5"});
    for (const char* caption : {"汇总合计", "备    注", "经办人：", "操作员：", "日期：", "单号："})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(page.textsOf("QRLabel33"), QStringList{"月末"});
    EXPECT_NEAR(at("QRLabel32").x() - at("QRLabel9").x(), 111.4 - 16.1, 0.05);
    EXPECT_EQ(doc->title, "商品报损单");
}

}  // namespace
