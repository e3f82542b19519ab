/*
 * Loads a whole .xls file into memory and answers sheet and cell queries from that copy. Opening
 * checks the path and the file's first bytes, lets FreeXL parse the file, in a child process where
 * the system allows it, and receives the result as one flat byte string. That string is decoded
 * and turned into sheets with a hash of non-blank cells. After that the file is not needed, and
 * queries refer to the currently selected sheet.
 */
#include "platform/workbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <freexl.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace platform {

// The base class keeps the message as UTF-8 for what(), while message_ keeps the QString for
// display without converting back.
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
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3". 2^53 itself comes here
        // and prints as "9.00719925474099e+15".
        return QString::number(number, 'g', 15);
    case Type::Text:
        return text;
    }
    return {};
}

// A blank counts as zero, but text that is not a number, empty text included, gives nullopt, so
// callers can tell the two apart.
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
//
// FreeXL is a C parser, and a crafted or damaged file can corrupt its memory. So on POSIX systems the file
// is parsed in a child process that hands back plain values through a pipe; if the parser dies there,
// the file is reported as damaged and this process never touched the bad data.

namespace {

// Travels as the first byte of the encoded result, so readWithFreeXL() and decode() must agree on
// the values.
enum class Failure : quint8 { None = 0, NotAWorkbook, Damaged, Protected };

// Row and column count from 0 here, as in FreeXL; Workbook::open() shifts them to 1-based.
struct RawCell {
    quint32 row = 0;
    quint16 column = 0;
    Cell cell;
};

struct RawSheet {
    QString name;
    int rows = 0;
    int columns = 0;
    std::vector<RawCell> cells;   // non-blank cells only
};

// ---- the reading side: plain C++ and FreeXL only, so that it is safe in a forked child ----

class Writer {
public:
    // Numbers are copied in the machine's own byte order, which suits a reader in the same
    // program. Each call here needs a Reader call of the same width in the same order; changing
    // one side alone shifts everything after it.
    void u8(quint8 v) { raw(&v, 1); }
    void u32(quint32 v) { raw(&v, 4); }
    void i64(qint64 v) { raw(&v, 8); }
    void f64(double v) { raw(&v, 8); }
    // Length first, then the bytes without a terminator; a null pointer is sent as length 0.
    void bytes(const char* s)
    {
        const size_t n = s ? std::strlen(s) : 0;
        u32(static_cast<quint32>(n));
        raw(s, n);
    }
    const std::string& data() const { return out_; }

private:
    void raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    std::string out_;
};

struct HandleCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Handle = std::unique_ptr<const void, HandleCloser>;

constexpr quint32 kEndMark = 0x21444e45;   // "END!": the child wrote everything

// Encodes every sheet of the file: failure code, then per sheet its name, size and non-blank cells.
std::string readWithFreeXL(const char* path)
{
    Writer w;
    // Starts a fresh Writer, so sheets already encoded in w are dropped. A failure is always five
    // bytes: the code and the end mark.
    auto fail = [&](Failure f) {
        Writer e;
        e.u8(static_cast<quint8>(f));
        e.u32(kEndMark);
        return e.data();
    };
    const void* raw = nullptr;
    const int rc = freexl_open(path, &raw);
    // Takes ownership before the result is checked, so a handle set by a failed open is still
    // closed on return. A null one is skipped by unique_ptr.
    Handle handle(raw);
    if (rc != FREEXL_OK)
        return fail(rc == FREEXL_INVALID_CFBF_HEADER || rc == FREEXL_CFBF_INVALID_SIGNATURE
                            || rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND
                        ? Failure::NotAWorkbook
                        : Failure::Damaged);
    unsigned int info = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(Failure::Protected);
    unsigned int sheets = 0;
    // The sheet index is narrowed to unsigned short in the calls below, hence the upper bound.
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets > 0xffff)
        return fail(Failure::Damaged);
    if (sheets == 0)
        return fail(Failure::NotAWorkbook);

