/*
 * Hosts the split, bundle and query tabs in one modal dialog and looks after the datasets behind
 * them. OpenSplitBundle resets the three tabs before showing the window, and a change of tab hides
 * the choice panels and closes ADOQ_cksp. The entry tabs leave through CloseWindow and the query
 * tab through its own button or reject; these ways out all run CloseDatasets.
 */
#include "stockdocs/cfkb.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockdocs/cfkbcx.h"
#include "stockdocs/cfkbtab.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TcfkbForm::TcfkbForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cfkbForm"));
    setWindowTitle(QStringLiteral("拆分/捆绑"));
    resize(820, 600);
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new SplitBundleTab(splitSetup(), PageControl1), "TabSheet1");
    TabSheet2 = ui::named(new SplitBundleTab(bundleSetup(), PageControl1), "TabSheet2");
    TabSheet3 = ui::named(new SplitBundleQuery(PageControl1), "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("拆分商品"));
    PageControl1->addTab(TabSheet2, QStringLiteral("捆绑商品"));
    PageControl1->addTab(TabSheet3, QStringLiteral("拆分/捆绑查询"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // accept() does not pass through the reject override, so the datasets have to be closed here
    // first.
    for (SplitBundleTab* t : {TabSheet1, TabSheet2})
        t->CloseWindow = [this] {
            CloseDatasets();
            accept();
        };
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    ui::on(TabSheet3->SpeedButton5, &QPushButton::clicked, this, [this] {
        CloseDatasets();
        accept();
    });
    ui::EnterAsTab::install(this);
    // the close box takes the entry tab's own way out; Esc hides a product-choice panel
    ui::ExitGuard::install(
        this,
        [this] {
            // The indexes follow the addTab order above: 0 split, 1 bundle, 2 query. Reordering
            // the tabs means changing this test too.
            if (PageControl1->currentIndex() == 0) TabSheet1->ExitClick();
            else if (PageControl1->currentIndex() == 1) TabSheet2->ExitClick();
            else reject();
        },
        [this] {
            TabSheet1->HidePanel();
            TabSheet2->HidePanel();
        });
}

void TcfkbForm::OpenSplitBundle() {
    // A database error in one of the resets shows its message and the window is not opened.
    try {
        TabSheet1->Reset();
        TabSheet2->Reset();
        TabSheet3->Reset();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    {
        // Without the blocker, returning from another tab would emit currentChanged and run
        // PageControl1Change after the resets.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    ui::showModal(this);
}

void TcfkbForm::PageControl1Change() {
    TabSheet1->HidePanel();
    TabSheet2->HidePanel();
    auto& list = korvexsDMForm().ADOQ_cksp;
    // The filter goes before the close, so an earlier narrowing is not left on the list.
    list.clearFilter();
    list.close();
}

void TcfkbForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    TabSheet3->CloseDatasets();
    dm.ADODS_tmpcfd.close();
    dm.ADODS_tmpkbd.close();
    dm.ADOQ_cksp.clearFilter();
    dm.ADOQ_cksp.close();
}

void TcfkbForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenCfkb() { forms::get<TcfkbForm>().OpenSplitBundle(); }
