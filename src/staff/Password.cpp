/*
 * Makes and checks libsodium password hashes. Both ways in start libsodium first and report
 * failure when it will not start. New hashes take their cost from one pair of limits shared by the
 * whole program; a stored hash carries its own salt and cost, so changing the limits leaves older
 * hashes verifiable.
 */
#include "staff/Password.h"

#include <sodium.h>

namespace staff {

namespace {

struct Limits {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};

Limits& CurrentLimits()
{
    static Limits limits;
    return limits;
}

bool SodiumReady()
{
    // sodium_init gives 1 when the library is already running, so only a negative result is a
    // failure. The static keeps the first answer.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

void SetPasswordHashLimits(unsigned long long opsLimit, std::size_t memLimit)
{
    CurrentLimits().ops = opsLimit;
    CurrentLimits().mem = memLimit;
}

void UseInteractivePasswordHashLimits()
{
    SetPasswordHashLimits(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

void UseMinimalPasswordHashLimits() { SetPasswordHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN); }

QString HashPassword(const QString& password)
{
    if (!SodiumReady()) return QString();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), CurrentLimits().ops,
                          CurrentLimits().mem) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& storedHash, const QString& password)
{
    if (!SodiumReady()) return false;
    const QByteArray hash = storedHash.toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a usable hash is shorter than that.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace staff