    w.u8(static_cast<quint8>(Failure::None));
    w.u32(sheets);
    for (unsigned int s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The sheet must be made active before its dimensions and cells are asked for, since those
        // calls refer to the active sheet. The row limit keeps the count within the int that
        // decode() stores it in.
        if (freexl_get_worksheet_name(handle.get(), static_cast<unsigned short>(s), &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle.get(), static_cast<unsigned short>(s)) != FREEXL_OK
            || freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK
            || rows > 0x7fffffff)
            return fail(Failure::Damaged);
        w.bytes(name);
        w.u32(rows);
        w.u32(columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle.get(), r, c, &v) != FREEXL_OK)
                    return fail(Failure::Damaged);
                // Blanks are left out to keep the data small; a cell absent from the hash reads as
                // a default Cell later.
                if (v.type == FREEXL_CELL_NULL)
                    continue;
                w.u8(1);   // one more cell
                w.u32(r);
                w.u32(c);
                switch (v.type) {
                case FREEXL_CELL_INT:
                    w.u8(static_cast<quint8>(Cell::Type::Integer));
                    w.i64(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    w.u8(static_cast<quint8>(Cell::Type::Double));
                    w.f64(v.value.double_value);
                    break;
                default:   // text, and dates and times as their text
                    w.u8(static_cast<quint8>(Cell::Type::Text));
                    w.bytes(v.value.text_value);
                    break;
                }
            }
        }
        w.u8(0);   // end of this sheet's cells
    }
    w.u32(kEndMark);
    return w.data();
}

// ---- the receiving side ----

