/*
 * Tests ScriptedUi, which takes the place of the real user interface while it lives, and the ui::
 * functions that go through it. A test queues expectations, answers and handlers first, then calls
 * ui:: as program code would; the script replies, records the call, and raises a test failure for
 * what does not fit or is left over. Such failures are caught with EXPECT_NONFATAL_FAILURE, so the
 * report itself is under test. The Seams tests at the end need no script installed, since they
 * check the real message box, the busy cursor and which interface is in force.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include "harness/scriptedui.h"
#include "ui/seams.h"

namespace {

// A dialog of our own type, with a field and a button as windows have.
class NameDialog : public QDialog {
public:
    NameDialog() {
        setWindowTitle(QStringLiteral("名称"));
        Edit1 = new QLineEdit(this);
        BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
        connect(BitBtn1, &QPushButton::clicked, this, [this] {
            // An empty name raises an error and returns before accept(), so the dialog stays open.
            // The modal handler test goes through this path and then the accepting one.
            if (Edit1->text().isEmpty()) {
                ui::error(QStringLiteral("名称不能为空！"));
                return;
            }
            accept();
        });
    }
    // Counts real showings, so a test can tell a dialog that was shown and closed from one that
    // was refused before it appeared.
    void showEvent(QShowEvent* e) override {
        ++shows;
        QDialog::showEvent(e);
    }
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    int shows = 0;
};

// Neither dialog class has Q_OBJECT, so Qt's meta-object names both QDialog; only the C++ type
// tells a handler for one from a handler for the other.
class OtherDialog : public QDialog {};

TEST(ScriptedUi, RecordsMessagesWithTitleIconAndButtons) {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("数据保存成功！"));
    ui.expectMessage(QStringLiteral("是否要删除该商品信息？")).answer(ui::Answer::Cancel);
    ui::warn(QStringLiteral("数据保存成功！"));
    EXPECT_FALSE(ui::confirm(QStringLiteral("是否要删除该商品信息？")));

    // Stops the test here if a record is missing, as the lines below index into the list.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("提示信息"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Question);
    EXPECT_EQ(ui.messages()[1].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("数据保存成功！"), QStringLiteral("是否要删除该商品信息？")}));
}

TEST(ScriptedUi, AnswersQuestionsInOrderAndExpectationAnswersFirst) {
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.answerNext(ui::Answer::Cancel);
    // This expectation carries its own answer, so the third text takes Yes and leaves the queue
    // alone. The queued Ok goes to the first question and Cancel to the second, although the
    // expected one comes between them.
    ui.expectMessage(QStringLiteral("第三")).answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::confirm(QStringLiteral("第一")));
    EXPECT_EQ(ui::messageBox(QStringLiteral("第三"), ui::Icon::Question, ui::Buttons::YesNo), ui::Answer::Yes);
    EXPECT_FALSE(ui::confirm(QStringLiteral("第二")));
}

TEST(ScriptedUi, FailsOnUnexpectedMessageAndAnswersCautiously) {
    ScriptedUi ui;
    // Starts as Ok so that the Cancel checked below can only have come from the call.
    ui::Answer got = ui::Answer::Ok;
    EXPECT_NONFATAL_FAILURE(got = ui::messageBox(QStringLiteral("真的删除？"), ui::Icon::Question,
                                                 ui::Buttons::OkCancel),
                            "unexpected message \"真的删除？\"");
    EXPECT_EQ(got, ui::Answer::Cancel);
    EXPECT_NONFATAL_FAILURE(ui::error(QStringLiteral("出错了")), "unexpected message \"出错了\"");
    EXPECT_EQ(ui.messages().size(), 2u);   // still recorded
}

TEST(ScriptedUi, FailsOnWrongIconTitleOrAnswer) {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("甲")).icon(ui::Icon::Error);
    // The text picks the expectation and the icon is compared afterwards. A mismatch still uses
    // the expectation up; otherwise the end of the script would report it a second time, as never
    // shown.
    EXPECT_NONFATAL_FAILURE(ui::warn(QStringLiteral("甲")), "expected icon Error");
    ui.expectMessage(QStringLiteral("乙")).title(QStringLiteral("删除"));
    EXPECT_NONFATAL_FAILURE(ui::warn(QStringLiteral("乙")), "expected title \"删除\"");
    ui.expectMessage(QStringLiteral("丙")).answer(ui::Answer::Yes);
    // Yes is no button of an OkCancel box. The macro wants exactly one failure, so the inner
    // EXPECT_FALSE must hold as well: confirm() has to return false after the report.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ui::confirm(QStringLiteral("丙"))), "is not a button of");
}

TEST(ScriptedUi, FailsOnQuestionWithoutAnswer) {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("保存吗？"));
    // Starts true, so the false below shows that an unanswered question counts as refused.
    bool saved = true;
    EXPECT_NONFATAL_FAILURE(saved = ui::confirm(QStringLiteral("保存吗？")), "has no scripted answer");
    EXPECT_FALSE(saved);
}

TEST(ScriptedUi, MatchesByPartOfTheText) {
    ScriptedUi ui;
    // The part may stand anywhere: here the shown text has a prefix before it and "(13)" after it.
    ui.expectMessageContaining(QStringLiteral("磁盘已满")).icon(ui::Icon::Error);
    ui::error(QStringLiteral("数据库错误：磁盘已满 (13)"));
}

TEST(ScriptedUi, FailsAtTheEndForWhatWasNeverUsed) {
    // The script lives in a block inside the macro because its destructor makes the report, and
    // the macro catches only failures raised while its statement runs.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.expectMessage(QStringLiteral("数据保存成功！"));
        },
        "expected message never shown: \"数据保存成功！\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerNext(ui::Answer::Ok);
        },
        "never used: no question came");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.onModal<NameDialog>([](NameDialog& d) { d.accept(); });
        },
        "never used");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.nextOpenFile(QStringLiteral("/tmp/x.xls"));
        },
        "open-file answer \"/tmp/x.xls\" never used");
}

TEST(ScriptedUi, AllowOtherMessagesStillRecords) {
    ScriptedUi ui;
    ui.allowOtherMessages();
    ui::warn(QStringLiteral("随便"));
    // With other messages allowed, a question without an answer raises no failure but still comes
    // back as false.
    EXPECT_FALSE(ui::confirm(QStringLiteral("随便问")));
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST(ScriptedUi, ModalHandlerDrivesTheShownDialog) {
    ScriptedUi ui;
    NameDialog dialog;
    ui.expectMessage(QStringLiteral("名称不能为空！")).icon(ui::Icon::Error);
    // The handler runs while showModal() is still in progress, with the dialog visible. Its first
    // click meets the empty name and raises the error expected above, from inside the handler; the
    // second click accepts, and that ends showModal().
    ui.onModal<NameDialog>([](NameDialog& d) {
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.shows, 1);
        d.BitBtn1->click();                       // refused: the dialog stays
        EXPECT_TRUE(d.isVisible());
        d.Edit1->setText(QStringLiteral("红色"));
        d.BitBtn1->click();
    });
    EXPECT_EQ(ui::showModal(&dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].title, QStringLiteral("名称"));
    EXPECT_EQ(ui.modals()[0].result, QDialog::Accepted);
}

TEST(ScriptedUi, DialogLeftOpenIsRejectedAndResultResetEachShow) {
    ScriptedUi ui;
    NameDialog dialog;
    ui.onModal<NameDialog>([](NameDialog& d) { d.done(7); });
    // This handler closes nothing, so the script rejects the dialog itself and showModal() can
    // return. Handlers of one type are used in the order they were queued: the first show gives 7,
    // and the second gives Rejected, not the 7 left from before.
    ui.onModal<NameDialog>([](NameDialog&) {});
    EXPECT_EQ(ui::showModal(&dialog), 7);
    EXPECT_EQ(ui::showModal(&dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedUi, HandlersMatchByTypeAndNestedModalsWork) {
    ScriptedUi ui;
    NameDialog outer;
    OtherDialog inner;
    std::vector<QString> order;
    ui.onModal<NameDialog>([&](NameDialog& d) {
        order.push_back(QStringLiteral("name"));
        // The inner dialog runs to its end while the outer handler is still active, so its handler
        // must be found in the middle of another one. The results stay apart: inner accepted,
        // outer rejected.
        EXPECT_EQ(ui::showModal(&inner), QDialog::Accepted);
        d.reject();
    });
    ui.onModal<OtherDialog>([&](OtherDialog& d) {
        order.push_back(QStringLiteral("other"));
        d.accept();
    });
    EXPECT_EQ(ui::showModal(&outer), QDialog::Rejected);
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("name"), QStringLiteral("other")}));
}

TEST(ScriptedUi, FailsOnUnexpectedModalWithoutShowingIt) {
    ScriptedUi ui;
    NameDialog dialog;
    // QDialog::Accepted is 1, so starting there proves that the Rejected below was returned by the
    // call.
    int result = 1;
    EXPECT_NONFATAL_FAILURE(result = ui::showModal(&dialog), "unexpected modal dialog");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.shows, 0);
}

TEST(ScriptedUi, ModalHandlerOfWrongTypeDoesNotMatch) {
    ScriptedUi ui;
    OtherDialog dialog;
    ui.onModal<NameDialog>([](NameDialog& d) { d.accept(); });
    EXPECT_NONFATAL_FAILURE(ui::showModal(&dialog), "unexpected modal dialog");
    // verify() reports the leftover while the macro is listening. The test passes only if the
    // destructor does not report it again afterwards.
    EXPECT_NONFATAL_FAILURE(ui.verify(), "never used");   // the NameDialog handler is left over
}

TEST(ScriptedUi, FileDialogsAnsweredInOrderAndRecorded) {
    ScriptedUi ui;
    ui.nextOpenFile(QStringLiteral("/tmp/a.xls"));
    ui.nextOpenFile(QString());   // cancelled
    ui.nextFolder(QStringLiteral("/tmp/backup"));
    EXPECT_EQ(ui::chooseOpenFile(QStringLiteral("打开"), QStringLiteral("/tmp"), QStringLiteral("*.xls")),
              QStringLiteral("/tmp/a.xls"));
    EXPECT_EQ(ui::chooseOpenFile(QStringLiteral("打开"), QStringLiteral("/tmp"), QStringLiteral("*.xls")), QString());
    EXPECT_EQ(ui::chooseFolder(QStringLiteral("备份"), QStringLiteral("/")), QStringLiteral("/tmp/backup"));
    QString saved = QStringLiteral("x");
    // No save answer was queued, so the call fails and returns an empty name in place of the "x".
    // The request is recorded all the same, which makes four: two open, one folder, one save.
    EXPECT_NONFATAL_FAILURE(saved = ui::chooseSaveFile(QStringLiteral("另存"), {}, {}), "unexpected save-file dialog");
    EXPECT_TRUE(saved.isEmpty());
    ASSERT_EQ(ui.fileRequests().size(), 4u);
    EXPECT_EQ(ui.fileRequests()[0].filter, QStringLiteral("*.xls"));
    EXPECT_EQ(ui.fileRequests()[2].kind, ScriptedUi::FileRequest::Folder);
}

TEST(ScriptedUi, InnerScriptPutsBackTheOuterOne) {
    ScriptedUi outer;
    outer.expectMessage(QStringLiteral("外"));
    {
        ScriptedUi inner;
        inner.expectMessage(QStringLiteral("内"));
        ui::warn(QStringLiteral("内"));
    }
    // The inner script's destructor has put the outer one back, with its expectation still
    // waiting. The inner message was recorded by the inner script only, so the outer list holds
    // one text.
    ui::warn(QStringLiteral("外"));
    EXPECT_TRUE(outer.texts() == QStringList{QStringLiteral("外")});
}

TEST(Seams, WithoutScriptTheRealUiIsInForce) {
    EXPECT_EQ(ui::installedUi(), nullptr);
    {
        ScriptedUi ui;
        EXPECT_NE(ui::installedUi(), nullptr);
        // The cast gives the address of the Ui base within the script, the same type of pointer
        // that current() yields.
        EXPECT_EQ(&ui::current(), static_cast<ui::Ui*>(&ui));
    }
    EXPECT_EQ(ui::installedUi(), nullptr);
}

TEST(Seams, BusyCursorNestsAndRestores) {
    // Qt keeps override cursors on a stack shared by the whole application, so one left behind
    // earlier would spoil the checks that follow.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor outer;
        {
            ui::BusyCursor inner;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
        }
        // The inner object took off only its own cursor, so the outer wait cursor is in force
        // again.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The real message box: Chinese button texts, the answer of the clicked button, Escape as the
// answer that changes nothing.
struct RealBoxCase {
    ui::Buttons buttons;
    // Compared after sorting, so the order in which the box lists its buttons does not matter.
    QStringList texts;
    QString click;          // empty: press Escape
    ui::Answer expected;
};

TEST(Seams, RealMessageBoxButtonsAndAnswers) {
    const std::vector<RealBoxCase> cases = {
        {ui::Buttons::Ok, {QStringLiteral("确定")}, QStringLiteral("确定"), ui::Answer::Ok},
        {ui::Buttons::OkCancel, {QStringLiteral("确定"), QStringLiteral("取消")}, QStringLiteral("确定"), ui::Answer::Ok},
        {ui::Buttons::OkCancel, {QStringLiteral("确定"), QStringLiteral("取消")}, QString(), ui::Answer::Cancel},
        {ui::Buttons::YesNo, {QStringLiteral("是"), QStringLiteral("否")}, QStringLiteral("是"), ui::Answer::Yes},
        {ui::Buttons::YesNo, {QStringLiteral("是"), QStringLiteral("否")}, QString(), ui::Answer::No},
        {ui::Buttons::YesNoCancel, {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")},
         QStringLiteral("否"), ui::Answer::No},
    };
    // With a script installed, messageBox() would be answered by it and no real box would open.
    ASSERT_EQ(ui::installedUi(), nullptr);
    for (const auto& c : cases) {
        QStringList shown;
        QString title;
        // Armed before messageBox(), which blocks in its own event loop until the box is answered;
        // the timer fires inside that loop. The captured locals outlive it, since the call returns
        // within the same pass.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, not the test.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons()) shown << b->text();
            if (c.click.isEmpty()) {
                // Sent straight to the box, so it does not depend on which button has the focus.
                // For YesNo the answer is No, for OkCancel it is Cancel.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &esc);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.click) b->click();
        });
        const ui::Answer got = ui::messageBox(QStringLiteral("问"), ui::Icon::Question, c.buttons);
        shown.sort();
        QStringList want = c.texts;
        want.sort();
        EXPECT_EQ(shown, want) << c.click.toStdString();
        EXPECT_EQ(title, QStringLiteral("提示信息"));
        EXPECT_EQ(got, c.expected) << c.click.toStdString();
    }
}

}  // namespace
