/*
 * Takes one category name and writes it to 商品类型, then makes the same change in the product list's
 * tree, so the tree need not be reloaded. The caller sets IsNew and CategoryNodeIndex before
 * showing the window; the index is resolved to a node when 确定 is clicked. The database comes first
 * and the tree second, so a failed statement leaves the tree as it was and the window open.
 */
#include "master/editlb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/connection.h"
#include "master/spxxsz.h"
#include "ui/categorytree.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

TeditlbForm::TeditlbForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("editlbForm"));
    setWindowTitle(QStringLiteral("设置类型"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    // With autoDefault off, Enter goes to 确定 even while the focus is on this button.
    BitBtn2->setAutoDefault(false);

    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入要设置的类型："), this));
    layout->addWidget(Edit1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TeditlbForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TeditlbForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("类型名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    ui::CategoryTree* tree = forms::get<TspxxszForm>().TreeView1;
    QTreeWidgetItem* node = tree->nodeAtIndex(CategoryNodeIndex);
    if (!node) return;
    // The id has two roles: 父结点 of the new row when adding, 编号 of the changed row when renaming.
    const int id = ui::CategoryTree::nodeId(node);

    auto& dm = korvexsDMForm();
    try {
        if (IsNew == 1) {
            db::Transaction t(dm.mainADOC);
            dm.mainADOC.exec(QStringLiteral("insert into [商品类型] ([商品类型],[父结点]) values(:lbmc,:fjd)"),
                             {{QStringLiteral("lbmc"), name}, {QStringLiteral("fjd"), id}});
            // Closed and opened again after the insert, inside the same transaction, because rows
            // from an earlier opening would not include the new category.
            dm.ADODS_splxmaxid.close();
            dm.ADODS_splxmaxid.open();
            const int newId = dm.ADODS_splxmaxid.field(0).toInt();
            dm.ADODS_splxmaxid.close();
            t.commit();
            // Reached after the commit, so the tree gets no node for a row that was rolled back.
            QTreeWidgetItem* added = tree->addNode(node, newId, name);
            tree->scrollToItem(added);
        } else {
            dm.mainADOC.exec(QStringLiteral("update [商品类型] set [商品类型]=:lbmc where [编号]=:bh"),
                             {{QStringLiteral("lbmc"), name}, {QStringLiteral("bh"), id}});
            node->setText(0, name);
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}
