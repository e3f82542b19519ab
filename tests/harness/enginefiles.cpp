#include "harness/enginefiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cassert>
#include <map>

namespace harness {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    QByteArray prefix;
    bool diskFull = false;
    std::vector<EngineFiles::Opened> opened;
    int refused = 0;
    // The engine's own method tables, each with its write replaced.
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> failing;
};

// Lives as long as the process: a connection opened through the layer keeps using it after it is taken
// away (the engine keeps the layer of each connection, and the method tables of each file).
State* const state = new State;
bool active = false;

// The write of the file's own methods, for the files opened while the disk was not full.
std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originals;

int refuseWrite(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    if (!active || !state->diskFull) return originals.at(file->pMethods)->xWrite(file, data, n, at);
    ++state->refused;
    return SQLITE_FULL;
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = state->real->xOpen(state->real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !active || !name || !QByteArray(name).startsWith(state->prefix)) return rc;
    struct stat st {};
    if (::stat(name, &st) == 0) state->opened.push_back({QString::fromUtf8(name), unsigned(st.st_mode & 07777)});
    if (state->diskFull && file->pMethods) {
        auto [it, made] = state->failing.try_emplace(file->pMethods, *file->pMethods);
        if (made) {
            it->second.xWrite = refuseWrite;
            originals.emplace(&it->second, file->pMethods);
        }
        file->pMethods = &it->second;
    }
    return rc;
}

}  // namespace

EngineFiles::EngineFiles(const QString& prefix, bool diskFull) {
    assert(!active);
    if (!state->real) {
        state->real = sqlite3_vfs_find(nullptr);
        state->vfs = *state->real;
        state->vfs.zName = "harness-engine-files";
        state->vfs.pNext = nullptr;
        state->vfs.xOpen = open;
    }
    state->prefix = prefix.toUtf8();
    state->diskFull = diskFull;
    state->opened.clear();
    state->refused = 0;
    active = true;
    sqlite3_vfs_register(&state->vfs, 1);
}

EngineFiles::~EngineFiles() {
    active = false;
    sqlite3_vfs_unregister(&state->vfs);
    sqlite3_vfs_register(state->real, 1);
}

const std::vector<EngineFiles::Opened>& EngineFiles::opened() const { return state->opened; }
int EngineFiles::refusedWrites() const { return state->refused; }

}  // namespace harness
