#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

// One cell's value as stored in the sheet. Dates and times come as text ("yyyy-mm-dd",
// "yyyy-mm-dd hh:mm:ss", "hh:mm:ss"), the form the database keeps them in.
struct Cell {
    enum class Type { Blank, Integer, Double, Text };
    Type type = Type::Blank;
    qint64 integer = 0;
    double number = 0;
    QString text;

    bool isBlank() const { return type == Type::Blank; }
    bool isNumber() const { return type == Type::Integer || type == Type::Double; }

    // The text a reader of the sheet sees: blank -> "", 12 and 12.0 -> "12", 12.5 -> "12.5" (at most
    // 15 significant digits, as the sheet shows them); text cells exactly as stored, leading zeros and
    // blanks included.
    QString toText() const;

    // The value as a number: blank -> 0; a text cell that holds a number (surrounding blanks allowed,
    // '.' as the decimal point) -> that number; other text -> nullopt.
    std::optional<double> toNumber() const;

    // Invalid for blank, qint64 / double / QString otherwise.
    QVariant toVariant() const;
};

class WorkbookError : public std::runtime_error {
public:
    enum class Kind { Missing, NotAWorkbook, Damaged, Protected, NoSuchSheet };
    WorkbookError(Kind kind, const QString& message);
    Kind kind() const { return kind_; }
    // The message for the operator (Chinese, with the file or sheet it concerns).
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// A read-only .xls (BIFF) workbook. Only cell values are read: formulas are not evaluated (their last
// stored result is what a reader gets) and nothing inside the file is ever run.
// open() reads every sheet at once, in a separate process where the system has them, so a damaged or
// crafted file is reported as WorkbookError and never crashes the program; afterwards nothing can fail.
// Sheets, rows and columns are numbered from 1, as the sheet itself shows them; the first worksheet is
// selected when the workbook opens.
class Workbook {
public:
    static Workbook open(const QString& path);

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    QString path() const;
    int sheetCount() const;
    QStringList sheetNames() const;

    void selectSheet(int index);                 // 1 .. sheetCount()
    void selectSheet(const QString& name);       // compared without regard to case, as the sheet tabs are
    int selectedSheet() const;
    QString selectedSheetName() const;

    // The used part of the selected sheet: the last row and column that hold anything (a heading row
    // included); 0 for an empty sheet.
    int rowCount() const;
    int columnCount() const;

    // A cell of the selected sheet; outside the used part it is blank.
    Cell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).toText(); }

private:
    struct State;
    explicit Workbook(std::unique_ptr<State> state);
    std::unique_ptr<State> d_;
};

} // namespace platform
