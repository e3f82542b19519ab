// What sales registers: its commands, where the pickers hand back and its line-import mode.
#include "sales/registration.h"

#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "master/xzkh.h"
#include "sales/gkth.h"
#include "sales/gkthgjcx.h"
#include "sales/posxs.h"
#include "sales/spxs.h"
#include "sales/xsdjcx.h"
#include "sales/spxsxgsp.h"
#include "sales/xsddr.h"
#include "ui/forms.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kSale, [] { OpenSpxs(); });
    app::registerOpener(cmd::kPosSale, [] { OpenPosxs(); });
    app::registerOpener(cmd::kCustomerReturn, [] { OpenGkth(); });
    app::registerOpener(cmd::kSalesQuery, [] { OpenXsdjcx(); });
    // The return window's "整单退货" chooses the sale in the sales query.
    WholeSaleReturnPicker() = [] { forms::get<TxsdjcxForm>().OpenForReturnPick(); };

    CustomerPickerTargets().add(kSpxsCustomerCaller,
                                [](const QString& name) { forms::get<TspxsForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kGkthCustomerCaller,
                                [](const QString& name) { forms::get<TgkthForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kFindCustomerCaller,
                                [](const QString& name) { forms::get<TgkthgjcxForm>().Edit1->setText(name); });
    // The find dialog narrows the customer return window's list of returns and shows the first one's lines.
    SalesFindTargets().add(kFindCustomerReturnsTarget, [](const FindCriteria& c) {
        ApplyFindCriteria(korvexsDMForm().ADOQ_xsthd, c);
        forms::get<TgkthForm>().RefreshReturnLines();
    });
    // ... and the sales query's sales, showing the first one's lines.
    SalesFindTargets().add(kFindSalesQueryTarget, [](const FindCriteria& c) {
        ApplyFindCriteria(korvexsDMForm().ADOQ_yshxsd, c);
        forms::get<TxsdjcxForm>().RefreshDocumentLines();
    });

    CustomerPickerTargets().add(kPosxsCustomerCaller,
                                [](const QString& name) { forms::get<TposxsForm>().Edit1->setText(name); });
    // Retail lines changed by the line dialog or handed over by the add-items window: the total follows.
    RetailTotalFollower() = [](double) { forms::get<TposxsForm>().LinesChanged(); };

    lineimport::Modes().add(kSaleImportMode, SaleImportMode());
});

}  // namespace
