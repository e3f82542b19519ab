/*
 * Lays out and fills the A4 slip of a split or bundle, whether its values come from the caller or
 * are read back by number. The constructor builds the bands once; for each slip FillLabels writes
 * the header values, BindLines points the detail fields at a line dataset, and render produces the
 * document. The stored route first reads the header and opens the lines, then joins the same path.
 * The form is fetched through forms::get and keeps its last values, so both filling steps come
 * before each render.
 */
#include "stockdocs/cfkbreport.h"

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "ui/forms.h"

using namespace report;

namespace {

// The layout's pixels are 96 to the inch.
constexpr double px(double pixels) { return pixels * 25.4 / 96; }

struct Column {
    const char* field;
    const char* caption;
    double widthPx;
};

// The order fixes the numbering: entry i feeds QRDBText(i+1) and QRLabel(25+i). The widths add up
// to 710 px, the full table width in the constructor. That is 710 * 25.4 / 96, about 187.9 mm,
// which fits the 190 mm left by A4's 210 mm less two margins of 10.
const Column kColumns[] = {
    {"商品编号", "商品编号", 80}, {"商品名称", "商品名称", 150}, {"单位", "单位", 80}, {"规格型号", "规格型号", 100},
    {"颜色", "颜色", 80},         {"单价", "成本价", 70},        {"数量", "数量", 70}, {"总金额", "总金额", 80},
};

// The sum of the widths before the column: leftOf(2) is 80 + 150 = 230 px.
double leftOf(int column) {
    double x = 0;
    for (int i = 0; i < column; ++i) x += kColumns[i].widthPx;
    return x;
}

// cell(0, 0, 2) spans the first two columns and is 230 px wide. column + span must not exceed 8,
// the end of kColumns.
QRectF cell(int column, double topPx, int span = 1) {
    double w = 0;
    for (int i = column; i < column + span; ++i) w += kColumns[i].widthPx;
    return {px(leftOf(column)), px(topPx), px(w), px(25)};
}

// Columns 5 to 7, the cost, quantity and total, are aligned to the right.
bool numeric(int column) { return column >= 5; }

}  // namespace

