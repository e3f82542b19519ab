/*
 * Edits and serves the company row of [用户信息]. The dialog reads the row into its fields; confirming
 * trims them, writes them in a transaction, then renews the cached name and the main window.
 * CompanyName() answers from that cache on the form, not from the database, so LoadCompanyInfo or
 * a successful save has to come first. Reads go through the shared ADOQ_change dataset, while
 * writes go straight to the connection.
 */
#include "app/userinfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainform.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

QLineEdit* field(const char* name, QWidget* parent) { return ui::namedLineEdit(QString::fromLatin1(name), parent); }

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent);
}

// Names the five text columns only, so the picture path, its size and the display mode keep their
// stored values. It needs no where clause because the table holds a single row.
void storeCompany(const QString& name, const QString& phone, const QString& email, const QString& website,
                  const QString& address) {
    app::UpdateCompanyRow(
        QStringLiteral(
            "update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,[联系地址]=:lxdz"),
        {{QStringLiteral("yhmc"), name},
         {QStringLiteral("lxdh"), phone},
         {QStringLiteral("dzyx"), email},
         {QStringLiteral("gswz"), website},
         {QStringLiteral("lxdz"), address}});
}

}  // namespace

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("userinfoForm"));
    setWindowTitle(QStringLiteral("公司信息设置"));
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("公司信息"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = field("Edit1", group);
    Edit2 = field("Edit2", group);
    Edit3 = field("Edit3", group);
    Edit4 = field("Edit4", group);
    Edit5 = field("Edit5", group);
    Edit1->setMinimumWidth(300);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"公司名称：", Edit1}, {"公司电话：", Edit2}, {"电子邮箱：", Edit3}, {"公司网址：", Edit4}, {"公司地址：", Edit5}};
    int row = 0;
    // The row counter moves on only after the edit is placed, so each caption and its edit share
    // one grid row.
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), group), row, 0);
        grid->addWidget(edit, row++, 1);
    }

    BitBtn1 = button("BitBtn1", QStringLiteral("确定"), this);
    BitBtn2 = button("BitBtn2", QStringLiteral("取消"), this);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterAsTab::install(this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// A failed read returns before the window is shown, so blank fields can't be saved over a row that
// could not be read. An empty table is no failure: the fields come up blank and saving creates the
// row.
void TuserinfoForm::Open() {
    app::CompanyInfo info;
    try {
        info = app::ReadCompanyInfo();
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取公司信息失败：") + e.text());
        return;
    }
    Edit1->setText(info.name);
    Edit2->setText(info.phone);
    Edit3->setText(info.email);
    Edit4->setText(info.website);
    Edit5->setText(info.address);
    Edit1->setFocus();
    ui::showModal(this);
}

// Only the name is required, and a name of spaces counts as empty because it is trimmed first.
// When the save fails the dialog stays open with the text as typed.
void TuserinfoForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::warn(QStringLiteral("公司名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    try {
        storeCompany(name, Edit2->text().trimmed(), Edit3->text().trimmed(), Edit4->text().trimmed(),
                     Edit5->text().trimmed());
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("公司信息保存失败：") + e.text());
        return;
    }
    // Within the class this is the member, which hides the free function of the same name. It is
    // set only after the save succeeded, so a failure leaves the old name in the caption and on
    // printouts.
    CompanyName = name;
    app::ShowCompanyName(CompanyName);
    accept();
}

void OpenUserinfo() { forms::get<TuserinfoForm>().Open(); }

QString CompanyName() { return forms::get<TuserinfoForm>().CompanyName; }

namespace app {

// Copies the values out before closing, because ADOQ_change is shared and the next user replaces
// its statement.
CompanyInfo ReadCompanyInfo() {
    auto& q = korvexsDMForm().ADOQ_change;
    q.setSql(QStringLiteral("select * from [用户信息]"));
    q.open();
    CompanyInfo info;
    // Without a row the struct keeps its defaults: displayMode is then 0, which is none of the
    // modes 1 to 3.
    if (!q.isEmpty()) {
        info.name = q.fieldText(QStringLiteral("用户名称"));
        info.phone = q.fieldText(QStringLiteral("联系电话"));
        info.email = q.fieldText(QStringLiteral("电子邮箱"));
        info.website = q.fieldText(QStringLiteral("公司网址"));
        info.address = q.fieldText(QStringLiteral("联系地址"));
        info.picturePath = q.fieldText(QStringLiteral("图片路径"));
        info.pictureWidth = q.field(QStringLiteral("图片宽度")).toInt();
        info.pictureHeight = q.field(QStringLiteral("图片高度")).toInt();
        info.displayMode = q.field(QStringLiteral("显示方式")).toInt();
    }
    q.close();
    return info;
}

// Renews the cached name only; the caption and status bar change when ShowCompanyName is called.
CompanyInfo LoadCompanyInfo() {
    CompanyInfo info = ReadCompanyInfo();
    forms::get<TuserinfoForm>().CompanyName = info.name;
    return info;
}

QString MainCaptionFor(const QString& companyName) {
    return TmainForm::defaultCaption() + QStringLiteral("     用户名称：") + companyName;
}

QString CompanyStatusText(const QString& companyName) { return QStringLiteral(" 本软件使用单位：") + companyName; }

void ShowCompanyName(const QString& companyName) {
    TmainForm& main = mainForm();
    main.setWindowTitle(MainCaptionFor(companyName));
    // Panels count from 0, so 2 is the third one.
    main.setStatusText(2, CompanyStatusText(companyName));
}

// The count, the insert and the update share one transaction, and the commit is reached only when
// all of them went through. On an empty table the count is 0, so a blank row with display mode 3
// (stretch) goes in first and the given update then fills it; with a row present the update runs
// alone.
void UpdateCompanyRow(const QString& sql, const db::Params& params) {
    auto& c = korvexsDMForm().mainADOC;
    db::Transaction t(c);
    if (c.scalar(QStringLiteral("select count(*) from [用户信息]")).toInt() == 0)
        c.exec(QStringLiteral(
            "insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址],[图片路径],[图片宽度],[图片高度],"
            "[显示方式]) values('','','','','','',0,0,3)"));
    c.exec(sql, params);
    t.commit();
}

}  // namespace app
