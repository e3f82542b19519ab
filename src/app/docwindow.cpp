/*
 * Gives document windows their choice lists, number label, and save and leave steps. The windows
 * pass their own saving in as a callback whose bool decides whether the flow goes on. Lists are
 * read through one shared dataset, opened and closed within each fill.
 */
#include "app/docwindow.h"

#include <QComboBox>
#include <QLabel>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/dateedit.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

void FillChoices(QComboBox* box, const QString& sql) {
    // Emptied before the read, so a db::Error, which goes to the caller, leaves no old choices.
    box->clear();
    auto& list = korvexsDMForm().ADODS_list;
    list.close();
    list.setSql(sql);
    list.open();
    for (list.first(); !list.eof(); list.next()) box->addItem(list.field(0).toString());
    list.close();
}

void FillWarehouseChoices(QComboBox* box) { FillChoices(box, QStringLiteral("select [仓库名称] from [仓库]")); }

void FillEmployeeChoices(QComboBox* box) { FillChoices(box, QStringLiteral("select [员工姓名] from [员工信息]")); }

void ShowDocumentNumber(QLabel* label, DocumentFamily family, ui::DateEdit* date) {
    try {
        label->setText(kNumberCaption + NextDocumentNumber(korvexsDMForm().mainADOC, family, date->date()));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void FollowDateWithNumber(ui::DateEdit* date, QLabel* label, DocumentFamily family) {
    // The lambda copies the pointers and the family, because it runs long after this function has
    // returned.
    ui::on(date, &QDateEdit::dateChanged, label, [=] { ShowDocumentNumber(label, family, date); });
}

// Cuts by length without checking, so the text must begin with the caption: "单号：XS1" gives "XS1".
QString NumberOfLabel(const QLabel* label) { return label->text().mid(kNumberCaption.size()); }

bool LeaveWithUnsavedLines(bool hasUnsavedLines, const QString& question, const std::function<bool()>& save) {
    if (!hasUnsavedLines) return true;
    switch (dialogs::askUnsavedLines(question)) {
    case dialogs::kSave: return save();
    case dialogs::kDiscard: return true;
    // Covers kStay and kClosed, so closing the question never loses lines.
    default: return false;
    }
}

void SaveAndStartAnother(const db::Dataset& lines, const std::function<bool()>& save,
                         const std::function<void()>& startAnother) {
    if (!lines.isOpen() || lines.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    // Called outside the try, so save should report its own failure and return false.
    if (!save()) return;
    try {
        startAnother();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::warn(QStringLiteral("数据保存成功！"));
}
