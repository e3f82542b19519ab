/*
 * Sets up the customer side's find dialog, whose criteria go out through the hand-back table in
 * SalesFindTargets.
 */
#include "sales/gkthgjcx.h"

#include "master/xzkh.h"
#include "sales/registration.h"
#include "ui/forms.h"

namespace {

FindDialogSetup customerFind() {
    FindDialogSetup s;
    s.objectName = QStringLiteral("gkthgjcxForm");
    s.partyCaption = QStringLiteral("客户名称：");
    s.partyColumn = QStringLiteral("客户名称");
    // The picker is looked up when the lambda runs, not while this dialog is being built.
    s.openPartyPicker = [] { forms::get<TxzkhForm>().OpenPartyPicker(kFindCustomerCaller); };
    s.targets = &SalesFindTargets;
    return s;
}

}  // namespace

ui::HandBack<const FindCriteria&>& SalesFindTargets() {
    static ui::HandBack<const FindCriteria&> targets(QStringLiteral("TgkthgjcxForm"));
    return targets;
}

TgkthgjcxForm::TgkthgjcxForm(QWidget* parent) : FindDialog(customerFind(), parent) {}
