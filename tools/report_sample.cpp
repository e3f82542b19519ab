// Renders a sample trade document (boxed header, ruled lines, sums, a vertical heading) to a PDF, so the
// look of the report layer can be checked by eye: report_sample [out.pdf]
#include <QGuiApplication>
#include <QTextStream>

#include "report/numberformat.h"
#include "report/painting.h"
#include "report/report.h"

using namespace report;

namespace {

void buildTradeDocument(Report& r) {
    r.setTitle(QStringLiteral("采购进货单"));
    r.setPaper(Paper::a4().setMargins(10.5, 10, 10.5, 10));
    const double w = r.paper().contentWidthMm();   // 189 mm

    Band& title = r.title().setHeight(44);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("采购进货单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter);
    title.addLine({}, QLineF(w / 2 - 25, 9.5, w / 2 + 25, 9.5), LineStyle::Double);
    title.addLabel({}, {135, 12, 20, 5}, QStringLiteral("单    号："));
    title.addLabel(QStringLiteral("QRLabel23"), {155, 12, 34, 5});
    title.addLabel({}, {0, 18, 18, 5}, QStringLiteral("仓库名称："));
    title.addLabel(QStringLiteral("QRLabel24"), {18, 18, 45, 5});
    title.addLabel({}, {65, 18, 15, 5}, QStringLiteral("经办人："));
    title.addLabel(QStringLiteral("QRLabel25"), {80, 18, 40, 5});
    title.addLabel({}, {135, 18, 18, 5}, QStringLiteral("开单日期："));
    title.addLabel(QStringLiteral("QRLabel26"), {153, 18, 36, 5});
    // Upper party block: a tall left cell reading 购货/单位, then two ruled rows.
    title.addCell(QStringLiteral("QRLabel6"), {0, 25, 14, 6}).setFrame(LeftSide | TopSide | RightSide);
    title.addCell({}, {0, 31, 14, 6}, QStringLiteral("单位")).setFrame(LeftSide | BottomSide | RightSide);
    title.addCell({}, {14, 25, 18, 6}, QStringLiteral("单位名称"));
    title.addCell(QStringLiteral("QRLabel27"), {32, 25, 80, 6}).setAlignment(Qt::AlignLeft);
    title.addCell({}, {112, 25, 18, 6}, QStringLiteral("联系电话"));
    title.addCell(QStringLiteral("QRLabel28"), {130, 25, w - 130, 6}).setAlignment(Qt::AlignLeft);
    title.addCell({}, {14, 31, 18, 6}, QStringLiteral("联系地址"));
    title.addCell(QStringLiteral("QRLabel29"), {32, 31, 80, 6}).setAlignment(Qt::AlignLeft);
    title.addCell({}, {112, 31, 18, 6}, QStringLiteral("单据说明"));
    title.addCell(QStringLiteral("QRLabel30"), {130, 31, w - 130, 6}).setAlignment(Qt::AlignLeft);

    struct Column {
        const char* caption;
        const char* field;
        double width;
    };
    const Column columns[] = {{"商品编号", "商品编号", 22}, {"商品名称", "商品名称", 47}, {"单位", "单位", 12},
                              {"规格型号", "规格型号", 25}, {"颜色", "颜色", 14},       {"单价", "单价", 21},
                              {"数量", "数量", 20},         {"总金额", "总金额", 28}};
    Band& head = r.columnHeader().setHeight(6);
    Band& detail = r.detail().setHeight(6);
    double x = 0;
    int n = 1;
    for (const Column& c : columns) {
        head.addCell({}, {x, 0, c.width, 6}, QString::fromUtf8(c.caption)).setBold();
        Item& f = detail.addField(QStringLiteral("QRDBText%1").arg(n++), {x, 0, c.width, 6}, QString::fromUtf8(c.field))
                      .setFrame(AllSides);
        if (n > 6) f.setAlignment(Qt::AlignRight);
        if (QString::fromUtf8(c.field) == QStringLiteral("商品名称")) f.setWordWrap();
        x += c.width;
    }

    Band& sum = r.summary().setHeight(38);
    sum.addCell({}, {0, 0, 69, 6}, QStringLiteral("汇总合计"));
    sum.addCell({}, {69, 0, 12, 6}, QStringLiteral("----"));
    sum.addCell({}, {81, 0, 25, 6}, QStringLiteral("--------"));
    sum.addCell({}, {106, 0, 14, 6}, QStringLiteral("----"));
    sum.addCell({}, {120, 0, 21, 6}, QStringLiteral("----"));
    sum.addExpression(QStringLiteral("QRExpr2"), {141, 0, 20, 6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides).setAlignment(Qt::AlignRight);
    sum.addExpression(QStringLiteral("QRExpr1"), {161, 0, 28, 6}, QStringLiteral("sum([总金额])"))
        .setFormat(QStringLiteral("0.00")).setFrame(AllSides).setAlignment(Qt::AlignRight);
    sum.addCell({}, {0, 6, 14, 6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel40"), {14, 6, w - 14, 6}).setAlignment(Qt::AlignLeft);
    // Lower party block, laid out like the upper one.
    sum.addCell(QStringLiteral("QRLabel51"), {0, 12, 14, 6}).setFrame(LeftSide | TopSide | RightSide);
    sum.addCell({}, {0, 18, 14, 6}, QStringLiteral("单位")).setFrame(LeftSide | BottomSide | RightSide);
    sum.addCell({}, {14, 12, 18, 6}, QStringLiteral("单位名称"));
    sum.addCell(QStringLiteral("QRLabel41"), {32, 12, 80, 6}).setAlignment(Qt::AlignLeft);
    sum.addCell({}, {112, 12, 18, 6}, QStringLiteral("联系电话"));
    sum.addCell(QStringLiteral("QRLabel42"), {130, 12, w - 130, 6}).setAlignment(Qt::AlignLeft);
    sum.addCell({}, {14, 18, 18, 6}, QStringLiteral("联系地址"));
    sum.addCell(QStringLiteral("QRLabel43"), {32, 18, 80, 6}).setAlignment(Qt::AlignLeft);
    sum.addCell({}, {112, 18, 18, 6}, QStringLiteral("单据说明"));
    sum.addCell(QStringLiteral("QRLabel44"), {130, 18, w - 130, 6}).setAlignment(Qt::AlignLeft);
    sum.addLabel(QStringLiteral("QRLabel20"), {0, 27, 18, 5}, QStringLiteral("应付金额："));
    sum.addLabel(QStringLiteral("QRLabel31"), {18, 27, 55, 5}).setAutoSize();
    sum.addLabel(QStringLiteral("QRLabel21"), {75, 27, 18, 5}, QStringLiteral("实付金额："));
    sum.addLabel(QStringLiteral("QRLabel32"), {93, 27, 55, 5}).setAutoSize();
    sum.addLabel({}, {150, 27, 15, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel33"), {165, 27, 24, 5});
    sum.addLine({}, QLineF(0, 34, w, 34), LineStyle::Dotted);
}

// A 210 x 90 mm slip: title only, ruled blocks headed by vertical text.
void buildSlip(Report& r) {
    r.setTitle(QStringLiteral("付款单"));
    r.setPaper(Paper::custom(210, 90));
    Band& t = r.title().setHeight(70);
    t.addLabel({}, {0, 0, 190, 10}, QStringLiteral("付  款  单")).setFontSize(18).setBold().setAlignment(Qt::AlignHCenter);
    t.addLabel({}, {0, 12, 60, 5}, QStringLiteral("开票日期：2024年05月06日"));
    t.addLabel({}, {110, 12, 80, 5}, QStringLiteral("单号：GF2405060001    ")).setAlignment(Qt::AlignRight);
    const char* rows[] = {"全称", "联系电话", "联系地址"};
    for (int side = 0; side < 2; ++side) {
        const double x = side * 95;
        t.addCell({}, {x, 18, 8, 21}, QString::fromUtf8(side ? "收款人" : "付款人")).setVertical();
        for (int i = 0; i < 3; ++i) {
            t.addCell({}, {x + 8, 18 + 7.0 * i, 20, 7}, QString::fromUtf8(rows[i]));
            t.addCell({}, {x + 28, 18 + 7.0 * i, 67, 7}, side ? QStringLiteral("普通供货商") : QStringLiteral("示例贸易有限公司"))
                .setAlignment(Qt::AlignLeft);
        }
    }
    t.addCell({}, {0, 39, 8, 12}, QStringLiteral("金额")).setVertical();
    t.addCell({}, {8, 39, 20, 12}, QStringLiteral("人民币\n(大写)"));
    t.addCell({}, {28, 39, 102, 12}, QStringLiteral("叁佰元整")).setAlignment(Qt::AlignLeft);
    t.addCell({}, {130, 39, 20, 12}, QStringLiteral("付款金额"));
    t.addCell({}, {150, 39, 40, 12}, formatNumber(300, QStringLiteral("0.00")));
    t.addCell({}, {0, 51, 95, 7}, QStringLiteral("付款方式：现金")).setAlignment(Qt::AlignLeft);
    t.addCell({}, {95, 51, 95, 7}, QStringLiteral("附加说明：")).setAlignment(Qt::AlignLeft);
    t.addLabel({}, {0, 60, 60, 5}, QStringLiteral("经办人：王经理"));
    t.addLabel({}, {130, 60, 60, 5}, QStringLiteral("操作员：超级用户"));
}

}  // namespace

int main(int argc, char** argv) {
    // Only a file is written: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("report_sample.pdf");

    Report r;
    buildTradeDocument(r);
    const std::pair<const char*, const char*> labels[] = {
        {"QRLabel23", "JH2401050001"}, {"QRLabel24", "主仓库"}, {"QRLabel25", "王经理"},
        {"QRLabel26", "2024-01-05"},   {"QRLabel6", "购货"},    {"QRLabel27", "示例贸易有限公司"},
        {"QRLabel28", "0571-88886666"}, {"QRLabel29", "杭州市西湖区文三路100号"}, {"QRLabel51", "销货"},
        {"QRLabel41", "普通供货商"},   {"QRLabel44", "此单欠款金额：50.0000元"}, {"QRLabel40", "月底前付清"},
        {"QRLabel31", "叁佰伍拾元零伍角"}, {"QRLabel32", "叁佰元整"}, {"QRLabel33", "超级用户"}};
    for (const auto& [name, text] : labels) r.label(QString::fromUtf8(name)).setText(QString::fromUtf8(text));

    auto rows = std::make_shared<MemoryRows>(QStringList{QStringLiteral("商品编号"), QStringLiteral("商品名称"),
                                                         QStringLiteral("单位"), QStringLiteral("规格型号"),
                                                         QStringLiteral("颜色"), QStringLiteral("单价"),
                                                         QStringLiteral("数量"), QStringLiteral("总金额")});
    rows->addRow({QStringLiteral("1001"), QStringLiteral("不锈钢螺丝"), QStringLiteral("盒"), QStringLiteral("M6x20"),
                  QStringLiteral("银色"), 12.5, 10.0, 125.0});
    rows->addRow({QStringLiteral("1002"), QStringLiteral("六角螺母（加厚型，带防松垫圈，工业用）"), QStringLiteral("袋"),
                  QStringLiteral("M6"), QStringLiteral("黑色"), 4.25, 20.0, 85.0});
    rows->addRow({QStringLiteral("2001"), QStringLiteral("平垫片"), QStringLiteral("包"), QStringLiteral("Φ6"),
                  QStringLiteral(""), 1.75, 80.0, 140.5});
    r.setRows(rows);

    writePdf(*r.render(), out);
    Report slip;
    buildSlip(slip);
    QString slipOut = out;
    slipOut.insert(slipOut.endsWith(QStringLiteral(".pdf")) ? slipOut.size() - 4 : slipOut.size(), QStringLiteral("-slip"));
    writePdf(*slip.render(), slipOut);
    QTextStream(stdout) << "written " << out << " and " << slipOut << "\n";
    return 0;
}
