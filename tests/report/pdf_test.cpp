/*
 * Writes rendered reports to PDF, directly and through QPrinter, and reads the files back with the
 * command-line tools pdftotext and pdfinfo. That way text, page count and paper size are judged by
 * an independent reader and not by the code that wrote them. Both tools have to be installed,
 * along with a CJK font, or the expectations fail. The font tests at the end check that the face
 * chosen for a Chinese family name really carries Chinese glyphs.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "fixtures.h"
#include "report/error.h"
#include "report/painting.h"

using namespace report;

namespace {

// Runs a tool to its end and returns what it wrote to standard output. If it cannot start, takes
// longer than 30 seconds or exits with an error, a marker text comes back instead, which then
// fails the caller's check and names the program.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(program);
    // NFKC: the CJK faces share glyphs between ideographs and Kangxi radicals (人 and ⼈), and the PDF's
    // character map may name the radical.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Both sides in the same normal form (NFKC also turns "：" into ":").
bool has(const QString& text, const QString& wanted) {
    return text.contains(wanted.normalized(QString::NormalizationForm_KC));
}

}  // namespace

TEST(ReportPdf, TextReadsBackIncludingChinese) {
    QTemporaryDir dir;
    Report r;
    reporttest::buildList(r);
    r.label(QStringLiteral("QRLabel23")).setText(QStringLiteral("单号：JH2401050001"));
    // Sixty lines are enough to need more than one page, which the assertion on the page count
    // confirms.
    r.setRows(reporttest::lines(60));
    auto doc = r.render();
    ASSERT_GE(doc->pageCount(), 2);
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    writePdf(*doc, path);

    // The options -f 1 -l 1 limit the extraction to page one, and the final "-" sends the text to
    // standard output, where run() picks it up.
    const QString first = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                            QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_TRUE(has(first, QStringLiteral("采购进货单"))) << first.toStdString();
    EXPECT_TRUE(has(first, QStringLiteral("单号：JH2401050001")));
    EXPECT_TRUE(has(first, QStringLiteral("商品1")));
    const QString all = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(has(all, QStringLiteral("汇总合计")));
    // 1 + 2 + … + 60 = 1830, and 1830 × 1.25 = 2287.50.
    EXPECT_TRUE(has(all, QStringLiteral("2287.50"))) << "sum of 1.25 x (1..60)";
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const auto pagesLine = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    ASSERT_TRUE(pagesLine.hasMatch()) << info.toStdString();
    EXPECT_EQ(pagesLine.captured(1).toInt(), doc->pageCount());
}

TEST(ReportPdf, CustomPaperKeepsItsSize) {
    struct Case {
        Paper paper;
        double wPt, hPt;
    };
    // Paper sizes are given in millimetres but pdfinfo reports points, 72 to the inch of 25.4 mm.
    // 58 mm, for example, come to about 164.4 points.
    const double pt = 72.0 / 25.4;
    // A small slip with its own margins, a wide form and A4 landscape, whose expected width is
    // therefore the longer side.
    const Case cases[] = {{Paper::custom(58, 66).setMargins(5, 5, 5, 5), 58 * pt, 66 * pt},
                          {Paper::custom(210, 90), 210 * pt, 90 * pt},
                          {Paper::a4(true), 297 * pt, 210 * pt}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        Report r;
        r.setPaper(c.paper);
        r.title().setHeight(10).addLabel({}, {0, 0, 40, 5}, QStringLiteral("欢迎下次光临"));
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        writePdf(*r.render(), path);
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        const QRegularExpression re(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
        const auto m = re.match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // One point of tolerance allows for a writer that rounds the page size to whole points.
        EXPECT_NEAR(m.captured(1).toDouble(), c.wPt, 1.0) << info.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), c.hPt, 1.0) << info.toStdString();
        EXPECT_TRUE(has(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}), QStringLiteral("欢迎下次光临")));
    }
}

// Gives -1 when pdfinfo reports no page count, a value that no expected count equals.
int pageCountOf(const QString& path) {
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The printer path paints the same pages; a printer writing a file stands in for the real one.
TEST(ReportPrint, PrinterGetsThePaperAndThePagesAsked) {
    QTemporaryDir dir;
    Report r;
    reporttest::buildList(r);
    r.setPaper(Paper::custom(210, 90));
    r.setRows(reporttest::lines(30));
    auto doc = r.render();
    // The ranges below need at least three pages, or 2 to 3 would not give two.
    ASSERT_GE(doc->pageCount(), 3);
    struct Case {
        int from, to, expected;
    };
    // From 0 means that no range is set and the whole document is printed. A range running past
    // the end stops at the last page, so 2 to 99 prints all but the first.
    for (const Case& c : {Case{0, 0, doc->pageCount()}, Case{2, 3, 2}, Case{2, 99, doc->pageCount() - 1}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Both cases that start at page 2 use the same file name. Each file is read back before
        // the next case writes over it.
        const QString path = dir.filePath(QStringLiteral("print%1.pdf").arg(c.from));
        printer.setOutputFileName(path);
        preparePrinter(printer, *doc);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        printDocument(*doc, printer);
        EXPECT_EQ(pageCountOf(path), c.expected) << c.from << ".." << c.to;
        const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        EXPECT_EQ(has(text, QStringLiteral("采购进货单")), c.from <= 1) << "the title is on page 1 only";
        // 210 × 90 mm is 595 × 255 when rounded to whole points, so the printer took its paper
        // from the document.
        EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("595 x 255 pts")));
    }
}

// The folder does not exist, so the file cannot be created, and the failure has to reach the
// caller as an Error.
TEST(ReportPdf, UnwritablePathIsAnError) {
    Report r;
    r.title().setHeight(5);
    EXPECT_THROW(writePdf(*r.render(), QStringLiteral("/nonexistent-folder/x.pdf")), Error);
}

TEST(ReportFonts, SongStyleFacesResolveToAnInstalledCjkFace) {
    // The empty name is included because a font without a family must also end at an installed
    // face.
    for (const char* family : {"宋体", "华文中宋", "黑体", "SimSun", ""}) {
        const QString resolved = resolveFamily(QString::fromUtf8(family));
        EXPECT_TRUE(QFontDatabase::families().contains(resolved)) << family << " -> " << resolved.toStdString();
        // Latin text may take a Latin face first; some face of the font must carry the Chinese.
        bool chinese = false;
        // Walks the whole fallback list of the QFont and asks the raw font behind each family for
        // the glyph 单. One family that has it is enough.
        for (const QString& f : toQFont(Font{QString::fromUtf8(family), 9}).families())
            chinese = chinese || QRawFont::fromFont(QFont(f)).supportsCharacter(QChar(u'单'));
        EXPECT_TRUE(chinese) << family << " has no Chinese glyphs";
    }
    // 华文中宋 has to land on a serif face, so the machine running this needs a font with "Serif" in
    // its name.
    EXPECT_TRUE(resolveFamily(QStringLiteral("华文中宋")).contains(QStringLiteral("Serif")));
}
