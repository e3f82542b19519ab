/*
 * Fits the shared party list to suppliers: the constructor supplies texts, columns and dataset,
 * and the overrides supply the edit, query and report windows. The edit window works on the same
 * ADODS_ghs dataset; after a save it reopens that dataset and has this list lay out its grid
 * again.
 */
#include "master/ghssz.h"

#include "data/korvexsDM.h"
#include "master/ghscx.h"
#include "master/ghsszreport.h"
#include "master/ghsszs.h"
#include "master/partybalance.h"
#include "ui/forms.h"
#include "ui/seams.h"

TghsszForm::TghsszForm(QWidget* parent)
    : PartyListForm({
          .title = QStringLiteral("供货商信息"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ghs; },
          .nameColumn = QStringLiteral("供货商名称"),
          .widths = {120, 80, 100, 100, 150, 180},
          .hiddenColumns = {7},
          .reservedName = QStringLiteral("普通供货商"),
          .reservedRefusal = QStringLiteral("普通供货商为系统默认名称，不能删除！"),
          .deleteQuestion = QStringLiteral("是否要删除该供货商信息？"),
          .countOnPrintout = true,
      },
      parent) {
    setObjectName(QStringLiteral("ghsszForm"));
}

void TghsszForm::OpenEditForNew() {
    auto& e = forms::get<TghsszsForm>();
    e.PrepareNew();
    // PrepareNew leaves the caller code alone, so it is set at each opening; a leftover value of 2
    // or more would make the save hand the name to a picker.
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

void TghsszForm::OpenEditForCurrent() {
    auto& e = forms::get<TghsszsForm>();
    e.PrepareExisting(dataset());
    e.PartyEditCallerCode = 1;
    ui::showModal(&e);
}

PartyQueryForm& TghsszForm::queryWindow() { return forms::get<TghscxForm>(); }

PartyReportForm& TghsszForm::reportWindow() { return forms::get<TghsszreportForm>(); }

// An empty string means no objection; a payable that is still open gives the text to show.
QString TghsszForm::DeletionRefusal() {
    if (party::hasOpenBalance(QStringLiteral("供货商"), QStringLiteral("我方应付金额"),
                              dataset().field(QStringLiteral("编号")).toLongLong()))
        return QStringLiteral("该供货商尚有应付金额，不能删除！");
    return {};
}

void OpenGhssz() { forms::get<TghsszForm>().OpenList(); }
