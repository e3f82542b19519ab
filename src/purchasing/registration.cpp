// What purchasing registers: its commands and where the pickers and the product edit window hand back.
#include "purchasing/registration.h"

#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "master/spxxszs.h"
#include "master/xzghs.h"
#include "purchasing/cgdjcx.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhxgsp.h"
#include "purchasing/cgth.h"
#include "purchasing/cgthgjcx.h"
#include "purchasing/jhddr.h"
#include "ui/forms.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kPurchaseReceipt, [] { OpenCgjh(); });
    app::registerOpener(cmd::kPurchaseReturn, [] { OpenCgth(); });
    app::registerOpener(cmd::kPurchaseQuery, [] { OpenCgdjcx(); });
    // The return window's "整单退货" chooses the receipt in the purchase query.
    WholeReturnPicker() = [] { forms::get<TcgdjcxForm>().OpenForReturnPick(); };

    SupplierPickerTargets().add(kCgjhSupplierCaller,
                                [](const QString& name) { forms::get<TcgjhForm>().Edit1->setText(name); });
    SupplierPickerTargets().add(kCgthSupplierCaller,
                                [](const QString& name) { forms::get<TcgthForm>().Edit1->setText(name); });
    SupplierPickerTargets().add(kFindSupplierCaller,
                                [](const QString& name) { forms::get<TcgthgjcxForm>().Edit1->setText(name); });
    // The find dialog narrows the return window's list of returns and shows the first one's lines.
    FindTargets().add(kFindReturnsCaller, [](const FindCriteria& c) {
        auto& w = forms::get<TcgthForm>();
        ApplyFindCriteria(korvexsDMForm().ADOQ_thd, c);
        w.RefreshReturnLines();
    });
    // ... and the purchase query's receipts, showing the first one's lines.
    FindTargets().add(kFindPurchaseQueryCaller, [](const FindCriteria& c) {
        ApplyFindCriteria(korvexsDMForm().ADOQ_yshjhd, c);
        forms::get<TcgdjcxForm>().RefreshDocumentLines();
    });
    // A product saved in the product edit window goes straight into the line dialog of the window that
    // opened it: the add-items basket or the receipt's working lines.
    ProductEditTargets().add(kPurchaseAddItemsCaller, [](const SavedProduct& p) {
        ShowLineDialogForNewProduct(kBasketLine, p.code, p.stockText, p.purchasePrice);
    });
    ProductEditTargets().add(kPurchaseReceiptCaller, [](const SavedProduct& p) {
        ShowLineDialogForNewProduct(kWorkingLine, p.code, p.stockText, p.purchasePrice);
    });

    lineimport::Modes().add(kReceiptImportMode, ReceiptImportMode());
});

}  // namespace
