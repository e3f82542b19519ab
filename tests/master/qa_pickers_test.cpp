#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/xzyg.h"
#include "master/ygszs.h"
#include "ui/forms.h"

using namespace partytest;

namespace {

// The salesperson picker after its employee window saved, while a search text narrows its list.
class SalespersonPickerSearch : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // Scoped: the salesperson window registers the same code once registerAllOpeners has run.
        target = std::make_unique<ui::HandBack<const SalespersonChoice&>::Scoped>(
            SalespersonPickerTargets(), kSalespersonPickerCaller, [this](const SalespersonChoice& c) { chosen = c; });
        addEmployee(conn(), "小陈", "业务员");
        addEmployee(conn(), "老王", "经理");
    }
    void TearDown() override {
        target.reset();
        SchemaDbTest::TearDown();
    }

    std::unique_ptr<ui::HandBack<const SalespersonChoice&>::Scoped> target;
    SalespersonChoice chosen;
    ScriptedUi ui;
};

// A saved employee the search does not find must still be the one "确定" hands over, never another row.
TEST_F(SalespersonPickerSearch, ANewEmployeeOutsideTheSearchIsTheOneChosen) {
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        e.Edit1->setText("小新");
        e.Edit2->setText("文员");
        e.BitBtn1Click();
    });
    ui.onModal<TxzygForm>([&](TxzygForm& f) {
        f.Edit1->setText("业务员");   // finds 小陈 only
        f.BitBtn1Click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.dataset().fieldText("员工姓名"), "小新");
        f.BitBtn3Click();
    });
    forms::get<TxzygForm>().OpenPartyPicker();
    EXPECT_EQ(chosen.name, "小新");
    EXPECT_EQ(chosen.post, "文员");
}

TEST_F(SalespersonPickerSearch, AChangeThatLeavesTheSearchStillChoosesTheChangedEmployee) {
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        e.Edit2->setText("经理");   // 小陈 no longer holds the searched post
        e.BitBtn1Click();
    });
    ui.onModal<TxzygForm>([&](TxzygForm& f) {
        f.Edit1->setText("业务员");
        ASSERT_EQ(f.dataset().fieldText("员工姓名"), "小陈");
        f.BitBtn2Click();
        EXPECT_EQ(f.dataset().fieldText("员工姓名"), "小陈");
        f.BitBtn3Click();
    });
    forms::get<TxzygForm>().OpenPartyPicker();
    EXPECT_EQ(chosen.name, "小陈");
    EXPECT_EQ(chosen.post, "经理");
}

// While the saved employee matches the search, the search stays as typed.
TEST_F(SalespersonPickerSearch, ASavedEmployeeTheSearchFindsKeepsTheSearch) {
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        e.Edit1->setText("小新");
        e.Edit2->setText("业务员");
        e.BitBtn1Click();
    });
    ui.onModal<TxzygForm>([&](TxzygForm& f) {
        f.Edit1->setText("业务员");
        f.BitBtn1Click();
        EXPECT_EQ(f.Edit1->text(), "业务员");
        EXPECT_EQ(f.dataset().recordCount(), 2);
        EXPECT_EQ(f.dataset().fieldText("员工姓名"), "小新");
        f.BitBtn4Click();
    });
    forms::get<TxzygForm>().OpenPartyPicker();
    EXPECT_TRUE(chosen.name.isEmpty());
}

}  // namespace