class Reader {
public:
    // Keeps a reference, so the string must outlive the reader. The first short read clears ok_
    // for good, and later reads give zero or empty text, which lets decode() check once per step
    // instead of after each field.
    explicit Reader(const std::string& data) : data_(data) {}
    bool ok() const { return ok_; }
    quint8 u8() { quint8 v = 0; raw(&v, 1); return v; }
    quint32 u32() { quint32 v = 0; raw(&v, 4); return v; }
    qint64 i64() { qint64 v = 0; raw(&v, 8); return v; }
    double f64() { double v = 0; raw(&v, 8); return v; }
    QString text()
    {
        const quint32 n = u32();
        // pos_ never passes the size, so the subtraction cannot wrap. With 3 bytes left, a length
        // of 5 fails here before anything is allocated.
        if (!ok_ || n > data_.size() - pos_) {
            ok_ = false;
            return {};
        }
        const QString s = QString::fromUtf8(data_.data() + pos_, static_cast<qsizetype>(n));
        pos_ += n;
        return s;
    }

private:
    void raw(void* p, size_t n)
    {
        if (!ok_ || n > data_.size() - pos_) {
            ok_ = false;
            return;
        }
        std::memcpy(p, data_.data() + pos_, n);
        pos_ += n;
    }
    const std::string& data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Starts as Damaged, so a result cut off at any point needs no handling of its own.
struct Decoded {
    Failure failure = Failure::Damaged;
    std::vector<RawSheet> sheets;
};

// Mirrors the order in which readWithFreeXL() writes. An empty string, as from a dead child, reads
// as byte 0, which equals None, but ok() is then false and the result stays Damaged.
Decoded decode(const std::string& data)
{
    Decoded out;
    Reader in(data);
    const auto failure = static_cast<Failure>(in.u8());
    if (failure != Failure::None) {
        // A failure code counts only with the end mark behind it.
        if (in.u32() == kEndMark && in.ok())
            out.failure = failure;
        return out;
    }
    const quint32 count = in.u32();
    for (quint32 s = 0; in.ok() && s < count; ++s) {
        RawSheet sheet;
        sheet.name = in.text();
        sheet.rows = static_cast<int>(in.u32());
        sheet.columns = static_cast<int>(in.u32());
        // Byte 1 announces a cell and 0 ends the sheet. A failed read also gives 0, so truncated
        // data ends the loop.
        while (in.ok() && in.u8() == 1) {
            RawCell rc;
            rc.row = in.u32();
            rc.column = static_cast<quint16>(in.u32());
            switch (static_cast<Cell::Type>(in.u8())) {
            case Cell::Type::Integer:
                rc.cell.type = Cell::Type::Integer;
                rc.cell.integer = in.i64();
                break;
            case Cell::Type::Double:
                rc.cell.type = Cell::Type::Double;
                rc.cell.number = in.f64();
                break;
            default:
                rc.cell.type = Cell::Type::Text;
                rc.cell.text = in.text();
                break;
            }
            sheet.cells.push_back(std::move(rc));
        }
        out.sheets.push_back(std::move(sheet));
    }
    // The last ok() covers the reading of the mark itself. Without the mark the sheets gathered so
    // far stay in the result, but the failure remains Damaged and open() does not use them.
    if (in.ok() && in.u32() == kEndMark && in.ok())
        out.failure = Failure::None;
    return out;
}

// Time allowed for the child's whole output, parsing included, not for each read.
constexpr int kParseTimeoutMs = 60'000;

#ifdef Q_OS_UNIX
// Runs the parser in a child process; an empty result means the child died or hung.
std::string readIsolated(const QByteArray& path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return readWithFreeXL(path.constData());   // no pipe: read here rather than not at all
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return readWithFreeXL(path.constData());
    }
    // The child leaves through _exit() on both paths, so it runs no exit handlers or static
    // destructors and does not flush stdio buffers copied from the parent.
    if (child == 0) {
        ::close(fds[0]);
        // A parser that dies here leaves no core file and no allocator noise on the program's console.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (const int devNull = ::open("/dev/null", O_WRONLY); devNull >= 0)
            ::dup2(devNull, STDERR_FILENO);
        const std::string data = readWithFreeXL(path.constData());
        size_t done = 0;
        // A pipe takes a limited amount at a time, so one write may accept only part of the data,
        // and the child blocks until the parent has read some.
        while (done < data.size()) {
            const ssize_t n = ::write(fds[1], data.data() + done, data.size() - done);
            if (n <= 0 && errno != EINTR)
                ::_exit(1);
            if (n > 0)
                done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has just closed its own copy of the write end; otherwise the loop below would not
    // see end of file when the child exits. Reading comes before waitpid(), because a child
    // blocked on a full pipe would never finish.
    std::string data;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    char buffer[65536];
    for (;;) {
        // Recomputed each round, so interruptions and small reads do not extend the limit: after
        // 59,000 ms, poll() waits at most 1,000 ms more.
        const qint64 left = kParseTimeoutMs - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // A hung child must be killed first, or waitpid() would block along with it.
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A parser that crashed ended by a signal, so WIFEXITED is false. Whatever it had sent is
    // discarded, and decode() turns the empty string into Damaged.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return data;
}
#else
std::string readIsolated(const QByteArray& path)
{
    return readWithFreeXL(path.constData());
}
#endif

QString shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Compound documents (the container of .xls) begin with this signature; checking it first keeps other
// files away from the parser and lets the message tell "not a workbook" from "damaged".
bool hasCompoundSignature(const QString& path)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    QFile f(path);
    // A file shorter than the signature yields fewer bytes and so does not match.
    return f.open(QIODevice::ReadOnly) && f.read(signature.size()) == signature;
}

// The newer workbooks (.xlsx, .xlsm) are zip packages: told by the name or by the zip signature.
bool isNewerWorkbook(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm")) return true;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

// Packs both numbers into one key: row 3, column 2 gives 3 * 65536 + 2 = 196610. Keys are unique
// while the column stays below 65536.
quint64 cellKey(int row, int column)
{
    return (static_cast<quint64>(row) << 16) | static_cast<quint64>(column);
}

} // namespace

struct Workbook::State {
    struct Sheet {
        QString name;
        int rows = 0;
        int columns = 0;
        QHash<quint64, Cell> cells;   // 1-based row/column -> non-blank cell
    };
    QString path;
    std::vector<Sheet> sheets;
    // Counts from 1 and stays within the sheet count. The initial 1 is valid because
    // readWithFreeXL() rejects a file with no sheets.
    int selected = 1;
};

// These are defined here because destroying a State needs its full type. A moved-from Workbook has
// no State, so it may only be assigned to or destroyed.
Workbook::Workbook(std::unique_ptr<State> state) : d_(std::move(state)) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::open(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists())
        throw WorkbookError(WorkbookError::Kind::Missing,
                            QStringLiteral("文件不存在：") + (path.trimmed().isEmpty() ? QString() : path));
    if (!info.isFile())
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook,
                            QStringLiteral("不是工作簿文件（是文件夹或设备）：") + path +
                                QStringLiteral("\n请选择一个Excel工作簿（.xls）文件。"));
    const QString notAWorkbook = QStringLiteral("不是Excel工作簿（.xls）：") + shown(path);
    // Content decides before the name does: a compound document named .xlsx still goes to the
    // parser, and the newer format is considered only to give a more helpful message.
    if (!hasCompoundSignature(path)) {
        if (isNewerWorkbook(path))
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook,
                                notAWorkbook + QStringLiteral("\n这是新格式的Excel工作簿（.xlsx），不能直接读取：请在Excel中"
                                                              "用“另存为”把它保存为“Excel 97-2003 工作簿（*.xls）”，"
                                                              "再选择保存的.xls文件。"));
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, notAWorkbook);
    }

    const Decoded decoded = decode(readIsolated(QFile::encodeName(info.absoluteFilePath())));
    switch (decoded.failure) {
    case Failure::None:
        break;
    case Failure::NotAWorkbook:
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, notAWorkbook);
    case Failure::Protected:
        throw WorkbookError(WorkbookError::Kind::Protected, QStringLiteral("工作簿有密码保护，无法读取：") + shown(path));
    case Failure::Damaged:
        throw WorkbookError(WorkbookError::Kind::Damaged, QStringLiteral("工作簿已损坏，无法读取：") + shown(path));
    }

    auto state = std::make_unique<State>();
    state->path = path;
    for (const RawSheet& raw : decoded.sheets) {
        State::Sheet sheet;
        sheet.name = raw.name;
        sheet.rows = raw.rows;
        sheet.columns = raw.columns;
        // FreeXL's row 0, column 0 is stored under the key for row 1, column 1, which is what
        // cell() looks up.
        for (const RawCell& c : raw.cells)
            sheet.cells.insert(cellKey(static_cast<int>(c.row) + 1, c.column + 1), c.cell);
        state->sheets.push_back(std::move(sheet));
    }
    return Workbook(std::move(state));
}

