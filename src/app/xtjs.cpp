/*
 * Builds the dialog that presents the program: the main window's default caption as a bold title,
 * a fixed text to read, and a close button. Nothing is loaded or stored, so the constructor is all
 * there is to it.
 */
#include "app/xtjs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainform.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

namespace {
// Kept as UTF-8 bytes and converted with fromUtf8 when the memo is filled. The literals join into
// one string, so each line needs its own \n, and a double one leaves a blank line.
const char* kIntroduction =
    "本系统为中小企业的采购、销售、库存、生产和财务工作而设计，所有数据保存在一个加密的数据库文件中。\n\n"
    "进货管理：采购进货（待审核或已审核）、采购退货、整单退货、供货商往来帐务和采购单据查询。\n"
    "销售管理：商品销售、POS零售（挂单、收款找零、小票打印）、顾客退货和销售单据查询。\n"
    "生产加工：产品配料、产品加工（缺料检查、按配料计算成本）、领料退料和生产查询。\n"
    "库存管理：库存调拨、拆分捆绑、报损报溢、库存盘点、库存变动和库存报警。\n"
    "统计报表：供货商和客户统计、业务员采购和销售统计、商品销售排行和销售营业分析。\n"
    "日常管理：供应商、客户和业务员管理，客户借货、合同、报价和财务综合管理。\n"
    "系统设置：商品、仓库、供货商、客户和员工资料。\n"
    "系统维护：操作权限、数据备份、数据恢复、数据压缩和数据清理。\n\n"
    "每位操作人员按权限使用各项功能；超级用户拥有全部权限。所有单据均可预览和打印。";
}

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(TmainForm::defaultCaption(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Changes a copy of the label's font, which takes effect only through setFont.
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Memo1 = new QPlainTextEdit(QString::fromUtf8(kIntroduction), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(480, 260);
    BitBtn1 = ui::namedButton(QStringLiteral("关闭"), QStringLiteral("BitBtn1"), this);
    ui::on(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
}
