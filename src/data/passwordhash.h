#pragma once
#include <QString>

// Operator passwords are kept as one text holding the algorithm, its parameters, the salt and the digest
// (Argon2id), never in clear. Login, shift change, password change and new operators use these two.
namespace data {

// A fresh salted hash of the password. Throws std::runtime_error when the hashing library cannot run
// (for example out of memory).
QString hashPassword(const QString& password);

// True when `password` is the one `stored` was made from. An empty or malformed stored value matches nothing.
bool verifyPassword(const QString& stored, const QString& password);

}  // namespace data
