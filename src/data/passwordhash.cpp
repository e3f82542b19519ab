/*
 * Turns a password into one self-describing text and checks a password against such a text; both
 * wipe their UTF-8 copy of the password once libsodium has used it.
 */
#include "data/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace data {

namespace {

// The static local runs sodium_init once, on the first call, and later calls reuse its result. A
// return of 1 means already initialised, so only a negative value fails.
void needSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString hashPassword(const QString& password) {
    needSodium();
    QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                         crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    if (rc != 0) throw std::runtime_error("password hashing failed (out of memory)");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& password) {
    if (stored.isEmpty()) return false;
    needSodium();
    const QByteArray s = stored.toLatin1();
    // crypto_pwhash_STRBYTES counts the terminating zero, so a text this long cannot have come
    // from hashPassword.
    if (s.size() >= crypto_pwhash_STRBYTES) return false;
    QByteArray pw = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(s.constData(), pw.constData(),
                                             static_cast<unsigned long long>(pw.size())) == 0;
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    return ok;
}

}  // namespace data
