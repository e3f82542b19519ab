// Every line dialog of the program opened in each of its modes, one after another in one run, as the windows
// open them: each opening shows every control at its full height, whatever the opening before it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <functional>
#include <string>
#include <vector>

#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loans/khjhxgsp.h"
#include "production/scjgxgsp.h"
#include "purchasing/cgjhxgsp.h"
#include "purchasing/cgthxgsp.h"
#include "purchasing/linedialog.h"
#include "purchasing/returnlines.h"
#include "sales/gkthxgsp.h"
#include "sales/spxsxgsp.h"
#include "stockdocs/bsbyxgsp.h"
#include "stockdocs/cfkbxgsp.h"
#include "stockquery/jthckxgsp.h"
#include "stockquery/kcbjxgsp.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

using harness::SchemaDbTest;

// The height a layout owes a control: its explicit minimum, else what its size policy lets it shrink to.
int owedHeight(const QWidget* w) {
    int h = w->sizeHint().height();
    if (w->sizePolicy().verticalPolicy() & QSizePolicy::ShrinkFlag) h = w->minimumSizeHint().height();
    if (w->minimumHeight() > 0) h = w->minimumHeight();
    return std::min(std::max(h, 0), w->maximumHeight());
}

bool isControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

bool insideItemView(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

void expectEveryControlWhole(QDialog& d, const std::string& opening) {
    int checked = 0;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisible() || !isControl(w) || insideItemView(w, &d)) continue;
        ++checked;
        EXPECT_GE(w->height(), owedHeight(w))
            << opening << ": " << w->metaObject()->className() << " " << w->objectName().toStdString() << " \""
            << w->property("text").toString().toStdString() << "\" in a dialog of " << d.width() << "x"
            << d.height();
    }
    EXPECT_GT(checked, 4) << opening;
}

// One opening: what it is called, how the window opens the dialog (ending in ui::showModal) and whether the
// operator confirms it (else it is cancelled).
struct Opening {
    std::string name;
    std::function<void()> open;
    bool confirm = false;
};

class EveryLineDialog : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        productrows::addProduct(conn(), "6901234567892", "不锈钢螺丝");
        conn().exec("update [商品信息] set [库存数量]=10");
        // The sale's working line, as the basket line a new line writes: a change shows the same texts.
        conn().exec("insert into [临时销售单] values(1,'不锈钢螺丝','个','','',2.5,1,1,2.5,'6901234567892')");
    }

    static LineProduct product() { return *ReadLineProduct("6901234567892"); }

    // A dialog of the shared line dialog, as its callers open it: a new line with the history (where the
    // dialog has one), a change without.
    template <class D>
    static Opening lineDialog(const char* name, int mode, bool isNew) {
        return {std::string(name) + (isNew ? " new" : " change") + " mode " + std::to_string(mode), [mode, isNew] {
                    auto& d = forms::get<D>();
                    d.Fill(product(), "10", 2.5, "1");
                    d.ShowHistory(isNew);
                    d.LineMode = mode;
                    d.IsNew = isNew ? 1 : 0;
                    ui::showModal(&d);
                }};
    }

    template <class D>
    static Opening plainDialog(const char* name, int mode, bool isNew, std::function<void(D&)> fill) {
        return {std::string(name) + (isNew ? " new" : " change") + " mode " + std::to_string(mode),
                [mode, isNew, fill] {
                    auto& d = forms::get<D>();
                    if (fill) fill(d);
                    d.LineMode = mode;
                    d.IsNew = isNew;
                    ui::showModal(&d);
                }};
    }

    ScriptedUi ui;
};

