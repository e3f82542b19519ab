#pragma once
#include <QString>

// Making a new database file, as the program is delivered with one: the schema script builds every table,
// index and reserved row, and the built-in operator gets its first password. Used by the korvexs-newdb tool
// and by the tests.
namespace data {

// The database file under a program folder: <folder>/data/marlo.vkd.
QString databaseFilePath(const QString& programFolder);

// The schema script compiled into the program.
QString schemaScript();

// Creates <programFolder>/data/marlo.vkd encrypted with `databasePassword`, runs the schema and stores the
// salted hash of `superUserPassword` for "超级用户". Refuses, with db::Error, an existing file (left as it
// is), an empty database password or an empty super-user password. The file (and data/, when it is made
// here) is readable and writable by the owner only, whatever the umask. A creation that fails part-way removes
// the file it began, so no half-made database is left behind.
void createDatabase(const QString& programFolder, const QString& databasePassword,
                    const QString& superUserPassword);

}  // namespace data
