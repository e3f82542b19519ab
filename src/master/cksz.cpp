/*
 * Adapts the general party list to warehouses: the constructor supplies texts, widths and dataset,
 * and the overrides name the edit, query and report windows to use. DeletionRefusal adds the one
 * check against stock.
 */
#include "master/cksz.h"

#include "data/korvexsDM.h"
#include "master/ckcx.h"
#include "master/ckszreport.h"
#include "master/ckszs.h"
#include "ui/forms.h"
#include "ui/seams.h"

TckszForm::TckszForm(QWidget* parent)
    : PartyListForm({
          .title = QStringLiteral("仓库设置"),
          .dataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ck; },
          .nameColumn = QStringLiteral("仓库名称"),
          .widths = {120, 120, 120, 170, 200},
          .hiddenColumns = {},
          .reservedName = QStringLiteral("主仓库"),
          .reservedRefusal = QStringLiteral("“主仓库”是系统保留名称，不能删除！"),
          .deleteQuestion = QStringLiteral("是否要删除该仓库信息？"),
          .countOnPrintout = false,
      },
      parent) {
    setObjectName(QStringLiteral("ckszForm"));
}

void TckszForm::OpenEditForNew() {
    auto& e = forms::get<TckszsForm>();
    // The edit window is a shared instance, so it has to be prepared before each showing, or it
    // would still hold its earlier contents.
    e.PrepareNew();
    ui::showModal(&e);
}

void TckszForm::OpenEditForCurrent() {
    auto& e = forms::get<TckszsForm>();
    e.PrepareExisting(dataset());
    ui::showModal(&e);
}

PartyQueryForm& TckszForm::queryWindow() { return forms::get<TckcxForm>(); }

PartyReportForm& TckszForm::reportWindow() { return forms::get<TckszreportForm>(); }

QString TckszForm::DeletionRefusal() {
    // Stock rows name their warehouse by value: deleting it would leave stock counted nowhere.
    const QVariant rows =
        korvexsDMForm().mainADOC.scalar(QStringLiteral("select count(*) from [商品库存] where [收货仓库]=:ckmc"),
                                        {{QStringLiteral("ckmc"), dataset().fieldText(QStringLiteral("仓库名称"))}});
    // Rows are counted, not quantities, so a warehouse whose only stock row stands at 0 is refused
    // too. An empty result means there is no objection.
    if (rows.toLongLong() > 0) return QStringLiteral("该仓库中还有商品库存，不能删除！");
    return {};
}

void OpenCksz() { forms::get<TckszForm>().OpenList(); }
