#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/commands.h"
#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "relations/bjgl.h"
#include "relations/bjreport.h"
#include "relations/bjspxx.h"
#include "relations/quotationentry.h"
#include "relations/registration.h"
#include "relationsfixture.h"
#include "ui/categorytree.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

namespace {

const QuotationSide& customer() { return QuotationSide::Customer(); }
const QuotationSide& supplier() { return QuotationSide::Supplier(); }

class QuotationTest : public RelationsTest {
protected:
    void SetUp() override {
        RelationsTest::SetUp();
        addProduct("P001", "螺丝", "M6", "黑", 1.5, 2.5);
        addProduct("P002", "螺母", "M8", "白", 3, 4.25);
        addProduct("P003", "垫片", "", "", 0.2, 0.35);
    }

    void addProduct(const QString& code, const QString& name, const QString& model, const QString& colour,
                    double purchase, double sale) {
        productrows::addProduct(conn(), code, name);
        conn().exec("update [商品信息] set [规格型号]=:m,[颜色]=:c,[预设进价]=:p,[预设售价]=:s where [商品编号]=:k",
                    {{"m", model}, {"c", colour}, {"p", purchase}, {"s", sale}, {"k", code}});
    }

    // A stored quotation row dated `date`.
    qint64 addQuotation(const QuotationSide& side, const QString& party, const QString& code, const QString& date,
                        double price) {
        return partytest::addRow(conn(),
                                 QStringLiteral("insert into [%1] ([%2],[商品编号],[商品名称],[单位],[规格型号],[颜色],[报价日期],"
                                                "[%3],[预设进价],[预设售价],[备注]) select :p,[商品编号],[商品名称],[单位],"
                                                "[规格型号],[颜色],:d,:b,[预设进价],[预设售价],'' from [商品信息] "
                                                "where [商品编号]=:k")
                                     .arg(side.table, side.partyColumn, side.priceColumn),
                                 {{"p", party}, {"d", date}, {"b", price}, {"k", code}});
    }

    // The management window opened by its command; `body` runs while it is shown, then 退出.
    void inWindow(const std::function<void(TbjglForm&)>& body) {
        ui.onModal<TbjglForm>([&](TbjglForm& w) {
            body(w);
            w.Exit();
        });
        ASSERT_EQ(app::runCommand(cmd::kQuotations), app::RunResult::Ran);
        ui.verify();
    }

    // The side's entry window opened by 增加报价 in the management window; `body` runs while it is shown
    // and leaves it as it likes (a window it leaves open is rejected: the close box).
    void inEntry(TbjglForm& w, const QuotationSide& side, const std::function<void(QuotationEntryWindow&)>& body) {
        ui.onModal<QuotationEntryWindow>([&](QuotationEntryWindow& e) {
            EXPECT_EQ(&e.side(), &side);
            body(e);
        });
        w.AddQuotation(side);
    }

    // 加入所选商品 on a product of the first list, priced in the dialog (the offered price when `price` is
    // negative).
    void addLine(QuotationEntryWindow& e, const QString& code, double price = -1) {
        auto& dm = korvexsDMForm();
        ASSERT_TRUE(dm.ADODS_bjspqd.locate("商品编号", code));
        ui.onModal<TbjspxxForm>([price](TbjspxxForm& d) {
            EXPECT_EQ(d.IsNew, 1);
            EXPECT_EQ(d.LineMode, 1);
            if (price >= 0) d.CurrencyEdit1->setValue(price);
            d.BitBtn1Click();
        });
        e.BitBtn1Click();
    }

    static void chooseParty(QuotationEntryWindow& e, const QString& party, const QString& quoter = {}) {
        e.Edit2->setText(party);
        if (e.ComboBox1) e.ComboBox1->setCurrentIndex(e.ComboBox1->findText(quoter));
    }

    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList out;
        const int c = ds.fieldIndex(name);
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.text(r, c);
        return out;
    }

    // Every row a select gives, its values joined by "|".
    QStringList storedRows(const QString& sql, const db::Params& p = {}) {
        db::Dataset ds(&conn(), sql);
        for (const auto& [name, value] : p) ds.param(name, value);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList r;
            for (int c = 0; c < ds.fieldCount(); ++c) r << ds.fieldText(c);
            out << r.join('|');
        }
        return out;
    }

    int rows(const QuotationSide& side) { return count(QStringLiteral("select count(*) from [%1]").arg(side.table)); }
};

