#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace harness {

// While one lives, the database engine opens files through a layer of the test: every file it opens
// whose path begins with `prefix` is noted with its mode at that moment, and with `diskFull` each write
// to such a file fails as on a full disk (the engine's SQLITE_FULL). Files the program copies itself are
// not seen. One at a time.
class EngineFiles {
public:
    struct Opened {
        QString path;
        unsigned mode;   // permission bits just after the engine opened (or made) it
    };

    explicit EngineFiles(const QString& prefix, bool diskFull = false);
    ~EngineFiles();
    EngineFiles(const EngineFiles&) = delete;
    EngineFiles& operator=(const EngineFiles&) = delete;

    const std::vector<Opened>& opened() const;
    int refusedWrites() const;
};

}  // namespace harness
