// Pictures of the dialogs an operator meets, taken on a real display with a window manager (for example Xvfb
// with openbox): set KORVEXS_SHOTS to a folder and QT_QPA_PLATFORM=xcb. Skipped otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/translations.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "sales/spxs.h"
#include "sales/spxsxgsp.h"
#include "stockdocs/cfkbzjsp.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

class Shots : public harness::SchemaDbTest {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("KORVEXS_SHOTS");
        if (folder_.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "set KORVEXS_SHOTS to a folder and run on a display";
        SchemaDbTest::SetUp();
        app::InstallChineseTranslations();
        skin::apply(*qApp);
        app::registerAllOpeners();
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }

    // Runs `open` (which shows a modal dialog and returns when it closes); once it shows, `prepare` runs on
    // the dialog in front, the whole screen is saved as `name` and the dialog in front is closed.
    void shoot(const QString& name, const std::function<void()>& open,
               const std::function<void(QWidget*)>& prepare = {}) {
        QTimer::singleShot(1200, [this, name, prepare] {
            QWidget* front = QApplication::activeModalWidget();
            if (prepare) prepare(front);
            QTimer::singleShot(800, [this, name] {
                QGuiApplication::primaryScreen()->grabWindow(0).save(folder_ + "/h6-" + name + ".png");
                for (int i = 0; i < 3; ++i) {   // a popup above the dialog goes first
                    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                }
                closeFront();
            });
        });
        open();
    }

    static void closeFront() {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    }

    QString folder_;
};

TEST_F(Shots, TheDialogsInChinese) {
    // The import's file chooser over the template workbooks.
    shoot("file-dialog", [] {
        ui::chooseOpenFile(QStringLiteral("打开Excel文件"), QStringLiteral(KORVEXS_TEMPLATE_DIR),
                           QStringLiteral("Excel文件 (*.xls)"));
    });
    // The preview's 打印机和页面设置 shows Qt's print dialog.
    QPrinter printer;
    shoot("print-setup", [&printer] { QPrintDialog(&printer).exec(); });
    // The sales window's date field with its calendar dropped down.
    shoot("calendar", [] { app::runOpener(QStringLiteral("商品销售")); }, [](QWidget* front) {
        if (!front) return;
        // A click on the field's arrow, as the operator drops the calendar down.
        if (auto* date = front->findChild<ui::DateEdit*>(QStringLiteral("DateEdit1")))
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 8, date->height() / 2));
    });
}

TEST_F(Shots, TheSalesLineDialogsChangeFormAfterANewLine) {
    productrows::addProduct(conn(), QStringLiteral("6901234567892"), QStringLiteral("不锈钢十字螺丝"));
    conn().exec("insert into [临时销售单] values(1,'不锈钢十字螺丝','个','M4','银',2.5,0.9,4,9,'6901234567892')");
    const LineProduct product = *ReadLineProduct(QStringLiteral("6901234567892"));
    shoot("sale-line-new", [&product] { ShowNewSaleLine(product, 10, 2.5); });
    shoot("sale-line-change", [this] {
        dm().ADODS_tmpxsd.open();
        ShowChangeSaleLine(dm().ADODS_tmpxsd, kSaleWorkingLine);
    });
}

TEST_F(Shots, AGridOfThirteenDigitCodes) {
    const char* codes[] = {"6901234567892", "6923450657713", "6954767430163", "4006381333931", "9787115373557"};
    const char* names[] = {"不锈钢十字螺丝", "六角螺母", "平垫片", "记号笔", "编程手册"};
    for (int i = 0; i < 5; ++i)
        productrows::addProduct(conn(), QString::fromLatin1(codes[i]), QString::fromUtf8(names[i]));
    shoot("codes-grid", [] { app::runOpener(QStringLiteral("商品管理")); });
}

TEST_F(Shots, TheSplitPickersLinesAndABillOfMaterialsTitle) {
    productrows::addProduct(conn(), QStringLiteral("6901234567892"), QStringLiteral("木桌"));
    productrows::addProduct(conn(), QStringLiteral("6923450657713"), QStringLiteral("桌腿"));
    conn().exec("update [商品信息] set [商品类型]='成品' where [商品名称]='木桌'");
    productrows::addStock(conn(), QStringLiteral("6901234567892"), QStringLiteral("主仓库"), 5);
    productrows::addStock(conn(), QStringLiteral("6923450657713"), QStringLiteral("主仓库"), 40);
    shoot("split-picker", [] { forms::get<TcfkbzjspForm>().OpenForSplitBundle(QStringLiteral("主仓库"), 1); },
          [this](QWidget*) {
              conn().exec("insert into [临时新增单据] values(1,'木桌','个','','',1234.5,12,14814,'6901234567892'),"
                          "(2,'桌腿','个','','',12.75,48,612,'6923450657713')");
              auto& picker = forms::get<TcfkbzjspForm>();
              picker.buffer().close();
              picker.buffer().open();
          });
    shoot("bom-title", [] { app::runOpener(QStringLiteral("产品配料")); });
}

}  // namespace
