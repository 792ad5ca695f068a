#pragma once
// Secrets the program must send to a peer are kept sealed (libsodium secretbox) with a site
// key that lies in a file beside the main database, never in it: a copied database file
// reveals none of them, while every workstation of the site can read them.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qv {
class IConnection;
}

namespace qv::secrets {

// File of the site key: "qvsite.key" in the main database's folder.
QString SiteKeyPath();
// The site key file that serves the main database at `dbPath`.
QString SiteKeyPathOf(const QString& dbPath);
// The key in a site key file; nullopt when there is none or it cannot be read.
std::optional<QByteArray> SiteKeyAt(const QString& keyPath);
// Makes `key` the site key at `keyPath` (owner only) unless a key is there already: the key the
// file then holds, nullopt when none could be written or read.
std::optional<QByteArray> PlaceSiteKey(const QString& keyPath, const QByteArray& key);
// "sb1:" + base64(nonce + box). Empty text stays empty. Creates the key file (mode 0600) on
// first use; empty when no key can be had.
QString Seal(const QString& plain);
// The clear text of a sealed value; nullopt when it is not sealed or does not open with this
// site's key.
std::optional<QString> Open(const QString& stored);
bool IsSealed(const QString& stored);
// Seal and Open with a key given, as when secrets move from one site key to another.
QString SealWith(const QString& plain, const QByteArray& key);
std::optional<QString> OpenWith(const QString& stored, const QByteArray& key);
// The clear text of a stored secret: a value stored before sealing was introduced as it is; a
// value sealed with another site's key is no secret here, so empty (the user types it again).
QString Reveal(const QString& stored);
// True for a sealed value that does not open with this site's key (a database brought without
// its key): a screen says so where the value would show, and a save keeps it as stored.
bool Unreadable(const QString& stored);
// Seals again with `to` each value of the table `schemaName`.`table` that opens with `from`, in the
// text columns of a table with row ids, inside the caller's transaction; other values stay.
// Throws DbError.
void ResealTable(IConnection& conn, const QString& schemaName, const QString& table, const QByteArray& from,
                 const QByteArray& to);

} // namespace qv::secrets

namespace bas_common {

// The internet account password in clear: the one way to read it back. A value stored before
// sealing was introduced is returned as it is.
QString GetInetPassword();
// Seals and stores the password (sysinfo "INET"/"PASSWORD") and keeps the stored form in gInetPassword.
void SaveInetPassword(const QString& plain);
// The password as the web service receives it: scrambled with the shared key when
// "ENCRYPT_PASSWORD" is set, else in clear.
QString GetInetSendPassword();

} // namespace bas_common
