/*
 * Checks where a background picture is placed, first as plain arithmetic and then through the
 * selection window. The arithmetic takes the main window's size, the picture's own size and the
 * size typed in the fields, and yields a rectangle for the preview panel or the main window. The
 * window tests fix the main window at 1100 by 720, feed in files through a scripted file dialog,
 * and read back the fields, the stored user row and the main window's image. Expected messages and
 * file names must be queued before the click that needs them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/backgroundplacement.h"
#include "app/backselect.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"

namespace {

// ------------------------------------------------------------------------------------------ arithmetic

struct PlacementCase {
    const char* what;
    QSize window, picture, fields;
    QRect expected;
};

// Window 1100 by 720: usable area 1000 by 700 (W div H = 1). Window 1700 by 720: 1600 by 700 (W div H = 2).
TEST(BackgroundPlacement, PreviewOfAChosenPicture) {
    const PlacementCase cases[] = {
        {"larger, wider in proportion: full panel width", {1100, 720}, {2000, 500}, {1000, 500}, {0, 96, 515, 128}},
        {"larger, taller: full panel height", {1100, 720}, {800, 1400}, {800, 700}, {166, 0, 182, 320}},
        {"wider only, proportion not above the area's: full height, left truncated towards zero", {1100, 720},
         {1200, 700}, {1000, 700}, {-16, 0, 548, 320}},
        {"wide window, picture wider in proportion", {1700, 720}, {3000, 1000}, {1600, 700}, {0, 74, 515, 171}},
        {"wide window, same integer proportion: full height", {1700, 720}, {2000, 1000}, {1600, 700}, {-62, 0, 640, 320}},
        {"smaller: placed from the fields, both sizes by 320 div H", {1100, 720}, {400, 300}, {400, 300},
         {154, 91, 182, 137}},
        {"equal to the area: not larger", {1100, 720}, {1000, 700}, {1000, 700}, {0, 0, 457, 320}},
        {"smaller, wide window", {1700, 720}, {800, 350}, {800, 350}, {128, 80, 365, 160}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(background::PreviewForChosenPicture(c.window, c.picture, c.fields), c.expected) << c.what;
}

// Here width and height are scaled separately, by 515 / 1000 and 320 / 700, so 400 by 300 becomes
// 206 by 137. The picture's own size plays no part and stays empty in the rows. One pixel scales
// down to a size of 0 by 0.
TEST(BackgroundPlacement, PreviewFromTheFields) {
    const PlacementCase cases[] = {
        {"a part of the area", {1100, 720}, {}, {400, 300}, {154, 91, 206, 137}},
        {"the whole area fills the panel", {1100, 720}, {}, {1000, 700}, {0, 0, 515, 320}},
        {"one pixel", {1100, 720}, {}, {1, 1}, {256, 159, 0, 0}},
        {"wide window", {1700, 720}, {}, {800, 350}, {128, 80, 257, 160}},
    };
    for (const auto& c : cases) EXPECT_EQ(background::PreviewFromFields(c.window, c.fields), c.expected) << c.what;
}

// The usable area starts 100 pixels from the left edge, so 400 by 300 sits at 100 + (1000 - 400) /
// 2 = 400 and (700 - 300) / 2 = 200. Oversized pictures keep their proportions: 2000 by 500
// shrinks to 1000 by 250, and 600 by 900 to 466 by 700.
TEST(BackgroundPlacement, AppliedOnTheMainWindow) {
    const PlacementCase cases[] = {
        {"fits: centred with the fields' size", {1100, 720}, {400, 300}, {400, 300}, {400, 200, 400, 300}},
        {"fits, odd sizes", {1100, 720}, {401, 301}, {401, 301}, {399, 199, 401, 301}},
        {"fills the area exactly", {1100, 720}, {1000, 700}, {1000, 700}, {100, 0, 1000, 700}},
        {"wider than the area, wider in proportion: as wide as the area", {1100, 720}, {2000, 500}, {1200, 500},
         {100, 100, 1000, 250}},
        {"higher than the area: as high as the area", {1100, 720}, {600, 900}, {600, 900}, {300, 20, 466, 700}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(background::AppliedOnMainWindow(c.window, c.picture, c.fields), c.expected) << c.what;
}

// A picture that fits lands where the resize handler and the login centre it, so nothing jumps later.
TEST(BackgroundPlacement, AppliedPictureThatFitsIsWhereTheResizeHandlerPutsIt) {
    // The sizes include odd numbers, where the two functions could round differently, and 700 by
    // 580, which exactly fills the area of the 800 by 600 window.
    for (const QSize window : {QSize(1100, 720), QSize(1367, 769), QSize(800, 600)})
        for (const QSize size : {QSize(450, 60), QSize(401, 301), QSize(700, 580), QSize(1, 1)})
            EXPECT_EQ(background::AppliedOnMainWindow(window, size, size), background::CentredOnMainWindow(window, size))
                << window.width() << "x" << window.height() << " " << size.width() << "x" << size.height();
}

// A picture wider than the area gives a negative offset, where rounding matters. With a window 401
// wide the area is 301, and (301 - 450) / 2 is -74.5; truncating gives 100 - 74 = 26, while
// rounding down would give 25.
TEST(BackgroundPlacement, CentredOnTheMainWindowTruncatesTowardsZero) {
    EXPECT_EQ(background::CentredOnMainWindow({1100, 720}, {450, 60}), QRect(375, 320, 450, 60));
    EXPECT_EQ(background::CentredOnMainWindow({400, 300}, {450, 60}), QRect(25, 110, 450, 60));
    EXPECT_EQ(background::CentredOnMainWindow({401, 50}, {450, 60}), QRect(26, -15, 450, 60));
}

TEST(BackgroundPlacement, TinyWindowsAndEmptyPicturesDoNotDivideByZero) {
    const QSize tiny(60, 15);
    // 60 - 100 and 15 - 20 are both negative, so each side is held at 1; later divisions by the
    // area then have a divisor above zero.
    EXPECT_EQ(background::UsableArea(tiny), QSize(1, 1));
    EXPECT_NO_THROW(background::PreviewForChosenPicture(tiny, {0, 0}, {0, 0}));
    EXPECT_NO_THROW(background::PreviewFromFields(tiny, {5, 5}));
    EXPECT_EQ(background::AppliedOnMainWindow(tiny, {0, 0}, {1, 1}), QRect(100, 0, 1, 1));
}

// ------------------------------------------------------------------------------------------ the window

// Sends what a typed character sends: the press (which the field turns into text) and the release.
void type(QLineEdit* edit, const QString& text) {
    for (QChar ch : text) {
        // The character travels in the event's text, which is what QLineEdit inserts, so the key
        // code can stay unknown. sendEvent delivers at once and does not take ownership, so events
        // on the stack are fine.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &release);
    }
}

void retype(QLineEdit* edit, const QString& text) {
    // With everything selected the first character replaces the old text. The field still passes
    // through each shorter value, such as 3 and 30 on the way to 300, and the window may react to
    // them.
    edit->selectAll();
    type(edit, text);
}

// Fixes the main window's size, because the limits of 1000 by 700 and the expected rectangles all
// follow from it.
class BackgroundWindowTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        mainForm().resize(1100, 720);
        // An ASSERT, so that a platform refusing this size ends the test here instead of producing
        // a string of wrong rectangles.
        ASSERT_EQ(mainForm().size(), QSize(1100, 720));
    }

    QString picture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = programFolder() + "/" + name;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // save() picks the format from the file name's suffix.
        EXPECT_TRUE(image.save(path)) << name.toStdString();
        return path;
    }

    // Chooses `path` in the window (already shown by the scripted modal).
    static void choose(ScriptedUi& ui, TBackSelectForm& f, const QString& path) {
        // Must come before the click, which opens the file dialog and needs the answer straight
        // away.
        ui.nextOpenFile(path);
        f.BitBtn3->click();
    }

    struct StoredBackground {
        QString path;
        int width, height, mode;
    };
    StoredBackground stored() {
        // Borrows a query object of the shared data module, so the values are copied out and the
        // query is closed before returning.
        auto& q = dm().ADOQ_change;
        q.setSql("select * from [用户信息]");
        q.open();
        StoredBackground s{q.fieldText("图片路径"), q.field("图片宽度").toInt(), q.field("图片高度").toInt(),
                           q.field("显示方式").toInt()};
        q.close();
        return s;
    }
};

// Opens the window twice. Cancelling stores nothing in the database, yet the second opening still
// shows the picture, its size and the mode, so the choices are kept in the form itself.
TEST_F(BackgroundWindowTest, StartsWithNoPictureAndTheDefaultsAndKeepsItsChoices) {
    const QString path = picture("keep.bmp", {300, 200});
    ScriptedUi ui;
    ui.onModal<TBackSelectForm>([&](TBackSelectForm& f) {
        EXPECT_EQ(f.windowTitle(), "软件主界面背景图片选择");
        EXPECT_TRUE(f.BackgroundFileName.isEmpty());
        EXPECT_EQ(f.Edit1->text(), "450");
        EXPECT_EQ(f.Edit2->text(), "300");
        EXPECT_EQ(f.mode(), TBackSelectForm::Proportional);
        EXPECT_TRUE(f.CheckBox2->isChecked());
        choose(ui, f, path);
        f.CheckBox3->click();
        f.BitBtn2->click();   // cancel: closes, stores nothing
    });
    ASSERT_TRUE(app::runOpener("背景图片"));
    EXPECT_EQ(ui.fileRequests().back().folder, programFolder() + "/背景图片");
    EXPECT_TRUE(ui.fileRequests().back().filter.startsWith("*.bmp;*.dib;*.ico;*.jpg;*.gif"));
    EXPECT_EQ(stored().path, "");

    ui.onModal<TBackSelectForm>([&](TBackSelectForm& f) {
        EXPECT_EQ(f.BackgroundFileName, path);
        EXPECT_EQ(f.Edit1->text(), "300");
        EXPECT_EQ(f.Edit2->text(), "200");
        EXPECT_EQ(f.mode(), TBackSelectForm::Stretch);
        f.BitBtn2->click();
    });
    OpenBackSelect();
}

// The second step clicks the box that is already checked. A plain check box would switch off
// there, leaving no mode at all, so the form has to keep it on.
TEST_F(BackgroundWindowTest, ModeBoxesActAsOneChoice) {
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    const struct {
        QCheckBox* box;
        int mode;
        bool scaled;
    } steps[] = {{f.CheckBox1, 1, false}, {f.CheckBox1, 1, false}, {f.CheckBox3, 3, true}, {f.CheckBox2, 2, true}};
    for (const auto& s : steps) {
        s.box->click();
        EXPECT_EQ(f.mode(), s.mode);
        EXPECT_EQ(f.CheckBox1->isChecked(), s.mode == 1);
        EXPECT_EQ(f.CheckBox2->isChecked(), s.mode == 2);
        EXPECT_EQ(f.CheckBox3->isChecked(), s.mode == 3);
        EXPECT_EQ(f.Image1->hasScaledContents(), s.scaled);
    }
}

// Uses one form for all three files, so each choice must also replace the path and sizes of the
// one before. Comparing dimensions and not pixels keeps the lossy jpg usable.
TEST_F(BackgroundWindowTest, ChosenPicturesOfEachFormatFillTheSizeFields) {
    const struct {
        const char* file;
        QSize size;
    } cases[] = {{"a.bmp", {320, 240}}, {"b.jpg", {200, 150}}, {"c.ico", {48, 48}}};
    ScriptedUi ui;
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    for (const auto& c : cases) {
        const QString path = picture(c.file, c.size);
        choose(ui, f, path);
        EXPECT_EQ(f.BackgroundFileName, path) << c.file;
        EXPECT_EQ(f.Edit1->text(), QString::number(c.size.width())) << c.file;
        EXPECT_EQ(f.Edit2->text(), QString::number(c.size.height())) << c.file;
        EXPECT_EQ(f.Image1->geometry(), background::PreviewForChosenPicture({1100, 720}, c.size, c.size)) << c.file;
    }
}

TEST_F(BackgroundWindowTest, PictureLargerThanTheMainWindowIsCutToTheMaxima) {
    ScriptedUi ui;
    ui.expectMessage("图片宽度不能太大！").icon(ui::Icon::Error).title("提示信息");
    ui.expectMessage("图片高度不能太大！").icon(ui::Icon::Error).title("提示信息");
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    choose(ui, f, picture("big.bmp", {1500, 900}));
    EXPECT_EQ(f.Edit1->text(), "1000");
    EXPECT_EQ(f.Edit2->text(), "700");
    // Only the fields are cut to the limits; the picture's real size is kept, and the preview uses
    // it. Full height gives a width of 320 * 1500 / 900 = 533 and a left edge of (515 - 533) / 2 =
    // -9.
    EXPECT_EQ(f.pictureSize(), QSize(1500, 900));
    // 1500 div 900 = 1 is not above 1000 div 700 = 1: full preview height.
    EXPECT_EQ(f.Image1->geometry(), QRect(-9, 0, 533, 320));
}

TEST_F(BackgroundWindowTest, MissingOrUnreadablePictureIsReportedAndTheLastChoiceKept) {
    const QString good = picture("good.bmp", {300, 200});
    const QString fake = programFolder() + "/fake.jpg";
    {
        // The inner scope closes the file, so its text is on disk before the form tries to load it
        // as a picture.
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture");
    }
    ScriptedUi ui;
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    choose(ui, f, good);
    ui.expectMessageContaining("图片文件不存在").icon(ui::Icon::Error);
    choose(ui, f, programFolder() + "/gone.jpg");
    ui.expectMessageContaining("图片文件不能打开").icon(ui::Icon::Error);
    choose(ui, f, fake);
    EXPECT_EQ(f.BackgroundFileName, good);
    EXPECT_EQ(f.Edit1->text(), "300");
    EXPECT_EQ(f.pictureSize(), QSize(300, 200));

    ui.nextOpenFile("");   // cancelled: nothing changes, nothing said
    f.BitBtn3->click();
    EXPECT_EQ(f.BackgroundFileName, good);
}

// The picture is twice as wide as high, so a width of 300 gives a height of 150, and a height of
// 50 gives a width of 100. The field being typed in leads and the other follows.
TEST_F(BackgroundWindowTest, ProportionalModeKeepsTheOtherFieldInStep) {
    ScriptedUi ui;
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    choose(ui, f, picture("p.bmp", {400, 200}));
    retype(f.Edit1, "300");
    EXPECT_EQ(f.Edit2->text(), "150");
    EXPECT_EQ(f.Image1->geometry(), QRect(179, 125, 154, 68));
    retype(f.Edit2, "50");
    EXPECT_EQ(f.Edit1->text(), "100");

    // Beyond the area: the follower is cut to its maximum, with one message.
    ui.expectMessage("图片宽度不能太大！").icon(ui::Icon::Error);
    // Typing passes through 6 and 60, whose widths 12 and 120 fit. At 600 the width would be 1200,
    // so the message comes once, on the last key.
    retype(f.Edit2, "600");
    EXPECT_EQ(f.Edit1->text(), "1000");
    EXPECT_EQ(f.Edit2->text(), "600");
    EXPECT_EQ(f.Image1->geometry(), background::PreviewFromFields({1100, 720}, {1000, 600}));
}

TEST_F(BackgroundWindowTest, OtherModesLeaveTheOtherFieldAlone) {
    ScriptedUi ui;
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    choose(ui, f, picture("p.bmp", {400, 200}));
    // The fields are not reset between the two modes: the height must still be the picture's own
    // 200 after both rounds.
    for (QCheckBox* box : {f.CheckBox1, f.CheckBox3}) {
        box->click();
        retype(f.Edit1, "300");
        EXPECT_EQ(f.Edit2->text(), "200");
        EXPECT_EQ(f.Image1->geometry(), background::PreviewFromFields({1100, 720}, {300, 200}));
    }
}

TEST_F(BackgroundWindowTest, SizeFieldsStayWithinOneToTheMaximum) {
    ScriptedUi ui;
    TBackSelectForm& f = forms::get<TBackSelectForm>();
    ui.expectMessage("图片宽度不能太小！").icon(ui::Icon::Error);
    // A value below 1 is replaced by the maximum, not by the minimum.
    retype(f.Edit1, "0");
    EXPECT_EQ(f.Edit1->text(), "1000");
    ui.expectMessage("图片高度不能太大！").icon(ui::Icon::Error);
    retype(f.Edit2, "701");
    EXPECT_EQ(f.Edit2->text(), "700");
    ui.expectMessage("图片高度不能太大！").icon(ui::Icon::Error);
    // setText sends no key events, so the limit must also hold for text that arrives without
    // typing. The number is above 2147483647, and a failed conversion must still count as too
    // large.
    f.Edit2->setText("99999999999");   // pasted: past the int range
    EXPECT_EQ(f.Edit2->text(), "700");
    // Letters never get in; an emptied field waits for the operator to type.
    retype(f.Edit1, "12a");
    EXPECT_EQ(f.Edit1->text(), "12");
    f.Edit1->clear();
    EXPECT_EQ(f.Edit1->text(), "");
    // Without a picture a key release moves nothing.
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 0, 0, 0));
}

TEST_F(BackgroundWindowTest, ConfirmingWithoutAPictureStoresNothing) {
    const QRect before = mainForm().Image1->geometry();
    // Pixmaps can't be compared with ==, but copies of an unchanged pixmap share their cache key,
    // so equal keys mean the image was not replaced.
    const QPixmap pixmapBefore = mainForm().Image1->pixmap();
    ScriptedUi ui;
    ui.onModal<TBackSelectForm>([](TBackSelectForm& f) {
        f.CheckBox1->click();
        f.BitBtn1->click();
    });
    OpenBackSelect();
    EXPECT_EQ(ui.modals().back().result, QDialog::Accepted);
    const StoredBackground s = stored();
    EXPECT_EQ(s.path, "");
    // The box clicked above stands for mode 1, so finding 3 here shows that the confirmation left
    // the stored row as it was.
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(mainForm().Image1->geometry(), before);
    EXPECT_EQ(mainForm().Image1->pixmap().cacheKey(), pixmapBefore.cacheKey());
}

TEST_F(BackgroundWindowTest, ConfirmingPutsThePictureOnTheMainWindowAndStoresTheChoice) {
    const QString path = picture("apply.jpg", {400, 300});
    const struct {
        // A pointer to member, because the table is built before the handler receives the form
        // whose box is to be clicked.
        QCheckBox* TBackSelectForm::*box;
        int mode;
        bool stretched;
    } cases[] = {{&TBackSelectForm::CheckBox1, 1, false},
                 {&TBackSelectForm::CheckBox2, 2, true},
                 {&TBackSelectForm::CheckBox3, 3, true}};
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.onModal<TBackSelectForm>([&](TBackSelectForm& f) {
            choose(ui, f, path);
            (f.*c.box)->click();
            f.BitBtn1->click();
        });
        OpenBackSelect();
        EXPECT_EQ(ui.modals().back().result, QDialog::Accepted) << c.mode;
        const StoredBackground s = stored();
        EXPECT_EQ(s.path, path);
        EXPECT_EQ(s.width, 400);
        EXPECT_EQ(s.height, 300);
        EXPECT_EQ(s.mode, c.mode);
        QLabel* image = mainForm().Image1;
        // The label holds the picture at its own size; fitting it to the rectangle is left to the
        // scaled-contents flag, which is off for mode 1 alone.
        EXPECT_EQ(image->pixmap().size(), QSize(400, 300));
        EXPECT_EQ(image->geometry(), QRect(400, 200, 400, 300)) << c.mode;
        EXPECT_EQ(image->hasScaledContents(), c.stretched) << c.mode;
    }
}

TEST_F(BackgroundWindowTest, ConfirmingStoresTheFieldsAsTyped) {
    ScriptedUi ui;
    ui.onModal<TBackSelectForm>([&](TBackSelectForm& f) {
        choose(ui, f, picture("typed.bmp", {400, 200}));
        retype(f.Edit1, "200");   // proportional: height 100
        f.BitBtn1->click();
    });
    OpenBackSelect();
    const StoredBackground s = stored();
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 100);
    EXPECT_EQ(s.mode, 2);
    // Follows the typed size and not the picture's 400 by 200: 100 + (1000 - 200) / 2 = 500 and
    // (700 - 100) / 2 = 300.
    EXPECT_EQ(mainForm().Image1->geometry(), QRect(500, 300, 200, 100));
}

// An emptied field is tolerated while typing, so confirming has to catch it. The file is also
// looked for again at that moment, since it can disappear after it was chosen. Both refusals leave
// the window open and the stored path empty.
TEST_F(BackgroundWindowTest, ConfirmingWithAnEmptySizeOrAVanishedFileIsRefused) {
    const QString path = picture("vanish.bmp", {300, 200});
    ScriptedUi ui;
    ui.expectMessage("图片高度不能太小！").icon(ui::Icon::Error);
    ui.expectMessageContaining("图片文件不存在").icon(ui::Icon::Error);
    bool openAfterEmpty = false, openAfterVanished = false;
    ui.onModal<TBackSelectForm>([&](TBackSelectForm& f) {
        choose(ui, f, path);
        f.Edit2->clear();
        f.BitBtn1->click();
        openAfterEmpty = f.isVisible();
        // Puts a valid height back, so that the second refusal can come from nothing but the
        // deleted file.
        f.Edit2->setText("200");
        QFile::remove(path);
        f.BitBtn1->click();
        openAfterVanished = f.isVisible();
    });
    OpenBackSelect();
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_TRUE(openAfterVanished);
    EXPECT_EQ(stored().path, "");
}

}  // namespace
