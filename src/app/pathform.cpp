/*
 * Builds a fixed-size modal dialog with a heading, one path field and three buttons. The
 * constructor wires the first two buttons to the pure virtual handlers a subclass supplies, while
 * the third closes the dialog through reject without reaching either handler.
 */
#include "app/pathform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

PathForm::PathForm(const Texts& texts, const QString& objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(texts.title);
    setModal(true);

    Label1 = new QLabel(texts.title, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    auto* caption = new QLabel(texts.fieldCaption, this);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    BitBtn1 = ui::namedButton(texts.action, QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(texts.choose, QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);

    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    // The stretch of 1 gives the field the width its caption leaves.
    row->addWidget(Edit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, BitBtn3}));
    setFixedSize(420, 160);

    // Virtual dispatch happens at the click, when the subclass is fully built, so its override
    // runs although the connection is made in the base constructor.
    ui::on(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}