// One save: every working line becomes one row with the product's unit, size (规格), colour and preset
// prices as they are at saving, the party, quoter and remark trimmed, today's date; a product added twice
// gives two rows. Both sides, each with its own table, offered price and quoter.
TEST_F(QuotationTest, SavingWritesOneRowPerLineWithTheProductFrozenAndTodaysDate) {
    struct Case {
        const QuotationSide* side;
        QString quoter;
        double offeredFirst;   // the first line keeps the dialog's offer
    };
    for (const Case& c : {Case{&customer(), "李四", 2.5}, Case{&supplier(), {}, 1.5}}) {
        SCOPED_TRACE(c.side->table.toStdString());
        inWindow([&](TbjglForm& w) {
            // a filter set before the save is not applied to the refreshed list
            addQuotation(*c.side, "别家", "P003", today(), 9);
            w.tab(*c.side).name->setText("不存在的名称");
            w.Query(*c.side);
            EXPECT_EQ(c.side->list().recordCount(), 0);
            inEntry(w, *c.side, [&](QuotationEntryWindow& e) {
                EXPECT_EQ(e.ComboBox1 != nullptr, c.side->hasQuoter);
                if (e.ComboBox1) {
                    EXPECT_EQ(e.ComboBox1->currentIndex(), -1);
                }
                addLine(e, "P001");
                addLine(e, "P002", 3.875);
                addLine(e, "P001", 2.125);
                EXPECT_EQ(column(korvexsDMForm().ADODS_tmpbjd, "序号"), (QStringList{"1", "2", "3"}));
                chooseParty(e, "  华东商贸  ", c.quoter);
                e.Edit3->setText(" 含税 ");
                // the product's prices change after the lines were added: the save takes them as they are now
                conn().exec("update [商品信息] set [预设售价]=5,[单位]='盒' where [商品编号]='P002'");
                e.BitBtn4Click();
                EXPECT_FALSE(e.isVisible());
            });
            const auto& list = c.side->list();
            EXPECT_EQ(list.recordCount(), 4);   // unfiltered: the three rows and the earlier one
            EXPECT_EQ(w.tab(*c.side).name->text(), "不存在的名称");
        });
        const QStringList stored = storedRows(
            QStringLiteral("select [%1],[商品编号],[商品名称],[单位],[规格型号],[颜色],[报价日期],[%2],[预设进价],[预设售价],"
                           "[备注]%3 from [%4] where [%1]='华东商贸' order by [编号]")
                .arg(c.side->partyColumn, c.side->priceColumn, c.side->hasQuoter ? QStringLiteral(",[报价人]") : QString(),
                     c.side->table));
        const QString t = today();
        const QString q = c.side->hasQuoter ? QStringLiteral("|李四") : QString();
        EXPECT_EQ(stored, (QStringList{
                              "华东商贸|P001|螺丝|个|M6|黑|" + t + "|" + QString::number(c.offeredFirst) + "|1.5|2.5|含税" + q,
                              "华东商贸|P002|螺母|盒|M8|白|" + t + "|3.875|3|5|含税" + q,
                              "华东商贸|P001|螺丝|个|M6|黑|" + t + "|2.125|1.5|2.5|含税" + q,
                          }));
    }
}

// The refusals stop before anything is written and keep the window open; a save with no lines passes
// them, writes nothing and closes.
TEST_F(QuotationTest, RefusalsKeepTheWindowOpenAndASaveWithoutLinesClosesIt) {
    inWindow([&](TbjglForm& w) {
        inEntry(w, customer(), [&](QuotationEntryWindow& e) {
            addLine(e, "P001");
            ui.expectMessage("客户名称不能为空！").icon(ui::Icon::Error);
            e.Edit2->setText("   ");
            EXPECT_FALSE(e.Save());
            ui.expectMessage("报价人不能为空！").icon(ui::Icon::Error);
            e.Edit2->setText("华东商贸");
            EXPECT_FALSE(e.Save());
            ui.verify();
            EXPECT_EQ(rows(customer()), 0);
            EXPECT_EQ(korvexsDMForm().ADODS_tmpbjd.recordCount(), 1);
            ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn2->click(); });
            e.BitBtn5Click();
            EXPECT_FALSE(e.isVisible());
        });
        inEntry(w, supplier(), [&](QuotationEntryWindow& e) {
            EXPECT_EQ(korvexsDMForm().ADODS_tmpbjd.recordCount(), 0);   // emptied on opening
            ui.expectMessage("供货商名称不能为空！").icon(ui::Icon::Error);
            e.BitBtn4Click();
            ui.verify();
            EXPECT_TRUE(e.isVisible());
            e.Edit2->setText("北方钢材厂");
            e.BitBtn4Click();
            EXPECT_FALSE(e.isVisible());
        });
    });
    EXPECT_EQ(rows(customer()) + rows(supplier()), 0);
}

