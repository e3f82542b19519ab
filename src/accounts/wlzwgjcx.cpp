/*
 * Narrows the statistics views of an accounts window by party and product name, in a dialog shared
 * by the supplier and customer sides. The caller sets the labels and QueryKind before showing it;
 * 查询 then replaces the filters on the owner's datasets, and the grids bound to them show the
 * outcome. No database query runs here, so the rows stay those of the period last opened. The two
 * derived classes differ in the window they bind to and in their names.
 */
#include "accounts/wlzwgjcx.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/accountswindow.h"
#include "db/dataset.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

// The owner is held by reference and used again in BitBtn1Click, so the window must outlive the
// dialog.
AccountsAdvancedQuery::AccountsAdvancedQuery(AccountsWindow& owner, QWidget* parent)
    : QDialog(parent), owner_(owner) {
    // setWindowFlags replaces the whole set, so the system menu and close button have to be named
    // again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    Label3 = named(new QLabel(panel), "Label3");
    Label5 = named(new QLabel(panel), "Label5");
    Edit1 = named(new QLineEdit(panel), "Edit1");
    auto* g = new QGridLayout(panel);
    g->addWidget(new QLabel(QStringLiteral("以下是您选择的查询条件："), panel), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("查询时间："), panel), 1, 0);
    g->addWidget(Label3, 1, 1);
    g->addWidget(new QLabel(owner.side().partyCaption, panel), 2, 0);
    g->addWidget(Label5, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("请在下面输入您要查询的商品名称："), panel), 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("商品名称："), panel), 4, 0);
    g->addWidget(Edit1, 4, 1);
    BitBtn1 = ui::namedButton(QStringLiteral("查询"), "BitBtn1", this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), "BitBtn2", this, ui::kNoAutoDefault);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    setFixedSize(380, 230);
    ui::EnterAsTab::install(this);
    // Both guard callbacks lead to the cancel handler, so leaving that way changes no filter.
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &AccountsAdvancedQuery::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &AccountsAdvancedQuery::BitBtn2Click);
}

void AccountsAdvancedQuery::BitBtn1Click() {
    if (QueryKind == 1 || QueryKind == 2) {
        const QString party = Label5->text();
        const QString product = Edit1->text().trimmed();
        // QueryKind counts from 1 and the views from 0 in pairs: kind 2 gives tab 1 and views 2
        // and 3, the returns summary and flow.
        const int tab = QueryKind - 1;
        for (int v : {2 * tab, 2 * tab + 1}) {
            const auto& view = owner_.side().statisticsViews[v];
            db::Dataset& rows = view.rows();
            // Built anew each time, so repeated searches don't pile up; an empty product leaves
            // the party condition alone.
            rows.clearFilter();
            db::Filter f = db::contains(view.partyColumn, party);
            if (!product.isEmpty()) f = f && db::contains(QStringLiteral("商品名称"), product);
            rows.setFilter(f);
        }
    }
    accept();
}

void AccountsAdvancedQuery::BitBtn2Click() { reject(); }

// The base needs its window while it is being constructed, so the window is fetched in the
// initializer; it must be the supplier one, whose views this dialog filters.
TwlzwghsgjcxForm::TwlzwghsgjcxForm(QWidget* parent)
    : AccountsAdvancedQuery(forms::get<TwlzwghsForm>(), parent) {
    setObjectName(QStringLiteral("wlzwghsgjcxForm"));
    setWindowTitle(QStringLiteral("供货商高级查询"));
}

TwlzwkhgjcxForm::TwlzwkhgjcxForm(QWidget* parent) : AccountsAdvancedQuery(forms::get<TwlzwkhForm>(), parent) {
    setObjectName(QStringLiteral("wlzwkhgjcxForm"));
    setWindowTitle(QStringLiteral("客户高级查询"));
}
