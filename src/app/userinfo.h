#pragma once
#include <QDialog>
#include <QString>

#include "db/connection.h"

class QLineEdit;
class QPushButton;

// 公司信息设置: the company's name, telephone, mail, web site and address, kept in the single row of
// [用户信息]. The name is shown in the main window's caption and status bar and heads the printouts.
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    // The company name as saved; set by the login and by "确定". Read by every printout heading.
    QString CompanyName;

    QLineEdit* Edit1 = nullptr;       // 公司名称 (required)
    QLineEdit* Edit2 = nullptr;       // 公司电话
    QLineEdit* Edit3 = nullptr;       // 电子邮箱
    QLineEdit* Edit4 = nullptr;       // 公司网址
    QLineEdit* Edit5 = nullptr;       // 公司地址
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // Fills the fields from the stored row and shows the window modally.
    void Open();
    void BitBtn1Click();   // 确定
};

// The opener of the toolbar's "公司信息".
void OpenUserinfo();

// The company name every printout heads with (TuserinfoForm::CompanyName).
QString CompanyName();

namespace app {

// The stored company row.
struct CompanyInfo {
    QString name;          // 用户名称
    QString phone;         // 联系电话
    QString email;         // 电子邮箱
    QString website;       // 公司网址
    QString address;       // 联系地址
    QString picturePath;   // 图片路径
    int pictureWidth = 0;  // 图片宽度
    int pictureHeight = 0; // 图片高度
    int displayMode = 0;   // 显示方式: 1 crop, 2 proportional, 3 stretch
};

// Reads "select * from [用户信息]"; all empty when the table has no row. Throws db::Error.
CompanyInfo ReadCompanyInfo();

// What the login does with the company row: reads it, sets CompanyName and returns it. Throws db::Error.
CompanyInfo LoadCompanyInfo();

// The main window's caption and third status panel for a company name.
QString MainCaptionFor(const QString& companyName);
QString CompanyStatusText(const QString& companyName);
// Puts both on the main window.
void ShowCompanyName(const QString& companyName);

// Runs an update of the company row in its own transaction. The row is one row that every update of it
// changes: a database that has lost it gets an empty one back first, so an update never reports success
// while writing nothing. Throws db::Error.
void UpdateCompanyRow(const QString& sql, const db::Params& params);

}  // namespace app