// The mend: a line whose product is gone stops the save before any row is written, names the line and
// selects it; once it is deleted, the save writes every other line exactly once.
TEST_F(QuotationTest, ALineWhoseProductIsGoneStopsTheSaveBeforeAnyRowAndTheNextSaveWritesEachOnce) {
    inWindow([&](TbjglForm& w) {
        inEntry(w, customer(), [&](QuotationEntryWindow& e) {
            addLine(e, "P001");
            addLine(e, "P002");
            addLine(e, "P003");
            chooseParty(e, "华东商贸", "张三");
            conn().exec("delete from [商品信息] where [商品编号]='P002'");
            auto& lines = korvexsDMForm().ADODS_tmpbjd;
            lines.first();
            ui.expectMessage("该行商品编号不正确，请核查！").icon(ui::Icon::Error);
            e.BitBtn4Click();
            ui.verify();
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(rows(customer()), 0);
            EXPECT_EQ(lines.fieldText("商品编号"), "P002");
            // 修改 on that line does nothing: its product is gone
            e.BitBtn2Click();
            ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
            e.BitBtn3Click();
            EXPECT_EQ(column(lines, "商品编号"), (QStringList{"P001", "P003"}));
            EXPECT_EQ(column(lines, "序号"), (QStringList{"1", "2"}));
            e.BitBtn4Click();
            EXPECT_FALSE(e.isVisible());
        });
    });
    EXPECT_EQ(text("select group_concat([商品编号]) from [我方报价]"), "P001,P003");
}

