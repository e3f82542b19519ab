/*
 * Sets up the find dialog of the supplier side by giving FindDialog its caption, search column,
 * supplier picker and the registry that receives the criteria.
 */
#include "purchasing/cgthgjcx.h"

#include "master/xzghs.h"
#include "purchasing/registration.h"
#include "ui/forms.h"

namespace {

FindDialogSetup supplierFind() {
    FindDialogSetup s;
    s.objectName = QStringLiteral("cgthgjcxForm");
    s.partyCaption = QStringLiteral("供 货 商：");
    s.partyColumn = QStringLiteral("供货商名称");
    s.openPartyPicker = [] { forms::get<TxzghsForm>().OpenPartyPicker(kFindSupplierCaller); };
    s.targets = &FindTargets;
    return s;
}

}  // namespace

ui::HandBack<const FindCriteria&>& FindTargets() {
    // Built on first use, so callers can register from other files in any order.
    static ui::HandBack<const FindCriteria&> targets(QStringLiteral("TcgthgjcxForm"));
    return targets;
}

TcgthgjcxForm::TcgthgjcxForm(QWidget* parent) : FindDialog(supplierFind(), parent) {}