TcfkbreportForm::TcfkbreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("拆分捆绑单"));
    QuickRep1.setTitle(QStringLiteral("商品拆分单"));
    QuickRep1.setPaper(Paper::a4().setMargins(10, 10, 10, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = px(710);

    Band& title = QuickRep1.title().setHeight(px(80));
    title.addLabel(QStringLiteral("QRLabel1"), {0, px(4), w, px(36)}, QStringLiteral("商品拆分单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel5"), {px(520), px(30), px(45), px(18)}, QStringLiteral("单号："));
    // Labels added without text are filled later by FillLabels, which finds them by name; a
    // renamed label needs its number changed there too.
    title.addLabel(QStringLiteral("QRLabel24"), {px(565), px(30), px(145), px(18)});
    title.addLabel(QStringLiteral("QRLabel2"), {px(4), px(54), px(70), px(18)}, QStringLiteral("仓库名称："));
    title.addLabel(QStringLiteral("QRLabel21"), {px(74), px(54), px(170), px(18)});
    title.addLabel(QStringLiteral("QRLabel3"), {px(250), px(54), px(60), px(18)}, QStringLiteral("经办人："));
    title.addLabel(QStringLiteral("QRLabel22"), {px(310), px(54), px(150), px(18)});
    title.addLabel(QStringLiteral("QRLabel4"), {px(490), px(54), px(75), px(18)}, QStringLiteral("开单日期："));
    title.addLabel(QStringLiteral("QRLabel23"), {px(565), px(54), px(145), px(18)});

    Band& head = QuickRep1.columnHeader().setHeight(px(25));
    Band& detail = QuickRep1.detail().setHeight(px(25));
    // Heading and detail take the same cell(i, 0), so each caption stands exactly over its field.
    for (int i = 0; i < 8; ++i) {
        const Column& c = kColumns[i];
        head.addCell({}, cell(i, 0), QString::fromUtf8(c.caption));
        detail.addField(QStringLiteral("QRDBText%1").arg(i + 1), cell(i, 0), QString::fromUtf8(c.field))
            .setFrame(AllSides)
            .setAlignment((numeric(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }

    // Four rows of 25 px start at 0, 25, 50 and 75, and the operator line runs from 108 to 126,
    // inside the 132.
    Band& sum = QuickRep1.summary().setHeight(px(132));
    sum.addCell({}, cell(0, 0, 2), QStringLiteral("汇总合计"));
    const char* dashes[] = {"----", "--------", "----", "------"};
    // The dashes fill columns 2 to 5, between the caption over columns 0 and 1 and the two sums
    // under 数量 and 总金额.
    for (int i = 2; i < 6; ++i) sum.addCell({}, cell(i, 0), QString::fromUtf8(dashes[i - 2]));
    // The sums name their fields directly, so a bound line dataset must have 数量 and 总金额.
    sum.addExpression(QStringLiteral("QRExpr1"), cell(6, 0), QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addExpression(QStringLiteral("QRExpr2"), cell(7, 0), QStringLiteral("sum([总金额])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addCell(QStringLiteral("QRLabel19"), {0, px(25), w, px(25)}, QStringLiteral("被拆分的商品："))
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header product's row, QRLabel25 to QRLabel32, under the same columns as the lines. The
    // remark is QRLabel33, so a ninth column would clash with it.
    for (int i = 0; i < 8; ++i)
        sum.addCell(QStringLiteral("QRLabel%1").arg(25 + i), cell(i, 50))
            .setAlignment((numeric(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    sum.addCell(QStringLiteral("QRLabel35"), cell(0, 75, 2), QStringLiteral("备    注"));
    // Starts at 230 px, where the two-column caption ends, and its 480 px reach the table's right
    // edge at 710.
    sum.addCell(QStringLiteral("QRLabel33"), {px(230), px(75), px(480), px(25)})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sum.addLabel(QStringLiteral("QRLabel20"), {px(500), px(108), px(60), px(18)}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel34"), {px(560), px(108), px(150), px(18)});
}

void TcfkbreportForm::FillLabels(const SplitBundlePrintout& p) {
    const bool bundle = p.kind == StockKind::Bundle;
    auto set = [this](int n, const QString& text) { QuickRep1.label(QStringLiteral("QRLabel%1").arg(n)).setText(text); };
    set(1, bundle ? QStringLiteral("商品捆绑单") : QStringLiteral("商品拆分单"));
    set(19, bundle ? QStringLiteral("捆绑成的商品：") : QStringLiteral("被拆分的商品："));
    // Taken from QRLabel1 after that label is set, so the report title and the printed heading
    // agree.
    QuickRep1.setTitle(QuickRep1.label(QStringLiteral("QRLabel1")).text());
    set(21, p.warehouse);
    set(22, p.handler);
    set(23, p.date);
    set(24, p.number);
    // Must keep the order of kColumns: p.cost at index 5 goes to QRLabel30, under 成本价. Blank
    // values are written too, so nothing of the previous slip remains.
    const QString product[] = {p.code, p.name, p.unit, p.model, p.colour, p.cost, p.quantity, p.total};
    for (int i = 0; i < 8; ++i) set(25 + i, product[i]);
    set(33, p.remark);
    set(34, p.operatorName);
}

void TcfkbreportForm::BindLines(const db::Dataset& lines, const QString& nameField) {
    // Only the product name, i == 1, can come from a differently named column; the other seven
    // fields use the names in kColumns.
    for (int i = 0; i < 8; ++i)
        QuickRep1.field(QStringLiteral("QRDBText%1").arg(i + 1))
            .setField(i == 1 ? nameField : QString::fromUtf8(kColumns[i].field));
    QuickRep1.setDataset(lines);
}

std::shared_ptr<const report::Document> RenderSplitBundle(const SplitBundlePrintout& p, const db::Dataset& lines,
                                                          const QString& nameField) {
    auto& form = forms::get<TcfkbreportForm>();
    form.FillLabels(p);
    form.BindLines(lines, nameField);
    return form.QuickRep1.render();
}

TVornPreview* PrintSplitBundle(const SplitBundlePrintout& p, const db::Dataset& lines, const QString& nameField) {
    return ShowReportPreview(RenderSplitBundle(p, lines, nameField));
}

namespace {

// The slip of a stored document and the dataset of its lines, opened on the number.
SplitBundlePrintout storedSplitBundle(StockKind kind, const QString& number, db::Dataset*& lines) {
    auto& dm = korvexsDMForm();
    const bool bundle = kind == StockKind::Bundle;
    SplitBundlePrintout p;
    p.kind = kind;
    p.number = number;
    // Both selects list their columns in the same order, so r[0] to r[9] below fit either one. A
    // change to one list must be made in the other and in the indexes.
    const QString header = bundle
        ? QStringLiteral("select [仓库名称],[经办人],[捆绑日期],[商品编号],[商品名称],[成本价],[数量],[总金额],[备注],[操作员] "
                         "from [捆绑单] where [捆绑单号]=:dh")
        : QStringLiteral("select [仓库名称],[经办人],[拆分日期],[商品编号],[商品名称],[成本价],[数量],[总金额],[备注],[操作员] "
                         "from [拆分单] where [拆分单号]=:dh");
    if (const auto h = dm.mainADOC.readRow(header, {{QStringLiteral("dh"), number}})) {
        const std::vector<QVariant>& r = *h;
        p.warehouse = r[0].toString();
        p.handler = r[1].toString();
        p.date = r[2].toString();
        p.code = r[3].toString();
        p.name = r[4].toString();
        p.cost = FormatGeneral(r[5].toDouble());
        p.quantity = FormatGeneral(r[6].toDouble());
        p.total = FormatGeneral(r[7].toDouble());
        p.remark = r[8].toString();
        p.operatorName = r[9].toString();
        // a header product deleted since prints with its unit, model and colour blank
        if (const auto product = dm.mainADOC.readRow(
                QStringLiteral("select [单位],[规格型号],[颜色] from [商品信息] where [商品编号]=:spbh"),
                {{QStringLiteral("spbh"), p.code}})) {
            p.unit = (*product)[0].toString();
            p.model = (*product)[1].toString();
            p.colour = (*product)[2].toString();
        }
    } else {
        // With no header row the slip shows no number, but the lines below are still opened on the
        // number asked for.
        p.number.clear();
    }
    // Set whether or not a header was found; both callers dereference the pointer without a test.
    lines = bundle ? &dm.ADOQ_kbdmxQ : &dm.ADOQ_cfdmxQ;
    lines->close();
    lines->param(bundle ? QStringLiteral("kbdh") : QStringLiteral("cfdh"), number).open();
    return p;
}

}  // namespace

std::shared_ptr<const report::Document> RenderStoredSplitBundle(StockKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    // Has to come before the rendering, as it opens the dataset that the report reads its lines
    // from.
    const SplitBundlePrintout p = storedSplitBundle(kind, number, lines);
    return RenderSplitBundle(p, *lines, QStringLiteral("商品名称"));
}

TVornPreview* PrintStoredSplitBundle(StockKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const SplitBundlePrintout p = storedSplitBundle(kind, number, lines);
    return PrintSplitBundle(p, *lines, QStringLiteral("商品名称"));
}
