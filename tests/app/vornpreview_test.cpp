/*
 * Drives the print preview window through its own buttons and slider, on documents rendered for
 * each test. The PreviewTest fixture installs a recording seam in place of the printer before a
 * test, and afterwards deletes the previews still open before it takes the seam away. The
 * PreviewPrinting tests work without the fixture: they pick their own seam, print real PDF files
 * into the temp folder and delete their previews themselves. A preview frees itself after closing,
 * so a test that looks at one after that must hold it in a QPointer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include "app/vornpreview.h"
#include "pdfprinting.h"
#include "report/error.h"
#include "report/painting.h"
#include "report/printer.h"
#include "report/report.h"
#include "scriptedui.h"

namespace {

// A report of `pages` pages: one detail band per row, each the height of the whole content area.
std::shared_ptr<const report::Document> pages(int count, report::Paper paper = report::Paper::a4()) {
    report::Report r;
    r.setPaper(paper);
    r.setTitle(QStringLiteral("测试报表"));
    // The band takes the paper height less the top and bottom margins, so two rows cannot share a
    // page and the row count becomes the page count. Paper 72 mm high with 5 mm margins gives 72 -
    // 5 - 5 = 62 mm.
    const double h = paper.pageSizeMm().height() - paper.marginsMm.top() - paper.marginsMm.bottom();
    r.detail().setHeight(h).addField(QStringLiteral("No"), {0, 0, 30, 6}, QStringLiteral("n"));
    auto rows = std::make_shared<report::MemoryRows>(QStringList{QStringLiteral("n")});
    for (int i = 1; i <= count; ++i) rows->addRow({i});
    r.setRows(rows);
    return r.render();
}

// Plain processEvents() leaves deleteLater() requests waiting, so these are sent by hand between
// two passes. The first pass delivers layout, show and close events, and the second whatever the
// deletions posted.
void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Prints nothing and keeps only the addresses it is handed, so tests can check that the same
// document and the same printer arrive. A test that compares a document must keep it alive itself.
class RecordingPrinter : public report::PrinterSeam {
public:
    bool setup(QPrinter& printer, QWidget*) override {
        ++setups;
        setupPrinter = &printer;
        return true;
    }
    void print(const report::Document& doc, QPrinter& printer) override {
        // Thrown before anything is recorded, so a failed print leaves `printed` and `printedOn`
        // as they were.
        if (fail) throw report::Error(QStringLiteral("无法打开打印机：X"));
        printed.push_back(&doc);
        printedOn = &printer;
    }
    int setups = 0;
    bool fail = false;
    QPrinter* setupPrinter = nullptr;
    QPrinter* printedOn = nullptr;
    std::vector<const report::Document*> printed;
};

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override { report::installPrinterSeam(seam); }
    void TearDown() override {
        // The previews are gathered before the first is deleted. If one deletion takes another
        // preview with it, that QPointer turns null and deleting null does nothing, where a raw
        // pointer would be deleted twice.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) open.emplace_back(w);
        for (auto& w : open) delete w.data();   // QPointer: a preview may own another top-level widget
        report::installPrinterSeam(nullptr);
    }
    std::shared_ptr<RecordingPrinter> seam = std::make_shared<RecordingPrinter>();
};

}  // namespace

TEST_F(PreviewTest, OpensMaximisedAt66PercentOnPageOne) {
    TVornPreview* p = ShowReportPreview(pages(3));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isMaximized());
    EXPECT_FALSE(p->isModal());
    EXPECT_TRUE(p->testAttribute(Qt::WA_DeleteOnClose));
    // The slider holds half the percentage: position 33 stands for a zoom of 66.
    EXPECT_EQ(p->TrackBar1->value(), 33);
    EXPECT_EQ(p->zoom(), 66);
    EXPECT_EQ(p->pageNumber(), 1);
    EXPECT_EQ(p->pageCount(), 3);
    EXPECT_EQ(p->ToolButton1->toolTip(), QStringLiteral("按页面高度显示"));
    EXPECT_EQ(p->TrackBar1->toolTip(), QStringLiteral("任意比例调节"));
    EXPECT_EQ(p->ToolButton11->toolTip(), QStringLiteral("打印"));
    EXPECT_EQ(p->BitBtn1->text(), QStringLiteral("关闭"));
}

TEST_F(PreviewTest, SliderZoomsByTwicePositionAndZeroKeepsTheZoom) {
    TVornPreview* p = ShowReportPreview(pages(1));
    struct Step {
        int position;
        int zoom;
    };
    // The order matters, because position 0 is checked against the zoom left by the step before:
    // 200 after position 100, and 34 after position 17.
    const Step steps[] = {{1, 2}, {50, 100}, {100, 200}, {0, 200}, {17, 34}, {0, 34}};
    for (const Step& s : steps) {
        p->TrackBar1->setValue(s.position);
        EXPECT_EQ(p->zoom(), s.zoom) << "position " << s.position;
    }
    p->ToolButton3->click();
    EXPECT_EQ(p->zoom(), 100);
    // Both values lie just outside the accepted range, so the 100 set by the button must survive
    // them. The upper limit of 2000 itself is accepted, far beyond the 200 that slider position
    // 100 gives.
    p->setZoom(1);
    p->setZoom(2001);
    EXPECT_EQ(p->zoom(), 100) << "values outside 2..2000 are ignored";
    p->setZoom(2000);
    EXPECT_EQ(p->zoom(), 2000);
    // The page view follows the zoom.
    p->setZoom(100);
    const int w100 = p->QRPreview1->widget()->width();
    p->setZoom(200);
    // Twice the zoom must give twice the sheet width. Two pixels are allowed for rounding to whole
    // pixels.
    EXPECT_NEAR(p->QRPreview1->widget()->width(), 2 * w100, 2);
}

TEST_F(PreviewTest, FitHeightAndFitWidthFillTheView) {
    for (bool landscape : {false, true}) {
        TVornPreview* p = ShowReportPreview(pages(1, report::Paper::a4(landscape)));
        settle();
        // Measured after settle(), since the viewport has its final size only once the events of
        // showing the window are delivered.
        const QSize room = p->QRPreview1->viewport()->size();
        ASSERT_GT(room.height(), 50);
        p->ToolButton1->click();
        const QWidget* sheet = p->QRPreview1->widget();
        EXPECT_LE(sheet->height(), room.height());
        // The sheet must fit and also fill the view: in a viewport 800 pixels high it has to be
        // more than 720 and at most 800.
        EXPECT_GT(sheet->height(), room.height() * 0.9);
        p->ToolButton2->click();
        // The viewport is asked again here instead of using `room`, because a sheet fitted to the
        // width can be taller than the view, and a vertical scroll bar then narrows the viewport.
        EXPECT_LE(sheet->width(), p->QRPreview1->viewport()->width());
        EXPECT_GT(sheet->width(), p->QRPreview1->viewport()->width() * 0.85);
        p->close();
    }
}

TEST_F(PreviewTest, PageNavigationStaysWithinTheReport) {
    TVornPreview* p = ShowReportPreview(pages(3));
    struct Step {
        // A pointer to member lets the table name a button without a window; it is applied to `p`
        // in the loop.
        QToolButton* TVornPreview::*button;
        int page;
    };
    // Each step starts from the page the last one left. Going back on page 1 stays there, and the
    // second press forward on page 3 stays on 3.
    const Step steps[] = {{&TVornPreview::ToolButton6, 1}, {&TVornPreview::ToolButton7, 2},
                          {&TVornPreview::ToolButton7, 3}, {&TVornPreview::ToolButton7, 3},
                          {&TVornPreview::ToolButton6, 2}, {&TVornPreview::ToolButton8, 3},
                          {&TVornPreview::ToolButton5, 1}};
    for (const Step& s : steps) {
        (p->*s.button)->click();
        EXPECT_EQ(p->pageNumber(), s.page);
    }
    // Pages count from 1, so in a report of three both 0 and 4 are out of range and leave page 1
    // showing.
    p->setPageNumber(0);
    p->setPageNumber(4);
    EXPECT_EQ(p->pageNumber(), 1);

    TVornPreview* one = ShowReportPreview(pages(1));
    for (QToolButton* b : {one->ToolButton6, one->ToolButton7, one->ToolButton8}) {
        b->click();
        EXPECT_EQ(one->pageNumber(), 1);
    }
}

TEST_F(PreviewTest, NewPageShowsFromItsTopLeftCorner) {
    TVornPreview* p = ShowReportPreview(pages(2));
    settle();
    // At 400 percent the sheet outgrows the view; the settle() after it lets the scroll bars take
    // their new ranges.
    p->setZoom(400);
    settle();
    QScrollBar* v = p->QRPreview1->verticalScrollBar();
    QScrollBar* h = p->QRPreview1->horizontalScrollBar();
    // Without a range to scroll, the value would be 0 from the start and the check after the page
    // change would prove nothing.
    ASSERT_GT(v->maximum(), 0);
    v->setValue(v->maximum());
    h->setValue(h->maximum());
    p->ToolButton7->click();
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
}

TEST_F(PreviewTest, SeveralPreviewsAndClosingOneLeavesTheOther) {
    QPointer<TVornPreview> first = ShowReportPreview(pages(2));
    QPointer<TVornPreview> second = ShowReportPreview(pages(1));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    // Closing only asks for the deletion. The window is really gone after settle(), which is when
    // the QPointer turns null.
    second->BitBtn1->click();
    settle();
    EXPECT_TRUE(second.isNull()) << "a closed preview frees itself";
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    first->ToolButton7->click();
    EXPECT_EQ(first->pageNumber(), 2);
}

TEST_F(PreviewTest, OpensAsAWindowOfTheModalWindowAndOutlivesIt) {
    QDialog modal;
    modal.setModal(true);
    modal.show();
    // A precondition: the preview is expected to take the active modal window as its parent.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    QPointer<TVornPreview> p = ShowReportPreview(pages(1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parentWidget(), &modal) << "a child of the modal window is not blocked by it";
    EXPECT_TRUE(p->isWindow());
    EXPECT_FALSE(p->isModal());

    // A child window would go away with its parent. The preview must therefore have let go of the
    // dialog by the time the events are handled, and be a visible window without a parent.
    modal.hide();
    settle();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible()) << "the preview stays open after its modal window closes";
    EXPECT_EQ(p->parentWidget(), nullptr);
    p->ToolButton7->click();   // still works
    EXPECT_EQ(p->pageNumber(), 1);
}

TEST_F(PreviewTest, PrinterSetupAndPrintUseTheReportsPrinter) {
    // Held in a local so that its address can be compared with the one the seam recorded.
    const auto doc = pages(2, report::Paper::custom(58, 72).setMargins(5, 5, 5, 5));
    TVornPreview* p = ShowReportPreview(doc);
    p->ToolButton10->click();
    EXPECT_EQ(seam->setups, 1);
    EXPECT_EQ(seam->setupPrinter, &p->printer());
    // fullRect() is the whole sheet with margins included, so it is compared with 58 by 72 and not
    // with the 48 by 62 inside the margins. Half a millimetre allows for page sizes kept in whole
    // points.
    const QSizeF paper = p->printer().pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(paper.width(), 58, 0.5);
    EXPECT_NEAR(paper.height(), 72, 0.5);
    p->ToolButton11->click();
    ASSERT_EQ(seam->printed.size(), 1u);
    EXPECT_EQ(seam->printed[0], doc.get());
    EXPECT_EQ(seam->printedOn, &p->printer()) << "prints with the settings made in the setup";
}

TEST_F(PreviewTest, PrintFailureIsToldToTheOperator) {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("无法打开打印机：X")).icon(ui::Icon::Error);
    seam->fail = true;
    TVornPreview* p = ShowReportPreview(pages(1));
    p->ToolButton11->click();
    ui.verify();
}

// Callers must be ready for a null result: neither a missing document nor a default-constructed
// one opens a window.
TEST_F(PreviewTest, NothingToShowOpensNothing) {
    EXPECT_EQ(ShowReportPreview(nullptr), nullptr);
    EXPECT_EQ(ShowReportPreview(std::make_shared<report::Document>()), nullptr);
}

namespace {

const QString kNoPrinter =
    QStringLiteral("没有设置打印机。请点击“打印机和页面设置”，选择一台打印机或打印到PDF文件，然后再打印。");

// The process id keeps test programs running at the same time from writing to the same file.
QString tempPdf(const char* name) {
    return QDir::temp().filePath(QStringLiteral("korvexs-%1-%2.pdf").arg(QString::fromLatin1(name)).arg(QCoreApplication::applicationPid()));
}

}  // namespace

// A print that could not start (no printer) says so and what to do, and leaves the preview able to print
// once a printer is chosen: here the PDF file the setup offers.
TEST(PreviewPrinting, WithoutAPrinterTheMessageSaysWhatToDoAndAPdfChosenLaterPrints) {
    // No recording seam here: the print has to go all the way to a real file.
    report::installPrinterSeam(nullptr);
    ScriptedUi ui;
    TVornPreview* p = ShowReportPreview(pages(1));
    p->printer().setOutputFormat(QPrinter::PdfFormat);   // what Qt leaves when the machine has no printer
    p->printer().setOutputFileName({});
    ui.expectMessage(kNoPrinter).icon(ui::Icon::Error);
    p->ToolButton11->click();
    ui.verify();
    const QString file = tempPdf("preview");
    // A file left by an earlier run would satisfy the size check without this print having written
    // anything.
    QFile::remove(file);
    p->printer().setOutputFormat(QPrinter::PdfFormat);
    p->printer().setOutputFileName(file);
    p->ToolButton11->click();
    ui.verify();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    QFile::remove(file);
    delete p;
}

TEST(PreviewPrinting, APdfChosenInTheSetupIsKeptForEveryNewPreviewAndEachPrintsOnItsOwnPaper) {
    const QString file = tempPdf("chosen");
    QFile::remove(file);
    // as Qt's dialog leaves it: the file, and its own paper (US Letter)
    report::installPrinterSeam(std::make_shared<pdftest::PdfChoosingPrinter>(file, QPageSize(QPageSize::Letter)));
    ScriptedUi ui;
    TVornPreview* first = ShowReportPreview(pages(1));
    // The choice is made in a preview that is deleted at once, so what the later previews know of
    // the file cannot come from that window.
    first->ToolButton10->click();
    delete first;

    struct Case {
        report::Paper paper;
        QSizeF mm;
    };
    const Case cases[] = {{report::Paper::custom(58, 72).setMargins(5, 5, 5, 5), {58, 72}},
                          {report::Paper::a4(true), {297, 210}},
                          {report::Paper::custom(210, 90), {210, 90}}};
    for (const Case& c : cases) {
        TVornPreview* p = ShowReportPreview(pages(1, c.paper));
        EXPECT_EQ(p->printer().outputFileName(), file) << "a new preview prints where the setup chose";
        p->ToolButton11->click();
        ui.verify();
        // Read from the printed file, not from the printer's settings. Letter is about 216 by 279
        // mm, so each expected size differs from it by far more than the tolerance.
        const QSizeF got = pdftest::pdfPageMm(file);
        EXPECT_NEAR(got.width(), c.mm.width(), 0.5);
        EXPECT_NEAR(got.height(), c.mm.height(), 0.5);
        // Removed between the two prints, so that the second size is read from a newly written
        // file.
        QFile::remove(file);
        // through the setup again: the dialog's Letter does not stay
        p->ToolButton10->click();
        p->ToolButton11->click();
        ui.verify();
        EXPECT_NEAR(pdftest::pdfPageMm(file).width(), c.mm.width(), 0.5);
        QFile::remove(file);
        delete p;
    }
    // The choice outlives every preview, so it has to be dropped here or later tests in the same
    // process would start with this file.
    report::forgetPrinterChoice();
    report::installPrinterSeam(nullptr);
}