TEST_F(EveryLineDialog, EachModeOneAfterAnotherShowsEveryControlAtItsFullHeight) {
    auto& dm = korvexsDMForm();
    std::vector<Opening> openings = {
        // The sales line dialog through the sales windows' own calls: the basket, the sale's lines, the
        // pending sale's lines and the counter's lines.
        {"商品销售 new basket line", [] { ShowNewSaleLine(product(), 10, 2.5); }, true},
        {"商品销售 change basket line", [&dm] { ShowChangeSaleLine(dm.ADODS_tmpxzxsd, kSaleBasketLine); }},
        {"商品销售 修改", [&dm] { dm.ADODS_tmpxsd.open(); ShowChangeSaleLine(dm.ADODS_tmpxsd, kSaleWorkingLine); }},
        {"商品销售 new basket line again", [] { ShowNewSaleLine(product(), 10, 2.5); }},
        {"pending sale 修改", [&dm] { ShowChangeSaleLine(dm.ADODS_tmpxsd, kPendingSaleLine); }},
        {"counter 修改商品", [&dm] { ShowChangeSaleLine(dm.ADODS_tmpxsd, kRetailLine); }},
    };
    for (const Opening& o : {lineDialog<TcgjhxgspForm>("采购进货", kBasketLine, true),
                             lineDialog<TcgjhxgspForm>("采购进货", kBasketLine, false),
                             lineDialog<TcgjhxgspForm>("采购进货", kWorkingLine, false),
                             lineDialog<TcgjhxgspForm>("采购进货", kPendingLine, false),
                             lineDialog<TcgjhxgspForm>("采购进货", kBasketLine, true),
                             lineDialog<TcgthxgspForm>("采购退货", kReturnBasketLine, true),
                             lineDialog<TcgthxgspForm>("采购退货", kReturnBasketLine, false),
                             lineDialog<TcgthxgspForm>("采购退货", kReturnWorkingLine, false),
                             lineDialog<TgkthxgspForm>("顾客退货", kReturnBasketLine, true),
                             lineDialog<TgkthxgspForm>("顾客退货", kReturnBasketLine, false),
                             lineDialog<TgkthxgspForm>("顾客退货", kReturnWorkingLine, false),
                             lineDialog<TcfkbxgspForm>("拆分捆绑", kSplitBundleBasketLine, true),
                             lineDialog<TcfkbxgspForm>("拆分捆绑", kSplitBundleBasketLine, false),
                             lineDialog<TcfkbxgspForm>("拆分捆绑", kSplitLine, false),
                             lineDialog<TcfkbxgspForm>("拆分捆绑", kBundleLine, false)})
        openings.push_back(o);
    const auto loan = [](TkhjhxgspForm& d) { d.FillFromProduct("6901234567892", "10", "1"); };
    const auto production = [](TscjgxgspForm& d) { d.Prepare("6901234567892", {}, 1.5, "1"); };
    const auto writeOff = [](TbsbyxgspForm& d) { d.Fill(product(), "10", "1", ""); };
    for (const Opening& o : {plainDialog<TkhjhxgspForm>("借货", kStockBasketLine, true, loan),
                             plainDialog<TkhjhxgspForm>("借货", kStockBasketLine, false, loan),
                             plainDialog<TkhjhxgspForm>("借货", kStockWorkingLine, false, loan),
                             plainDialog<TscjgxgspForm>("生产加工", kProductionPickLine, true, production),
                             plainDialog<TscjgxgspForm>("生产加工", kProductionPickLine, false, production),
                             plainDialog<TscjgxgspForm>("生产加工", kProductionWorkingLine, false, production),
                             plainDialog<TscjgxgspForm>("生产加工", kProductionPendingLine, false, production),
                             plainDialog<TbsbyxgspForm>("报损报溢", kPickedWriteOffLine, true, writeOff),
                             plainDialog<TbsbyxgspForm>("报损报溢", kPickedWriteOffLine, false, writeOff),
                             plainDialog<TbsbyxgspForm>("报损报溢", kWorkingWriteOffLine, false, writeOff),
                             plainDialog<TjthckxgspForm>("进退货参考", 1, true, {}),
                             plainDialog<TjthckxgspForm>("进退货参考", 1, false, {}),
                             plainDialog<TjthckxgspForm>("进退货参考", 2, true, {}),
                             plainDialog<TjthckxgspForm>("进退货参考", 2, false, {})})
        openings.push_back(o);
    openings.push_back({"库存报警 修改", [] { ui::showModal(&forms::get<TkcbjxgspForm>()); }});

    // Twice through the whole table: the second round opens each dialog after all the others.
    for (int round = 1; round <= 2; ++round)
        for (const Opening& o : openings) {
            SCOPED_TRACE(o.name);
            const std::string name = o.name + " (round " + std::to_string(round) + ")";
            const bool confirm = o.confirm && round == 1;
            ui.onModal<QDialog>([&name, confirm](QDialog& d) {
                QCoreApplication::processEvents();   // as the dialog's own event loop would
                expectEveryControlWhole(d, name);
                if (confirm) {
                    if (auto* line = qobject_cast<LineDialog*>(&d)) line->BitBtn1->click();
                }
                if (d.isVisible()) d.reject();
            });
            o.open();
            QCoreApplication::processEvents();   // as the window's event loop goes on after the dialog
            ui.verify();
        }
}

}  // namespace
