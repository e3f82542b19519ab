/*
 * Describes the employee edit window to the shared PartyEditForm: its texts, its SQL, the list
 * dataset and the five input boxes. Each box is tied to a table column and to a parameter of the
 * SQL. After a save that began in the salesperson picker, the employee's 编号 goes back to that
 * picker.
 */
#include "master/ygszs.h"

#include <QLineEdit>

#include "data/korvexsDM.h"
#include "master/partyfields.h"
#include "master/xzyg.h"
#include "master/ygsz.h"
#include "ui/forms.h"

// The update finds its row by 编号 and not by name, so an employee can be renamed.
TygszsForm::TygszsForm(QWidget* parent)
    : PartyEditForm(
          {
              .title = QStringLiteral("员工设置"),
              .nameColumn = QStringLiteral("员工姓名"),
              .emptyNameText = QStringLiteral("员工姓名不能为空！"),
              .duplicateNameText = QStringLiteral("员工姓名不能重复！"),
              .lookupSql = QStringLiteral("select * from [员工信息] where [员工姓名]=:ygxm"),
              .lookupParam = QStringLiteral("ygxm"),
              .insertSql = QStringLiteral("insert into [员工信息] ([员工姓名],[所任职务],[联系电话],[联系地址],[备注]) "
                                          "values(:ygxm,:srzw,:lxdh,:lxdz,:bz)"),
              .updateSql = QStringLiteral("update [员工信息] set [员工姓名]=:ygxm,[所任职务]=:srzw,[联系电话]=:lxdh,[联系地址]=:lxdz,"
                                          "[备注]=:bz where [编号]=:bh"),
              .listDataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ygxx; },
              .applyListLayout = [] { forms::get<TygszForm>().ApplyGridLayout(); },
          },
          parent) {
    setObjectName(QStringLiteral("ygszsForm"));
    Edit1 = party::lineEdit(this, "Edit1");
    Edit2 = party::lineEdit(this, "Edit2");
    Edit4 = party::lineEdit(this, "Edit4");
    Edit5 = party::lineEdit(this, "Edit5");
    Edit6 = party::lineEdit(this, "Edit6");
    // The last argument has to match a parameter in both insertSql and updateSql: ygxm here stands
    // for :ygxm, which fills 员工姓名. A further field needs both statements extended as well.
    addField(Edit1, QStringLiteral("员工姓名："), QStringLiteral("员工姓名"), QStringLiteral("ygxm"));
    addField(Edit2, QStringLiteral("所任职务："), QStringLiteral("所任职务"), QStringLiteral("srzw"));
    addField(Edit4, QStringLiteral("联系电话："), QStringLiteral("联系电话"), QStringLiteral("lxdh"));
    addField(Edit5, QStringLiteral("联系地址："), QStringLiteral("联系地址"), QStringLiteral("lxdz"));
    addField(Edit6, QStringLiteral("备    注："), QStringLiteral("备注"), QStringLiteral("bz"));
    finishLayout();
}

// Does nothing for code 1, the list window.
void TygszsForm::afterSave(const QString& /*name*/, qint64 id) {
    // From the salesperson picker: the picker stays open, now listing the saved employee.
    if (PartyEditCallerCode == 2) forms::get<TxzygForm>().ShowSavedEmployee(id);
}
