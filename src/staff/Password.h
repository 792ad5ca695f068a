#pragma once
// Login passwords are kept only as libsodium crypto_pwhash_str hashes.
#include <QString>
#include <cstddef>

namespace staff {

// The hash of a password as typed; empty when it could not be made (out of memory).
QString HashPassword(const QString& password);
// True when the password matches the stored hash. An empty or malformed hash never matches.
bool VerifyPassword(const QString& storedHash, const QString& password);
// The cost of new hashes. The program uses the interactive limits; tests may lower them.
void SetPasswordHashLimits(unsigned long long opsLimit, std::size_t memLimit);
void UseInteractivePasswordHashLimits();
void UseMinimalPasswordHashLimits();

} // namespace staff