// "取消": 是 saves and closes (a refusal keeps it open), 否 closes without saving, 取消 and the dialog's
// close box stay with the lines; with no lines it closes without asking.
TEST_F(QuotationTest, CancelAsksOnlyOverLinesAndFollowsTheAnswer) {
    struct Case {
        const char* what;
        int button;   // 1 是, 2 否, 3 取消, 0 the close box
        bool party;
        bool closes;
        int saved;
    };
    const Case cases[] = {
        {"save", 1, true, true, 1},   {"save refused", 1, false, false, 0}, {"discard", 2, true, true, 0},
        {"stay", 3, true, false, 0},  {"close box", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().exec("delete from [供货商报价]");
        inWindow([&](TbjglForm& w) {
            inEntry(w, supplier(), [&](QuotationEntryWindow& e) {
                addLine(e, "P001");
                if (c.party) e.Edit2->setText("北方钢材厂");
                if (!c.party) ui.expectMessage("供货商名称不能为空！");
                ui.onModal<TbcxwForm>([&](TbcxwForm& f) {
                    EXPECT_EQ(f.Label1->text(), "所选商品还未保存，是否保存？");
                    switch (c.button) {
                    case 1: f.BitBtn1->click(); break;
                    case 2: f.BitBtn2->click(); break;
                    case 3: f.BitBtn3->click(); break;
                    default: f.reject(); break;
                    }
                });
                e.BitBtn5Click();
                EXPECT_EQ(e.isVisible(), !c.closes);
                if (!c.closes) {
                    EXPECT_EQ(korvexsDMForm().ADODS_tmpbjd.recordCount(), 1);
                }
                EXPECT_EQ(rows(supplier()), c.saved);
            });
        });
    }
    inWindow([&](TbjglForm& w) {
        inEntry(w, customer(), [&](QuotationEntryWindow& e) {
            e.BitBtn5Click();   // no lines: no question
            EXPECT_FALSE(e.isVisible());
        });
    });
}

// 修改 of a working line and 修改报价 of a listed row (LineMode 1, 2 and 3) change the price only: the dialog
// shows the stored prices, and the row keeps its date and its frozen columns.
TEST_F(QuotationTest, ChangingAPriceChangesOnlyThePrice) {
    const qint64 own = addQuotation(customer(), "华东商贸", "P002", QDate::currentDate().addDays(-3).toString("yyyy-MM-dd"), 4);
    const qint64 theirs = addQuotation(supplier(), "北方钢材厂", "P001", today(), 1.25);
    // the product changes after quoting: the stored prices are what the dialog shows
    conn().exec("update [商品信息] set [预设进价]=99,[预设售价]=99,[规格型号]='新' where [商品编号] in ('P001','P002')");
    auto snapshot = [&](const QuotationSide& side, qint64 id) {
        const auto r = conn().readRow(QStringLiteral("select * from [%1] where [编号]=:id").arg(side.table), {{"id", id}});
        QStringList s;
        if (r)
            for (const QVariant& v : *r) s << v.toString();
        return s;
    };
    const QStringList ownBefore = snapshot(customer(), own), theirsBefore = snapshot(supplier(), theirs);
    inWindow([&](TbjglForm& w) {
        for (const QuotationSide* side : {&customer(), &supplier()}) {
            ui.onModal<TbjspxxForm>([side](TbjspxxForm& d) {
                EXPECT_EQ(d.LineMode, side->changeLineMode);
                EXPECT_EQ(d.IsNew, 0);
                EXPECT_EQ(d.Label9->text(), side->priceCaption);
                EXPECT_EQ(d.Label7->text(), side == &QuotationSide::Customer() ? "3" : "1.5");
                EXPECT_EQ(d.Label8->text(), side == &QuotationSide::Customer() ? "4.25" : "2.5");
                d.CurrencyEdit1->setValue(7.125);
                d.BitBtn1Click();
            });
            w.ChangeQuotation(*side);
            EXPECT_DOUBLE_EQ(side->list().fieldNumber(side->priceColumn), 7.125);
        }
        // a working line: the product's current prices, the line's price changed
        inEntry(w, customer(), [&](QuotationEntryWindow& e) {
            addLine(e, "P003", 0.5);
            ui.onModal<TbjspxxForm>([](TbjspxxForm& d) {
                EXPECT_EQ(d.IsNew, 0);
                EXPECT_EQ(d.CurrencyEdit1->text(), "0.500");
                d.CurrencyEdit1->setValue(0.75);
                d.BitBtn1Click();
            });
            e.BitBtn2Click();
            EXPECT_EQ(column(korvexsDMForm().ADODS_tmpbjd, "报价"), QStringList{"0.75"});
            static_cast<QDialog&>(e).reject();   // the close box: nothing saved
        });
    });
    QStringList ownAfter = ownBefore, theirsAfter = theirsBefore;
    ownAfter[8] = "7.125";      // 我方报价
    theirsAfter[8] = "7.125";   // 供货商报价
    EXPECT_EQ(snapshot(customer(), own), ownAfter);
    EXPECT_EQ(snapshot(supplier(), theirs), theirsAfter);
    EXPECT_EQ(rows(customer()), 1);
}

// The period is inclusive at both ends, a reversed one lists nothing; 查询 narrows by party and product
// name, literally; 删除报价 asks first; on an empty list change and delete do nothing.
TEST_F(QuotationTest, ThePeriodIsInclusiveAndQueryNarrowsByPartyAndProduct) {
    addQuotation(customer(), "华东商贸", "P001", "2024-03-01", 1);
    addQuotation(customer(), "华东商贸", "P002", "2024-03-31", 2);
    addQuotation(customer(), "华南50%", "P001", "2024-03-15", 3);
    addQuotation(customer(), "华东商贸", "P003", "2024-04-01", 4);
    addQuotation(customer(), "华东商贸", "P003", "2024-02-29", 5);
    inWindow([&](TbjglForm& w) {
        TbjglForm::Tab& t = w.tab(customer());
        EXPECT_EQ(t.from->date(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(t.to->date(), QDate::currentDate());
        auto& list = customer().list();
        EXPECT_EQ(list.recordCount(), 0);
        struct Case {
            const char* from;
            const char* to;
            const char* name;
            const char* product;
            QStringList prices;   // in list order: party, then product code
        };
        const Case cases[] = {
            {"2024-03-01", "2024-03-31", "", "", {"1", "2", "3"}},
            {"2024-03-01", "2024-03-31", " 华东 ", "", {"1", "2"}},
            {"2024-03-01", "2024-03-31", "", "螺", {"1", "2", "3"}},
            {"2024-03-01", "2024-03-31", "华东", "螺母", {"2"}},
            {"2024-03-01", "2024-03-31", "50%", "", {"3"}},
            {"2024-03-01", "2024-03-31", "%", "螺丝", {"3"}},
            {"2024-03-31", "2024-03-01", "", "", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + "/" + c.product);
            t.from->setDateText(c.from);
            t.to->setDateText(c.to);
            t.name->setText(QString::fromUtf8(c.name));
            t.product->setText(QString::fromUtf8(c.product));
            w.Query(customer());
            EXPECT_EQ(column(list, "我方报价"), c.prices);
        }
        // 删除报价: Cancel keeps, OK deletes the current row
        t.name->setText("50%");
        t.product->clear();
        t.from->setDateText("2024-03-01");
        t.to->setDateText("2024-03-31");
        w.Query(customer());
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Cancel).icon(ui::Icon::Question);
        w.DeleteQuotation(customer());
        EXPECT_EQ(rows(customer()), 5);
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        w.DeleteQuotation(customer());
        EXPECT_EQ(rows(customer()), 4);
        EXPECT_EQ(list.recordCount(), 0);
        w.ChangeQuotation(customer());
        w.DeleteQuotation(customer());
    });
}

// The printout: the title follows the name field as typed (queried or not), the period and the count of the
// rows shown.
TEST_F(QuotationTest, ThePrintTitleFollowsTheNameFieldAndTheCountTheRowsShown) {
    addQuotation(customer(), "华东商贸", "P001", today(), 1);
    addQuotation(customer(), "华南", "P002", today(), 2);
    addQuotation(supplier(), "北方钢材厂", "P003", today(), 3);
    inWindow([&](TbjglForm& w) {
        struct Case {
            const QuotationSide* side;
            const char* name;
            bool query;
            const char* title;
            const char* count;
        };
        const Case cases[] = {
            {&customer(), "", false, "（全部客户）报价表", "记录数：2"},
            {&customer(), " 华东 ", true, "（华东）报价表", "记录数：1"},
            {&customer(), "华南", false, "（华南）报价表", "记录数：1"},   // typed after the last 查询
            {&supplier(), "", true, "（全部供货商）报价表", "记录数：1"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            TbjglForm::Tab& t = w.tab(*c.side);
            t.name->setText(QString::fromUtf8(c.name));
            if (c.query) w.Query(*c.side);
            const QStringList texts =
                partytest::allTexts(*RenderQuotationList(*c.side, t.name->text(), t.from->dateText(), t.to->dateText()));
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << texts.join(' ').toStdString();
            EXPECT_TRUE(texts.contains("统计日期：" + t.from->dateText() + " 至 " + t.to->dateText()));
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.count)));
            EXPECT_TRUE(texts.contains(c.side->partyColumn));
        }
        w.Print(customer());
        EXPECT_EQ(partytest::takePreviews().size(), 1u);
    });
}

