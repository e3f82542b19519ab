/*
 * Configures the shared party list for employees and ties it to the employee edit, query and
 * report windows. Both open methods prepare the edit window first, then mark it as opened from the
 * list and show it modally.
 */
#include "master/ygsz.h"

#include "data/korvexsDM.h"
#include "master/ygcx.h"
#include "master/ygszreport.h"
#include "master/ygszs.h"
#include "ui/forms.h"
#include "ui/seams.h"

TygszForm::TygszForm(QWidget* parent)
    : PartyListForm({
          .title = QStringLiteral("员工设置"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ygxx; },
          .nameColumn = QStringLiteral("员工姓名"),
          .widths = {120, 120, 120, 170, 200},
          .hiddenColumns = {6},
          .reservedName = {},
          .reservedRefusal = {},
          .deleteQuestion = QStringLiteral("是否要删除该员工信息？"),
          .countOnPrintout = true,
      },
      parent) {
    setObjectName(QStringLiteral("ygszForm"));
}

void TygszForm::OpenEditForNew() {
    auto& e = forms::get<TygszsForm>();
    e.PrepareNew();
    // Set on every opening, because the salesperson picker uses code 2 for the same window; a 2
    // left standing would make afterSave refresh the picker.
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

void TygszForm::OpenEditForCurrent() {
    auto& e = forms::get<TygszsForm>();
    e.PrepareExisting(dataset());
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

PartyQueryForm& TygszForm::queryWindow() { return forms::get<TygcxForm>(); }

PartyReportForm& TygszForm::reportWindow() { return forms::get<TygszreportForm>(); }

void OpenYgsz() { forms::get<TygszForm>().OpenList(); }
