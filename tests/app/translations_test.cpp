#include "app/translations.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Qt's own texts and calendars are Chinese once the translations are installed, whatever the machine's
// locale was; the default locale is put back afterwards for the other tests of the program.
class ChineseTranslations : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(app::InstallChineseTranslations()) << "Qt's Chinese translations are not installed";
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ChineseTranslations, StandardButtonsReadInChinese) {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QMessageBox message;
    EXPECT_EQ(message.addButton(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(message.addButton(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    // A second call keeps the one translator.
    EXPECT_TRUE(app::InstallChineseTranslations());
}

TEST_F(ChineseTranslations, CalendarsAndTheLocaleNameMonthsAndDaysInChinese) {
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().territory(), QLocale::China);
    EXPECT_EQ(QLocale().monthName(1), QStringLiteral("一月"));
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("十二月"));
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
}

TEST_F(ChineseTranslations, QtsFileDialogSpeaksChinese) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Texts the program leaves to Qt, such as the button that makes a folder.
    bool chinese = false;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->toolTip() == QStringLiteral("新建文件夹") || b->text() == QStringLiteral("新建文件夹")) chinese = true;
    EXPECT_TRUE(chinese);
    // The kinds of file in its list.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("文件夹"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("xls"), QStringLiteral("xls 文件"));
}

}  // namespace
