/*
 * Describes one warehouse record to PartyEditForm: its SQL, its messages and five input fields.
 * The two functions at the end of the description fetch the list's dataset and window only when
 * called, so building this window does not need the list window to exist.
 */
#include "master/ckszs.h"

#include <QLineEdit>

#include "data/korvexsDM.h"
#include "master/cksz.h"
#include "master/partyfields.h"
#include "ui/forms.h"

TckszsForm::TckszsForm(QWidget* parent)
    : PartyEditForm(
          {
              .title = QStringLiteral("仓库设置"),
              .nameColumn = QStringLiteral("仓库名称"),
              .emptyNameText = QStringLiteral("仓库名称不能为空！"),
              .duplicateNameText = QStringLiteral("仓库名称不能重复！"),
              .lookupSql = QStringLiteral("select * from [仓库] where [仓库名称]=:ckmc"),
              .lookupParam = QStringLiteral("ckmc"),
              .insertSql = QStringLiteral("insert into [仓库] ([仓库名称],[负责人],[联系电话],[仓库地址],[备注]) "
                                          "values(:ckmc,:fzr,:lxdh,:ckdz,:bz)"),
              .updateSql = QStringLiteral("update [仓库] set [仓库名称]=:ckmc,[负责人]=:fzr,[联系电话]=:lxdh,[仓库地址]=:ckdz,"
                                          "[备注]=:bz where [编号]=:bh"),
              .listDataset = []() -> db::Dataset& { return korvexsDMForm().ADODS_ck; },
              .applyListLayout = [] { forms::get<TckszForm>().ApplyGridLayout(); },
          },
          parent) {
    setObjectName(QStringLiteral("ckszsForm"));
    Edit1 = party::lineEdit(this, "Edit1");
    Edit2 = party::lineEdit(this, "Edit2");
    Edit3 = party::lineEdit(this, "Edit3");
    Edit4 = party::lineEdit(this, "Edit4");
    Edit5 = party::lineEdit(this, "Edit5");
    // Each field ties an input to its column and to an SQL parameter. The last name must match a
    // placeholder in insertSql and updateSql, as ckmc does for :ckmc; :bh has no field here, being
    // the key of the row to update.
    addField(Edit1, QStringLiteral("仓库名称："), QStringLiteral("仓库名称"), QStringLiteral("ckmc"));
    addField(Edit2, QStringLiteral("负 责 人："), QStringLiteral("负责人"), QStringLiteral("fzr"));
    addField(Edit3, QStringLiteral("联系电话："), QStringLiteral("联系电话"), QStringLiteral("lxdh"));
    addField(Edit4, QStringLiteral("仓库地址："), QStringLiteral("仓库地址"), QStringLiteral("ckdz"));
    addField(Edit5, QStringLiteral("备    注："), QStringLiteral("备注"), QStringLiteral("bz"));
    // Comes last, after all the fields have been added.
    finishLayout();
}
