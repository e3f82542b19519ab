#include <gtest/gtest.h>

#include "app/czsz.h"
#include "app/gzrysingle.h"
#include "app/session.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"

namespace {

using harness::SchemaDbTest;

class RightsEditorFailureTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator(QStringLiteral("超级用户"));
        app::AddOperator(QStringLiteral("甲"), QStringLiteral("jia-pw"));
        app::AddOperator(QStringLiteral("乙"), QStringLiteral("yi-pw"));
    }
    void TearDown() override {
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
};

// The database going away under an open editor (a failed reconnection, a file taken away) must not
// turn a click on an operator into the end of the program.
TEST_F(RightsEditorFailureTest, ChoosingAnOperatorWhenTheRightsCannotBeReadSaysSo) {
    ScriptedUi ui;
    ui.allowOtherMessages();   // the text is the database's own
    bool clicked = false;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        auto& dm = korvexsDMForm();
        ASSERT_EQ(dm.ADODS_gzry.recordCount(), 2);
        dm.disconnect();
        EXPECT_NO_THROW(f.DBGrid1CellClick(1));
        // No rights are shown under the name of an operator they do not belong to.
        EXPECT_FALSE(dm.ADOQ_czqx.isOpen() && !dm.ADOQ_czqx.isEmpty());
        clicked = true;
    });
    OpenCzsz();
    EXPECT_TRUE(clicked);
    bool errorShown = false;
    for (const auto& m : ui.messages())
        if (m.icon == ui::Icon::Error) errorShown = true;
    EXPECT_TRUE(errorShown);
}

}  // namespace
