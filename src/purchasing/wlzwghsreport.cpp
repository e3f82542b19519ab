#include "purchasing/wlzwghsreport.h"

#include <QDateTime>

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "ui/forms.h"

using namespace report;

namespace {

enum class Closing { None, Dashes, Sum };

struct Column {
    const char* heading;
    const char* field;   // the design-time column; the first four are the callers' to change
    double widthMm;
    Closing closing;
};

// 190 mm between the margins of an A4 portrait sheet.
constexpr Column kColumns[] = {
    {"日期", "开单日期", 22, Closing::None},       {"供货商名称", "供货商", 28, Closing::None},
    {"单号", "单据号", 26, Closing::Dashes},       {"类型", "单据类型", 14, Closing::Dashes},
    {"应付金额", "应付金额", 18, Closing::Sum},    {"实付金额", "实付金额", 18, Closing::Sum},
    {"欠款金额", "欠款金额", 18, Closing::Sum},    {"优惠金额", "优惠金额", 18, Closing::Sum},
    {"经办人", "经办人", 14, Closing::Dashes},     {"操作员", "操作员", 14, Closing::Dashes},
};
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kCallerColumns = 4;

QString fieldName(int i) { return QStringLiteral("QRDBText%1").arg(i + 1); }

}  // namespace

TwlzwghsreportForm::TwlzwghsreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("往来帐务（供货商）"));
    QuickRep1.setTitle(QStringLiteral("（供货商）往来帐务"));
    QuickRep1.setPaper(Paper::a4().setMargins(10, 10, 10, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();

    Band& title = QuickRep1.title().setHeight(20);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("（供货商）往来帐务"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel2"), {0, 13, w / 2, 5});
    title.addLabel(QStringLiteral("QRLabel3"), {w / 2, 13, w / 2, 5}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Band& head = QuickRep1.columnHeader().setHeight(6);
    Band& detail = QuickRep1.detail().setHeight(6);
    Band& sum = QuickRep1.summary().setHeight(6);
    double x = 0;
    int sums = 0;
    for (int i = 0; i < kColumnCount; ++i) {
        const Column& c = kColumns[i];
        const QRectF cell(x, 0, c.widthMm, 6);
        const bool amount = c.closing == Closing::Sum;
        const Qt::Alignment align = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        head.addCell({}, cell, QString::fromUtf8(c.heading));
        Item& f = detail.addField(fieldName(i), cell, QString::fromUtf8(c.field)).setFrame(AllSides).setAlignment(align);
        if (!amount) f.setWordWrap();
        switch (c.closing) {
        case Closing::Dashes: sum.addCell({}, cell, QStringLiteral("--------")); break;
        case Closing::Sum:
            sum.addExpression(QStringLiteral("QRExpr%1").arg(++sums), cell,
                              QStringLiteral("sum([") + QString::fromUtf8(c.field) + QStringLiteral("])"))
                .setFrame(AllSides)
                .setAlignment(align);
            break;
        case Closing::None: break;
        }
        x += c.widthMm;
    }
    // The count spans the two columns that close with nothing of their own.
    sum.addCell(QStringLiteral("QRLabel14"), {0, 0, kColumns[0].widthMm + kColumns[1].widthMm, 6})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TwlzwghsreportForm::Prepare(const QString& title, const QString& heading,
                                 const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    QuickRep1.setTitle(title);
    QuickRep1.label(QStringLiteral("QRLabel1")).setText(title);
    QuickRep1.label(QStringLiteral("QRLabel2")).setText(heading);
    QuickRep1.label(QStringLiteral("QRLabel3"))
        .setText(QStringLiteral("打印时间：") +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("    "));
    QuickRep1.label(QStringLiteral("QRLabel14"))
        .setText(QStringLiteral("记录数：") + QString::number(rows.isOpen() ? rows.recordCount() : 0));
    // The remaining six are set again too: a caller sets every part it relies on.
    for (int i = 0; i < kColumnCount; ++i)
        QuickRep1.field(fieldName(i))
            .setField(i < kCallerColumns ? firstColumns[size_t(i)] : QString::fromUtf8(kColumns[i].field));
    QuickRep1.setDataset(rows);
}

std::shared_ptr<const report::Document> RenderSupplierDocumentList(const QString& title, const QString& heading,
                                                                   const std::array<QString, 4>& firstColumns,
                                                                   const db::Dataset& rows) {
    auto& form = forms::get<TwlzwghsreportForm>();
    form.Prepare(title, heading, firstColumns, rows);
    return form.QuickRep1.render();
}

TVornPreview* PrintSupplierDocumentList(const QString& title, const QString& heading,
                                        const std::array<QString, 4>& firstColumns, const db::Dataset& rows) {
    return ShowReportPreview(RenderSupplierDocumentList(title, heading, firstColumns, rows));
}
