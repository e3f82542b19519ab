/*
 * Builds the about box in one constructor: title, version, maker, two clickable links and the
 * read-only terms, stacked from top to bottom. It keeps no state, and its one button just closes
 * it.
 */
#include "app/bqxx.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainform.h"
#include "ui/slotguard.h"

namespace {
// A plain char string, decoded with fromUtf8 when the text box is built, so its bytes have to be
// UTF-8.
const char* kTerms =
    "使用条款\n\n"
    "1. 本软件授权给在状态栏中登记的使用单位，在本单位内部的计算机上使用。\n"
    "2. 使用单位可以复制本软件用于备份，但不得出租、转售或以其他方式转让给第三方。\n"
    "3. 数据文件归使用单位所有。请定期使用“数据备份”保存数据，并妥善保管备份文件。\n"
    "4. 软件按现状提供。对因使用或不能使用本软件造成的数据损失和经营损失，开发者不承担责任。\n"
    "5. 操作人员的密码只以加密摘要的形式保存；请在首次使用时更改超级用户的初始密码。";

// Both parts are escaped, so an ampersand, quote or angle bracket in them cannot break the markup.
// With setOpenExternalLinks, QLabel hands a clicked address to the desktop itself and no slot is
// needed.
QLabel* link(const QString& text, const QString& url, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
                         parent);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    l->setOpenExternalLinks(true);
    return l;
}
}  // namespace

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(TmainForm::defaultCaption(), this);
    QFont f = Label1->font();
    // Sized relative to the default font, so a 9 point font gives a 15 point title.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    // 0.1 is shown only when the application has no version set.
    Label2 = new QLabel(QStringLiteral("版本：%1").arg(QCoreApplication::applicationVersion().isEmpty()
                                                        ? QStringLiteral("0.1")
                                                        : QCoreApplication::applicationVersion()),
                        this);
    Label3 = new QLabel(QStringLiteral("开发：岚禾软件工作室"), this);
    Label4 = link(QStringLiteral("网址：www.lanhe-soft.example"), QStringLiteral("https://www.lanhe-soft.example/"),
                  this);
    Label5 = link(QStringLiteral("邮箱：support@lanhe-soft.example"),
                  QStringLiteral("mailto:support@lanhe-soft.example"), this);
    Memo1 = new QPlainTextEdit(QString::fromUtf8(kTerms), this);
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(420, 180);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setDefault(true);
    ui::on(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The casts give the list a single element type, which the loop needs. The order here is the
    // order on screen.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Memo1)})
        layout->addWidget(w);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    for (auto [w, n] : {std::pair<QWidget*, const char*>{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"},
                        {Label4, "Label4"}, {Label5, "Label5"}, {Memo1, "Memo1"}, {BitBtn1, "BitBtn1"}})
        w->setObjectName(QString::fromUtf8(n));
}
