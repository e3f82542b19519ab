/*
 * Exercises the reading of .xls workbooks: sheet selection, cells as text and as numbers, the
 * errors for unusable files, and damaged input. The tests on content open one fixture and address
 * cells by row and column, counted from 1, on the currently selected sheet. Failures are expected
 * as a WorkbookError with a kind and a message. The last test cuts and scrambles copies of the
 * same fixture and tolerates no other exception.
 */
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::Cell;
using platform::Workbook;
using platform::WorkbookError;

// Builds the path from the source directory given at build time, not from the working directory
// the tests are started in.
QString fixture(const QString& name)
{
    return QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/platform/fixtures/" + name;
}

TEST(Workbook, ListsSheetsAndTheUsedPartOfTheFirst)
{
    const Workbook book = Workbook::open(fixture("goods.xls"));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Sheet1", "明细", "空表"}));
    EXPECT_EQ(book.sheetCount(), 3);
    // A freshly opened workbook has its first sheet selected, and the row and column counts below
    // are those of that sheet.
    EXPECT_EQ(book.selectedSheet(), 1);
    EXPECT_EQ(book.rowCount(), 6);      // heading + five rows, the fifth blank
    EXPECT_EQ(book.columnCount(), 5);
}

TEST(Workbook, CellValuesAsTheSheetHoldsThem)
{
    const Workbook book = Workbook::open(fixture("goods.xls"));
    struct Case { int row, column; Cell::Type type; QString text; };
    const Case cases[] = {
        {1, 1, Cell::Type::Text, "编号"},
        {2, 1, Cell::Type::Text, "00123"},                 // leading zeros of a text cell stay
        {2, 2, Cell::Type::Text, "螺丝钉"},
        {2, 4, Cell::Type::Double, "5.25"},
        {2, 5, Cell::Type::Text, "常用"},
        {3, 1, Cell::Type::Double, "456"},                 // integral double reads "456", not "456.0"
        {3, 4, Cell::Type::Double, "12"},
        {3, 5, Cell::Type::Blank, ""},
        {4, 1, Cell::Type::Text, "0789"},
        {4, 2, Cell::Type::Text, "  前后有空格  "},          // not trimmed
        {4, 5, Cell::Type::Blank, ""},                     // an empty text is stored as a blank cell
        {5, 1, Cell::Type::Blank, ""},                     // blank row inside the used part
        {5, 5, Cell::Type::Blank, ""},
        {6, 2, Cell::Type::Text, "2024-03-09"},            // a date comes as its yyyy-mm-dd text
        {6, 3, Cell::Type::Double, "1234567890123"},
        {6, 4, Cell::Type::Double, "0.3"},                 // 0.30000000000000004 as the sheet shows it
        {7, 1, Cell::Type::Blank, ""},                     // below, right of and before the used part
        {2, 6, Cell::Type::Blank, ""},
        {0, 0, Cell::Type::Blank, ""},
    };
    // Places outside the used part, such as (7,1), (2,6) and (0,0), answer with a blank cell
    // instead of throwing, so a caller may ask without a range check.
    for (const Case& c : cases) {
        const Cell cell = book.cell(c.row, c.column);
        EXPECT_EQ(cell.toText(), c.text) << "row " << c.row << " column " << c.column;
        // Only the Double rows get the looser check. Text and Blank must match exactly, which
        // keeps "00123" from passing as a number.
        if (c.type == Cell::Type::Double)   // small whole numbers may be stored either way
            EXPECT_TRUE(cell.isNumber()) << "row " << c.row << " column " << c.column;
        else
            EXPECT_EQ(cell.type, c.type) << "row " << c.row << " column " << c.column;
    }
    EXPECT_EQ(book.text(2, 3), QString("10"));
    EXPECT_EQ(book.text(3, 3), QString("-3"));
}

