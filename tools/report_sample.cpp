// Renders the printed trade document (boxed header, ruled lines, sums) filled with sample rows, and a slip
// with vertical headings, to PDFs, so the look of the report layer can be checked by eye:
// report_sample [out.pdf]
#include <QApplication>
#include <QTextStream>

#include "purchasing/cgjhreport.h"

#include "report/numberformat.h"
#include "report/painting.h"
#include "report/report.h"

using namespace report;

namespace {

// A 210 x 90 mm slip: title only, ruled blocks headed by vertical text.
void buildSlip(Report& r) {
    r.setTitle(QStringLiteral("付款单"));
    r.setPaper(Paper::custom(210, 90));
    // Everything sits in the title band, so the slip needs no data rows. The lowest labels end at
    // 60 + 5 = 65, inside the height of 70.
    Band& t = r.title().setHeight(70);
    t.addLabel({}, {0, 0, 190, 10}, QStringLiteral("付  款  单")).setFontSize(18).setBold().setAlignment(Qt::AlignHCenter);
    t.addLabel({}, {0, 12, 60, 5}, QStringLiteral("开票日期：2024年05月06日"));
    t.addLabel({}, {110, 12, 80, 5}, QStringLiteral("单号：GF2405060001    ")).setAlignment(Qt::AlignRight);
    const char* rows[] = {"全称", "联系电话", "联系地址"};
    // Side 0 is the payer at x = 0, side 1 the payee at x = 95. Each half is 8 + 20 + 67 = 95
    // wide, so the halves meet and end at 190.
    for (int side = 0; side < 2; ++side) {
        const double x = side * 95;
        // The height of 21 spans the three rows of 7 beside it; change them together.
        t.addCell({}, {x, 18, 8, 21}, QString::fromUtf8(side ? "收款人" : "付款人")).setVertical();
        // Row tops fall at 18, 25 and 32, and the last row ends at 39, where the amount line
        // begins.
        for (int i = 0; i < 3; ++i) {
            t.addCell({}, {x + 8, 18 + 7.0 * i, 20, 7}, QString::fromUtf8(rows[i]));
            t.addCell({}, {x + 28, 18 + 7.0 * i, 67, 7}, side ? QStringLiteral("普通供货商") : QStringLiteral("示例贸易有限公司"))
                .setAlignment(Qt::AlignLeft);
        }
    }
    // The widths 8 + 20 + 102 + 20 + 40 again make 190, and 39 + 12 = 51 is the top of the next
    // line.
    t.addCell({}, {0, 39, 8, 12}, QStringLiteral("金额")).setVertical();
    t.addCell({}, {8, 39, 20, 12}, QStringLiteral("人民币\n(大写)"));
    t.addCell({}, {28, 39, 102, 12}, QStringLiteral("叁佰元整")).setAlignment(Qt::AlignLeft);
    t.addCell({}, {130, 39, 20, 12}, QStringLiteral("付款金额"));
    // The amount in words to the left is separate fixed text, also three hundred; nothing derives
    // one from the other.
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
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // earlier. A value already in the environment is kept.
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("report_sample.pdf");

    // The purchase receipt's own layout, so the sample shows what operators print.
    TcgjhreportForm form;
    // A reference into the form, so form must outlive each use of r.
    Report& r = form.QuickRep1;
    // Keys are label names in the form's layout. QRLabel31 spells out 350.5, which is the sum of
    // the row totals below: 125 + 85 + 140.5.
    const std::pair<const char*, const char*> labels[] = {
        {"QRLabel23", "JH2401050001"}, {"QRLabel24", "主仓库"}, {"QRLabel25", "王经理"},
        {"QRLabel26", "2024-01-05"},   {"QRLabel6", "购货"},    {"QRLabel27", "示例贸易有限公司"},
        {"QRLabel28", "0571-88886666"}, {"QRLabel29", "杭州市西湖区文三路100号"}, {"QRLabel51", "销货"},
        {"QRLabel41", "普通供货商"},   {"QRLabel44", "此单欠款金额：50.0000元"}, {"QRLabel40", "月底前付清"},
        {"QRLabel31", "叁佰伍拾元零伍角"}, {"QRLabel32", "叁佰元整"}, {"QRLabel33", "超级用户"}};
    for (const auto& [name, text] : labels) r.label(QString::fromUtf8(name)).setText(QString::fromUtf8(text));

    // These names fix the column order; each addRow below passes its eight values in the same
    // order.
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

    // The rows and label texts must be in place before render() is called. The temporary it
    // returns lives until the end of this statement, long enough for writePdf.
    writePdf(*r.render(), out);
    Report slip;
    buildSlip(slip);
    QString slipOut = out;
    // The suffix goes before a lower-case .pdf ending: out.pdf has 7 characters, so it is inserted
    // at 3, giving out-slip.pdf. Any other name gets it at the end, so out becomes out-slip.
    slipOut.insert(slipOut.endsWith(QStringLiteral(".pdf")) ? slipOut.size() - 4 : slipOut.size(), QStringLiteral("-slip"));
    writePdf(*slip.render(), slipOut);
    QTextStream(stdout) << "written " << out << " and " << slipOut << "\n";
    return 0;
}