// The entry window's two product lists: the search narrows both and drops the category of the second, the
// tree narrows the second, and 加入所选商品 takes the product of the tab shown.
TEST_F(QuotationTest, TheSearchAndTheTreeNarrowTheProductListsAndAddingTakesTheShownTabsProduct) {
    const int tools = productrows::addCategory(conn(), "五金", 0);
    const int bolts = productrows::addCategory(conn(), "螺栓", tools);
    conn().exec("update [商品信息] set [类别编号]=:k where [商品编号] in ('P001','P003')", {{"k", bolts}});
    inWindow([&](TbjglForm& w) {
        inEntry(w, supplier(), [&](QuotationEntryWindow& e) {
            auto& dm = korvexsDMForm();
            e.PageControl1->setCurrentIndex(1);
            e.TreeView1->expandAll();
            e.TreeView1Click(e.TreeView1->visualItemRect(e.TreeView1->findNode(bolts)).center());
            EXPECT_EQ(productrows::visibleCodes(dm.ADODS_bjsplb), (QStringList{"P001", "P003"}));
            e.Edit1->setText("螺");
            EXPECT_EQ(productrows::visibleCodes(dm.ADODS_bjspqd), (QStringList{"P001", "P002"}));
            EXPECT_EQ(productrows::visibleCodes(dm.ADODS_bjsplb), (QStringList{"P001", "P002"}));
            e.Edit1->clear();
            EXPECT_EQ(dm.ADODS_bjspqd.recordCount(), 3);
            EXPECT_EQ(dm.ADODS_bjsplb.recordCount(), 3);
            dm.ADODS_bjspqd.locate("商品编号", "P001");
            dm.ADODS_bjsplb.locate("商品编号", "P002");
            ui.onModal<TbjspxxForm>([](TbjspxxForm& d) {
                EXPECT_EQ(d.Label5->text(), "P002");
                EXPECT_EQ(d.Label9->text(), "供货商报价：");
                EXPECT_EQ(d.CurrencyEdit1->value(), 3);   // the preset purchase price
                d.BitBtn2Click();                          // 退出: nothing written
            });
            e.BitBtn1Click();
            EXPECT_EQ(dm.ADODS_tmpbjd.recordCount(), 0);
            static_cast<QDialog&>(e).reject();
        });
    });
    // the close box dropped the filters with the lists
    EXPECT_TRUE(korvexsDMForm().ADODS_bjsplb.filter().isEmpty());
}

