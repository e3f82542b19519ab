#include "platform/workbook.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cmath>

namespace platform {

WorkbookError::WorkbookError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

// ---- Cell ----

QString Cell::toText() const
{
    switch (type) {
    case Type::Blank:
        return {};
    case Type::Integer:
        return QString::number(integer);
    case Type::Double:
        // Integral values read as whole numbers ("12", not "12.0"); beyond 2^53 a double holds no exact
        // integer, so it keeps the sheet's own 15-digit form.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 15);
    case Type::Text:
        return text;
    }
    return {};
}

std::optional<double> Cell::toNumber() const
{
    switch (type) {
    case Type::Blank:
        return 0.0;
    case Type::Integer:
        return static_cast<double>(integer);
    case Type::Double:
        return number;
    case Type::Text: {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);   // QString::toDouble uses the C locale
        if (ok && std::isfinite(v))
            return v;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

QVariant Cell::toVariant() const
{
    switch (type) {
    case Type::Blank:
        return {};
    case Type::Integer:
        return QVariant::fromValue(integer);
    case Type::Double:
        return number;
    case Type::Text:
        return text;
    }
    return {};
}

// ---- Workbook ----

namespace {

struct HandleCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Handle = std::unique_ptr<const void, HandleCloser>;

QString shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

[[noreturn]] void throwDamaged(const QString& path)
{
    throw WorkbookError(WorkbookError::Kind::Damaged,
                        QStringLiteral("工作簿已损坏，无法读取：") + shown(path));
}

// Errors FreeXL gives for a file that is not an .xls workbook at all, as against one that is broken.
bool meansNotAWorkbook(int rc)
{
    return rc == FREEXL_INVALID_CFBF_HEADER || rc == FREEXL_CFBF_INVALID_SIGNATURE
        || rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND;
}

// Compound documents (the container of .xls) begin with this signature; checking it first keeps other
// files away from the parser and lets the message tell "not a workbook" from "damaged".
bool hasCompoundSignature(const QString& path)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(signature.size()) == signature;
}

} // namespace

struct Workbook::State {
    QString path;
    Handle handle;
    QStringList names;
    int selected = 0;   // 1-based
    int rows = 0;
    int columns = 0;
};

Workbook::Workbook(std::unique_ptr<State> state) : d_(std::move(state)) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::open(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile())
        throw WorkbookError(WorkbookError::Kind::Missing,
                            QStringLiteral("文件不存在：") + (path.trimmed().isEmpty() ? QString() : path));
    const QString notAWorkbook = QStringLiteral("不是Excel工作簿（.xls）：") + shown(path);
    if (!hasCompoundSignature(path))
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, notAWorkbook);

    const void* raw = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &raw);
    Handle handle(raw);
    if (rc != FREEXL_OK) {
        if (meansNotAWorkbook(rc))
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook, notAWorkbook);
        throwDamaged(path);
    }

    unsigned int value = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookError(WorkbookError::Kind::Protected,
                            QStringLiteral("工作簿有密码保护，无法读取：") + shown(path));
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK)
        throwDamaged(path);

    auto state = std::make_unique<State>();
    state->path = path;
    for (unsigned int i = 0; i < value; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throwDamaged(path);
        state->names << QString::fromUtf8(name ? name : "");
    }
    if (state->names.isEmpty())
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, notAWorkbook);
    state->handle = std::move(handle);

    Workbook book(std::move(state));
    book.selectSheet(1);
    return book;
}

QString Workbook::path() const { return d_->path; }
int Workbook::sheetCount() const { return static_cast<int>(d_->names.size()); }
QStringList Workbook::sheetNames() const { return d_->names; }
int Workbook::selectedSheet() const { return d_->selected; }
QString Workbook::selectedSheetName() const { return d_->names.value(d_->selected - 1); }
int Workbook::rowCount() const { return d_->rows; }
int Workbook::columnCount() const { return d_->columns; }

void Workbook::selectSheet(int index)
{
    if (index < 1 || index > sheetCount())
        throw WorkbookError(WorkbookError::Kind::NoSuchSheet,
                            QStringLiteral("工作簿中没有第%1个工作表：").arg(index) + shown(d_->path));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(d_->handle.get(), static_cast<unsigned short>(index - 1)) != FREEXL_OK
        || freexl_worksheet_dimensions(d_->handle.get(), &rows, &columns) != FREEXL_OK)
        throwDamaged(d_->path);
    d_->selected = index;
    d_->rows = static_cast<int>(rows);
    d_->columns = columns;
}

void Workbook::selectSheet(const QString& name)
{
    for (int i = 0; i < sheetCount(); ++i) {
        if (d_->names[i].compare(name, Qt::CaseInsensitive) == 0) {
            selectSheet(i + 1);
            return;
        }
    }
    throw WorkbookError(WorkbookError::Kind::NoSuchSheet,
                        QStringLiteral("工作簿中没有名为“%1”的工作表：").arg(name) + shown(d_->path));
}

Cell Workbook::cell(int row, int column) const
{
    Cell c;
    if (row < 1 || column < 1 || row > d_->rows || column > d_->columns)
        return c;
    FreeXL_CellValue v;
    if (freexl_get_cell_value(d_->handle.get(), static_cast<unsigned int>(row - 1),
                              static_cast<unsigned short>(column - 1), &v) != FREEXL_OK)
        throwDamaged(d_->path);
    switch (v.type) {
    case FREEXL_CELL_INT:
        c.type = Cell::Type::Integer;
        c.integer = v.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        c.type = Cell::Type::Double;
        c.number = v.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        c.type = Cell::Type::Text;
        c.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
        break;
    default:
        break;   // FREEXL_CELL_NULL: blank
    }
    return c;
}

} // namespace platform