QString Workbook::path() const { return d_->path; }
int Workbook::sheetCount() const { return static_cast<int>(d_->sheets.size()); }
int Workbook::selectedSheet() const { return d_->selected; }
QString Workbook::selectedSheetName() const { return d_->sheets[d_->selected - 1].name; }
int Workbook::rowCount() const { return d_->sheets[d_->selected - 1].rows; }
int Workbook::columnCount() const { return d_->sheets[d_->selected - 1].columns; }

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const auto& s : d_->sheets)
        names << s.name;
    return names;
}

void Workbook::selectSheet(int index)
{
    // Checked before anything changes, so after a throw the earlier selection still stands.
    if (index < 1 || index > sheetCount())
        throw WorkbookError(WorkbookError::Kind::NoSuchSheet,
                            QStringLiteral("工作簿中没有第%1个工作表：").arg(index) + shown(d_->path));
    d_->selected = index;
}

void Workbook::selectSheet(const QString& name)
{
    for (int i = 0; i < sheetCount(); ++i) {
        // Case is ignored, and the first sheet that matches is taken.
        if (d_->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            selectSheet(i + 1);
            return;
        }
    }
    throw WorkbookError(WorkbookError::Kind::NoSuchSheet,
                        QStringLiteral("工作簿中没有名为“%1”的工作表：").arg(name) + shown(d_->path));
}

Cell Workbook::cell(int row, int column) const
{
    if (row < 1 || column < 1)
        return {};
    // A position outside the sheet's used area is not in the hash and gives a default Cell, not an
    // error.
    return d_->sheets[d_->selected - 1].cells.value(cellKey(row, column));
}

} // namespace platform