// Tab walks the selected-products side as it is laid out: the party, the quoter, the remark, the buttons,
// the lines; the quoter is not left to the end of the window.
TEST_F(QuotationTest, TabWalksThePartySideInTheOrderItIsLaidOut) {
    // The names of the widgets of `among` in the order Tab reaches them.
    const auto tabOrder = [](QWidget& window, const QList<QWidget*>& among) {
        QStringList order;
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
            if (among.contains(w)) order << w->objectName();
        return order.join(' ').toStdString();
    };
    inWindow([&](TbjglForm& w) {
        for (const QuotationSide* side : {&customer(), &supplier()}) {
            SCOPED_TRACE(side->table.toStdString());
            inEntry(w, *side, [&](QuotationEntryWindow& e) {
                QList<QWidget*> laidOut{e.Edit2};
                if (e.ComboBox1) laidOut << e.ComboBox1;
                laidOut << e.Edit3 << e.BitBtn2 << e.BitBtn3 << e.BitBtn4 << e.BitBtn5 << e.DBGrid3;
                QStringList expected;
                for (QWidget* x : laidOut) expected << x->objectName();
                EXPECT_EQ(tabOrder(e, laidOut), expected.join(' ').toStdString());
                e.BitBtn5Click();
            });
        }
    });
}

// The pickers hand their name to the field of their caller; the opener refuses without the right.
TEST_F(QuotationTest, PickersFillTheirFieldsAndTheOpenerChecksTheRight) {
    inWindow([&](TbjglForm& w) {
        CustomerPickerTargets().deliver(kQuotationCustomerCaller, "华东商贸");
        SupplierPickerTargets().deliver(kQuotationSupplierCaller, "北方钢材厂");
        EXPECT_EQ(w.Edit1->text(), "华东商贸");
        EXPECT_EQ(w.Edit3->text(), "北方钢材厂");
        inEntry(w, customer(), [&](QuotationEntryWindow& e) {
            CustomerPickerTargets().deliver(kQuotationEntryCustomerCaller, "华南");
            EXPECT_EQ(e.Edit2->text(), "华南");
            e.BitBtn5Click();
        });
        inEntry(w, supplier(), [&](QuotationEntryWindow& e) {
            SupplierPickerTargets().deliver(kQuotationEntrySupplierCaller, "南方");
            EXPECT_EQ(e.Edit2->text(), "南方");
            e.BitBtn5Click();
        });
    });
    partytest::addRow(conn(), "insert into [操作人员] ([操作人员],[操作密码]) values('赵六','')", {});
    app::setCurrentOperator("赵六");
    ui.expectMessage("对不起，您无权进行报价管理！").icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kQuotations), app::RunResult::Refused);
}

}  // namespace