TEST(Workbook, CellsAsNumbers)
{
    const Workbook book = Workbook::open(fixture("goods.xls"));
    // An empty optional means the text is not a number, while a blank cell counts as 0. Spaces
    // around a number are ignored, so "  7.5 " gives 7.5 but "abc" gives nothing.
    struct Case { int row, column; std::optional<double> value; };
    const Case cases[] = {
        {2, 3, 10.0}, {2, 4, 5.25}, {3, 3, -3.0},
        {3, 5, 0.0},              // blank
        {4, 3, 7.5},              // text "  7.5 "
        {4, 4, std::nullopt},     // text "abc"
        {2, 2, std::nullopt},     // Chinese text
        {4, 5, 0.0},              // empty text is stored blank
    };
    // Optionals are compared whole: 0.0 differs from an empty optional, so a blank cell cannot be
    // mistaken for unreadable text.
    for (const Case& c : cases)
        EXPECT_EQ(book.cell(c.row, c.column).toNumber(), c.value) << "row " << c.row << " column " << c.column;
    // As a variant a blank cell is invalid, although toNumber gives 0 for a blank. A text cell
    // stays a string and keeps its zeros.
    EXPECT_FALSE(book.cell(5, 1).toVariant().isValid());
    EXPECT_EQ(book.cell(2, 1).toVariant(), QVariant(QString("00123")));
}

TEST(Workbook, SelectsSheetsByNameOrNumber)
{
    Workbook book = Workbook::open(fixture("goods.xls"));
    // Selecting changes what the later calls answer: cell (2,2) reads 螺丝钉 on the first sheet and
    // 42 on this one.
    book.selectSheet("明细");
    EXPECT_EQ(book.selectedSheet(), 2);
    EXPECT_EQ(book.rowCount(), 2);
    EXPECT_EQ(book.text(2, 2), QString("42"));
    EXPECT_EQ(book.cell(2, 2).toNumber(), 42.0);

    book.selectSheet(3);
    EXPECT_EQ(book.selectedSheetName(), QString("空表"));
    // An empty sheet has no rows, yet asking for its first cell is still allowed and gives a
    // blank.
    EXPECT_EQ(book.rowCount(), 0);
    EXPECT_TRUE(book.cell(1, 1).isBlank());

    book.selectSheet("sheet1");   // tab names compare without case
    EXPECT_EQ(book.selectedSheet(), 1);
    EXPECT_EQ(book.text(2, 1), QString("00123"));
}

