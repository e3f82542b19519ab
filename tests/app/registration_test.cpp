#include <gtest/gtest.h>

#include <QSet>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spxxszs.h"
#include "master/xzghs.h"
#include "purchasing/cgjh.h"
#include "purchasing/registration.h"
#include "ui/forms.h"

namespace {

// The desk's commands whose subsystems are not built yet. A subsystem that registers one takes it out of
// here; the test below fails until it does, and fails as well for a listed command that gains an opener.
const QStringList& notBuiltYet() {
    static const QStringList l = {};
    return l;
}

// What the main window shows by itself and never hands to a registry.
const QStringList& framesOwn() {
    static const QStringList l = {cmd::kAboutBox, cmd::kIntroduction, cmd::kHelp};
    return l;
}

class RegistrationTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
    }
    void TearDown() override {
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
};

TEST_F(RegistrationTest, EveryRegisteredCommandHasItsButtonAndEveryButtonItsRegistration) {
    QSet<QString> desk;
    for (const TmainForm::Command& c : mainForm().commands()) desk.insert(c.key);
    const QStringList registered = app::registeredCommands();
    for (const QString& r : registered) EXPECT_TRUE(desk.contains(r)) << "registered without a button: " << r.toStdString();
    for (const QString& key : desk) {
        if (framesOwn().contains(key)) continue;
        const bool expected = !notBuiltYet().contains(key);
        EXPECT_EQ(registered.contains(key), expected) << key.toStdString();
    }
}

TEST_F(RegistrationTest, ACommandRegisteredTwiceIsRefusedAndTheFirstOpenerStays) {
    try {
        app::registerOpener(cmd::kPurchaseReceipt, [] {});
        FAIL() << "a second opener was accepted";
    } catch (const app::RegistrationError& e) {
        EXPECT_EQ(e.text(), "命令“采购进货”已经登记过，不能再次登记！");
    }
    ScriptedUi ui;
    ui.onModal<TcgjhForm>([](TcgjhForm& f) { f.SpeedButton7Click(); });
    app::setCurrentOperator(app::kSuperUser);
    EXPECT_TRUE(app::runOpener(cmd::kPurchaseReceipt));
    EXPECT_EQ(ui.modals().size(), 1u);
}

TEST_F(RegistrationTest, ATakenCallerCodeIsRefusedAndTheFirstTargetStays) {
    struct Case {
        const char* name;
        std::function<void()> add;
        QString text;
    };
    const Case cases[] = {
        {"supplier picker", [] { SupplierPickerTargets().add(kCgjhSupplierCaller, [](const QString&) {}); },
         "“TxzghsForm”的调用代码1已经登记过，不能再次登记！"},
        {"product edit", [] { ProductEditTargets().add(kPurchaseReceiptCaller, [](const SavedProduct&) {}); },
         "“TspxxszsForm”的调用代码3已经登记过，不能再次登记！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.add();
            ADD_FAILURE() << "a taken code was accepted";
        } catch (const ui::RegistrationError& e) {
            EXPECT_EQ(e.text(), c.text);
        }
    }
    SupplierPickerTargets().deliver(kCgjhSupplierCaller, QStringLiteral("甲供货商"));
    EXPECT_EQ(forms::get<TcgjhForm>().Edit1->text(), "甲供货商");
}

// What start-up does with the folders' registrations: every one runs, and all refusals come out together,
// so one start names every clash.
TEST_F(RegistrationTest, EveryRegistrationRunsAndTheRefusalsAreToldTogether) {
    static int later = 0;
    later = 0;
    try {
        app::runRegistrations({
            [] { app::registerOpener(cmd::kPurchaseReceipt, [] {}); },
            [] { ++later; },
            [] { SupplierPickerTargets().add(kCgjhSupplierCaller, [](const QString&) {}); },
            [] { ++later; },
        });
        FAIL() << "the taken registrations were accepted";
    } catch (const app::RegistrationError& e) {
        EXPECT_EQ(e.text(), "命令“采购进货”已经登记过，不能再次登记！\n“TxzghsForm”的调用代码1已经登记过，不能再次登记！");
    }
    EXPECT_EQ(later, 2);
    EXPECT_NO_THROW(app::runRegistrations({[] { ++later; }}));
    EXPECT_EQ(later, 3);
}

// Not only the desk's buttons: a command run from anywhere asks for its right first.
TEST_F(RegistrationTest, ACommandRunDirectlyChecksTheRight) {
    app::setCurrentOperator(QStringLiteral("张三"));
    ScriptedUi ui;
    ui.expectMessage(app::RefusalText(cmd::kPurchaseReceipt)).icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kPurchaseReceipt), app::RunResult::Refused);
    EXPECT_TRUE(ui.modals().empty());
    // the same command for an operator who holds the right
    ui.onModal<TcgjhForm>([](TcgjhForm& f) { f.SpeedButton7Click(); });
    app::setCurrentOperator(app::kSuperUser);
    EXPECT_EQ(app::runCommand(cmd::kPurchaseReceipt), app::RunResult::Ran);
    EXPECT_EQ(app::runCommand(QStringLiteral("没有这个命令")), app::RunResult::NotInstalled);
}

}  // namespace
