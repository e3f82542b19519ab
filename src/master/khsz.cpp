/*
 * Fits the shared party list to customers: the constructor supplies texts, columns and dataset,
 * and the overrides supply the edit, query and report windows. The edit window works on the same
 * ADODS_kh dataset, reopening it after a save and then having this list lay out its grid again.
 */
#include "master/khsz.h"

#include "data/korvexsDM.h"
#include "master/khcx.h"
#include "master/khszreport.h"
#include "master/khszs.h"
#include "master/partybalance.h"
#include "ui/forms.h"
#include "ui/seams.h"

TkhszForm::TkhszForm(QWidget* parent)
    : PartyListForm({
          .title = QStringLiteral("客户设置"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_kh; },
          .nameColumn = QStringLiteral("客户名称"),
          .widths = {120, 80, 100, 100, 150, 180},
          .hiddenColumns = {7},
          .reservedName = QStringLiteral("普通客户"),
          .reservedRefusal = QStringLiteral("普通客户为系统默认名称，不能删除！"),
          .deleteQuestion = QStringLiteral("是否要删除该客户信息？"),
          .countOnPrintout = true,
      },
      parent) {
    setObjectName(QStringLiteral("khszForm"));
}

void TkhszForm::OpenEditForNew() {
    auto& e = forms::get<TkhszsForm>();
    e.PrepareNew();
    // Code 1 marks the list as the opener, so the save hands no name to a picker. Preparing the
    // window does not reset the code.
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

void TkhszForm::OpenEditForCurrent() {
    auto& e = forms::get<TkhszsForm>();
    e.PrepareExisting(dataset());
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

PartyQueryForm& TkhszForm::queryWindow() { return forms::get<TkhcxForm>(); }

PartyReportForm& TkhszForm::reportWindow() { return forms::get<TkhszreportForm>(); }

// The balance is looked up by the current row's 编号, not by name. An empty string means no
// objection; an open receivable gives the text to show.
QString TkhszForm::DeletionRefusal() {
    if (party::hasOpenBalance(QStringLiteral("客户"), QStringLiteral("我方应收金额"),
                              dataset().field(QStringLiteral("编号")).toLongLong()))
        return QStringLiteral("该客户尚有应收金额，不能删除！");
    return {};
}

void OpenKhsz() { forms::get<TkhszForm>().OpenList(); }