TEST(Workbook, UnknownSheetIsAnErrorAndKeepsTheSelection)
{
    Workbook book = Workbook::open(fixture("goods.xls"));
    // Sheet 2 is chosen first because a failed selection that fell back to the initial sheet 1
    // would otherwise go unnoticed.
    book.selectSheet(2);
    // "sheet2" is not a tab name even though a sheet number 2 exists, and 0 and 4 lie just outside
    // the valid range 1 to 3.
    for (const auto& select : std::vector<std::function<void()>>{
             [&] { book.selectSheet("sheet2"); }, [&] { book.selectSheet(0); }, [&] { book.selectSheet(4); }}) {
        try {
            select();
            // Reached only when the selection did not throw.
            ADD_FAILURE() << "expected NoSuchSheet";
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.kind(), WorkbookError::Kind::NoSuchSheet);
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    EXPECT_EQ(book.selectedSheet(), 2);
    EXPECT_EQ(book.text(2, 2), QString("42"));
}

TEST(Workbook, BadFilesGiveAClearError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.path() + "/empty.xls";
    // Opening for writing creates a file of zero bytes; the temporary QFile closes it at the end
    // of the statement.
    QFile(empty).open(QIODevice::WriteOnly);

    // The newer format, a zip package, by its signature or by its name.
    const QString zipped = dir.path() + "/zipped.xls";
    const QString named = dir.path() + "/named.xlsx";
    // Each file shows one sign only: the first has a zip signature under an .xls name, the second
    // an .xlsx name over content that is no zip. Either sign alone must lead to the advice about
    // the format.
    for (const QString& p : {zipped, named}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the bytes end in a zero, where a plain C string would stop
        // one byte short.
        f.write(p == zipped ? QByteArray("PK\x03\x04\x14\x00", 6) : QByteArray("not a zip"));
    }

    // The last field is a piece the message must contain, such as the file name, so that the user
    // can tell which file is meant.
    struct Case { QString path; WorkbookError::Kind kind; QString named; };
    const Case cases[] = {
        {fixture("missing.xls"), WorkbookError::Kind::Missing, "missing.xls"},
        {QString(), WorkbookError::Kind::Missing, ""},
        // A path that exists but is no file is not said to be missing.
        {dir.path(), WorkbookError::Kind::NotAWorkbook, "不是工作簿文件（是文件夹或设备）：" + dir.path()},
        {"/dev/null", WorkbookError::Kind::NotAWorkbook, "不是工作簿文件（是文件夹或设备）：/dev/null"},
        {zipped, WorkbookError::Kind::NotAWorkbook, "“Excel 97-2003 工作簿（*.xls）”"},
        {named, WorkbookError::Kind::NotAWorkbook, "“Excel 97-2003 工作簿（*.xls）”"},
        {fixture("notaworkbook.xls"), WorkbookError::Kind::NotAWorkbook, "notaworkbook.xls"},
        {empty, WorkbookError::Kind::NotAWorkbook, "empty.xls"},
        {fixture("damaged.xls"), WorkbookError::Kind::Damaged, "damaged.xls"},
    };
    for (const Case& c : cases) {
        try {
            Workbook::open(c.path);
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.path.toStdString() << ": " << e.what();
            EXPECT_TRUE(e.message().contains(c.named)) << e.what();
        }
    }
    // Other files that are no workbook are not told to be saved anew.
    try {
        // The table above already demands that this file throws, so only the wording of the
        // message is checked here.
        Workbook::open(fixture("notaworkbook.xls"));
    } catch (const WorkbookError& e) {
        EXPECT_FALSE(e.message().contains("另存为")) << e.what();
    }
}

// Reads everything a caller could ask for; a broken file may throw WorkbookError but nothing else.
void readEverything(const QString& path)
{
    // Returns normally after a full read and after a WorkbookError alike. Another exception type
    // would escape to the calling test and fail it.
    try {
        Workbook book = Workbook::open(path);
        for (int s = 1; s <= book.sheetCount(); ++s) {
            book.selectSheet(s);
            // A damaged file may claim a huge size, so the limits hold the work to 200 × 50 =
            // 10,000 cells a sheet.
            for (int r = 1; r <= std::min(book.rowCount(), 200); ++r)
                for (int c = 1; c <= std::min(book.columnCount(), 50); ++c)
                    (void)book.cell(r, c).toText();
        }
    } catch (const WorkbookError&) {
    }
}

TEST(Workbook, CutOrScrambledFilesNeverCrashTheReader)
{
    QFile source(fixture("goods.xls"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/broken.xls";
    // Each call replaces the whole file, and f going out of scope closes it, so the bytes are on
    // disk before the reader opens the path.
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };

    // Cuts fall at 8, 105, 202 and so on, up to the file's size. Both loops leave the first 8
    // bytes intact, so the damage always lies behind the start of the file.
    for (qsizetype cut = 8; cut < good.size(); cut += 97) {
        write(good.left(cut));
        readEverything(path);
    }
    QRandomGenerator random(20240309);   // fixed seed: a failure repeats
    for (int round = 0; round < 300; ++round) {
        // Every round starts from the good bytes, so damage does not pile up and at most 8 bytes
        // differ.
        QByteArray bytes = good;
        // bounded(n) gives 0 to n - 1, so the index runs from 8 to the last byte.
        for (int i = 0; i < 8; ++i)
            bytes[8 + random.bounded(static_cast<int>(bytes.size()) - 8)] = static_cast<char>(random.bounded(256));
        write(bytes);
        readEverything(path);
    }
}

} // namespace
