#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Database maintenance without windows: consistent copies, checking a file before it is used, putting a
// file in the database's place, compaction, the cleanup of documents and the dated exit copies.
//
// The database file is replaced only by a rename of a whole, checked file over it, so at every moment
// the name holds either the old database or the new one. Every copy carries the database's own key.
namespace data {

// The installation's DatabasePassword; throws db::Error when it is not set.
QString databasePassword();

// Every failure of a backup, a restore or a compaction is thrown as db::Error in the operator's words:
// what happened and what to do, the file the operator chose (never a scratch file of the program), then
// the system's or engine's own text once, as a "详细信息：" line.

// Makes a backup folder with its missing parents (an existing one is fine). Throws db::Error.
void makeBackupFolder(const QString& folder);

// Writes a copy of the open database to `target` (an existing file is replaced, but only once the copy
// is whole). The copy is of one moment, taken with the engine's online backup while the database stays
// in use; it is the owner's alone from its first byte. Copies an earlier backup into the same folder
// began and never finished (hidden ".<name>.vkb.<id>.part" files) are removed first, unless a backup
// into the folder is running at that moment. Throws db::Error.
void backupDatabase(db::Connection& live, const QString& key, const QString& target);
// The same from a database file this program has not open (the exit backup runs after the disconnect).
void backupDatabaseFile(const QString& databasePath, const QString& key, const QString& target);

// Throws db::Error, saying what is wrong, unless `path` is a database of this system: it opens with
// `key`, holds every table of the schema with its columns in order, and passes the engine's check.
void verifyDatabaseFile(const QString& path, const QString& key);

// Puts the checked file `replacement` in the place of `databasePath` by one rename, readable and writable
// by the owner only (whatever the old file allowed). Every connection to
// the database must be closed: a write-ahead log or shared-memory file beside it means another program
// still has it open, and nothing is replaced. Throws db::Error; the database is then untouched.
void replaceDatabaseFile(const QString& replacement, const QString& databasePath);

// Restores the data module's database from `source` (a backup file the operator chose): the source is
// copied beside the database and checked while the program goes on with the old file; only then is the
// module disconnected, the file replaced and the module reconnected. On any failure the module is
// connected again to the file in place (the old one) and db::Error says what went wrong.
void restoreDatabase(const QString& source);

// The compacted copy the compaction writes beside the database before it takes the database's place.
QString compactFilePath(const QString& databasePath);

// Writes a compacted copy of the database at `databasePath` to `target` (a stale target is removed
// first): every table, row (with its rowid), index, sequence and the user version, read in one
// transaction. Throws db::Error; a part-made target is removed.
void compactDatabaseFile(const QString& databasePath, const QString& key, const QString& target);

// Compacts the data module's database: the compacted copy (data/marlo1.vkd) is written and checked,
// then the module is disconnected, the copy renamed over the database and the module reconnected with
// the same password. On failure the database is unchanged, the module connected and db::Error thrown.
void compactDatabase();

// The document, line, log and number tables the cleanup empties, in the order it empties them.
const QStringList& cleanupTables();
// Empties the cleanup tables in one transaction: all or none. Master rows, stock rows and running
// totals are not touched. Throws db::Error.
void cleanupDocuments(db::Connection& c);

// The exit copy's name for a day: "marlo" + yymmdd + ".vkb".
QString exitBackupFileName(const QDate& day);
// The day an exit copy was written, read from its name; invalid for any other name.
QDate exitBackupDay(const QString& fileName);

// Writes today's exit copy of the database file into `folder` (made when missing; the day's earlier copy
// is replaced), then removes the ".vkb" files of the folder written 31 or more days before `today`.
// A copy's day is the date in its name; another ".vkb" file is dated by its creation time, or its last
// change where the file system keeps no creation time. Folders and other files are never touched.
// Returns what failed, one text each; empty when all went well.
QStringList writeExitBackup(const QString& databasePath, const QString& key, const QString& folder,
                            const QDate& today);
// The pruning step alone; returns the removals that failed.
QStringList pruneExitBackups(const QString& folder, const QDate& today);

}  // namespace data
