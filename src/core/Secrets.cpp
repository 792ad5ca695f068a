/*
 * Seals texts under a site key and opens them again, so that what lies in the database cannot be
 * read without the key file. Seal and Open fetch the key through SiteKey and hand the work to
 * SealWith and OpenWith, which ResealTable calls directly with two explicit keys. Only Seal asks
 * for a missing key to be made; Open, and Reveal and Unreadable which rest on it, just read. The
 * functions at the end keep the internet password sealed in both sysinfo and the global state.
 */
#include "core/Secrets.h"

#include "core/AppState.h"
#include "core/Db.h"
#include "core/GeneralRoutines.h"
#include "core/Schema.h"
#include "core/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <sodium.h>
#include <unistd.h>
#include <vector>

namespace qv::secrets {

namespace {

const QByteArray kPrefix = QByteArrayLiteral("sb1:");

// A file already there is read or refused, but not replaced even with `create`: a new key in its
// place would not open the values sealed under the old one.
std::optional<QByteArray> SiteKey(bool create)
{
    if (sodium_init() < 0) return std::nullopt;
    const QString path = SiteKeyPath();
    if (QFile::exists(path)) return SiteKeyAt(path);
    if (!create) return std::nullopt;
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    return PlaceSiteKey(path, key);
}

} // namespace

// The key is written whole into a file of its own and then linked under the key's name, which
// fails when a key is there already: made in place, a second maker was refused the file and
// sealed nothing, and a reader between the making and the writing took the empty file for no
// key, so a card number or password typed then was stored empty.
std::optional<QByteArray> PlaceSiteKey(const QString& path, const QByteArray& key)
{
    if (key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    // Made in the key's own folder, since a hard link cannot cross file systems. The object
    // removes this temporary name when it goes out of scope, while the linked name stays.
    QTemporaryFile made(path + QStringLiteral(".XXXXXX"));
    if (!made.open()) return std::nullopt;
    made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Forced to disk before the link, so that after a crash the key's name does not stand for
    // content that was never written.
    if (made.write(key) != key.size() || !made.flush() || ::fsync(made.handle()) != 0) return std::nullopt;
    const QByteArray from = QFile::encodeName(made.fileName());
    const QByteArray to = QFile::encodeName(path);
    if (::link(from.constData(), to.constData()) == 0) return key;
    if (errno == EEXIST) return SiteKeyAt(path);
    // A file system without links: the key's own name is taken only when no key is there.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return SiteKeyAt(path);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(key) != key.size() || !f.flush()) {
        // A partly written file left here would be found by later calls, fail the length check and
        // block the making of a new key.
        f.close();
        f.remove();
        return std::nullopt;
    }
    return key;
}

QString SiteKeyPath()
{
    const auto& s = g();
    QString folder = s.gDbFolder;
    // gDbFolder is joined as it stands and so must end in a slash, which the two fallbacks add
    // themselves. A gDbPath of /data/qv.mdb gives /data/qvsite.key.
    if (folder.isEmpty() && !s.gDbPath.isEmpty()) folder = QFileInfo(s.gDbPath).absolutePath() + u'/';
    if (folder.isEmpty()) folder = s.gDataPath + u'/';
    return folder + QStringLiteral("qvsite.key");
}

QString SiteKeyPathOf(const QString& dbPath) { return QFileInfo(dbPath).absolutePath() + QStringLiteral("/qvsite.key"); }

std::optional<QByteArray> SiteKeyAt(const QString& keyPath)
{
    if (sodium_init() < 0) return std::nullopt;
    QFile f(keyPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray key = f.readAll();
    if (key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    return key;
}

bool IsSealed(const QString& stored) { return stored.toLatin1().startsWith(kPrefix); }

QString Seal(const QString& plain)
{
    if (plain.isEmpty()) return QString();
    const auto key = SiteKey(true);
    if (!key) return QString();
    return SealWith(plain, *key);
}

QString SealWith(const QString& plain, const QByteArray& key)
{
    if (plain.isEmpty() || key.size() != crypto_secretbox_KEYBYTES || sodium_init() < 0) return QString();
    const QByteArray msg = plain.toUtf8();
    // The layout is nonce, authentication tag, ciphertext. For "abc" that is 24 + 16 + 3 = 43
    // bytes, so 60 characters in base64 and 64 with the prefix: a column for sealed values must be
    // far wider than the plain text.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A nonce must not repeat under one key. Sealing the same text twice therefore gives different
    // strings, so stored values cannot be compared for equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(kPrefix + out.toBase64());
}

std::optional<QString> Open(const QString& stored)
{
    if (!IsSealed(stored)) return std::nullopt;
    const auto key = SiteKey(false);
    if (!key) return std::nullopt;
    return OpenWith(stored, *key);
}

std::optional<QString> OpenWith(const QString& stored, const QByteArray& key)
{
    if (!IsSealed(stored) || key.size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(stored.toLatin1().mid(kPrefix.size()));
    // Guards the subtraction below: with fewer than 40 bytes the message length would be negative.
    if (raw.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype boxLen = raw.size() - crypto_secretbox_NONCEBYTES;
    QByteArray msg(boxLen - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked first, so a wrong key or a single changed byte gives nullopt, not garbled
    // text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(msg.data()), box, static_cast<unsigned long long>(boxLen),
                                   nonce, reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(msg);
}

QString Reveal(const QString& stored)
{
    if (!IsSealed(stored)) return stored;
    return Open(stored).value_or(QString());
}

bool Unreadable(const QString& stored) { return IsSealed(stored) && !Open(stored); }

void ResealTable(IConnection& conn, const QString& schemaName, const QString& table, const QByteArray& from, const QByteArray& to)
{
    // A table without row ids (a summary kept by triggers) holds no secret of its own.
    const QString definition = conn.Query(QStringLiteral("SELECT sql FROM ") + schema::QuotedName(schemaName) +
                                              QStringLiteral(".sqlite_master WHERE type='table' AND name=?"),
                                          {table})[0]
                                   .toString();
    if (definition.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)) return;
    QStringList columns;
    for (auto rs = conn.Query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {table, schemaName}); !rs.eof();
         rs.MoveNext()) {
        const QString type = rs[1].toString().toUpper();
        // VARCHAR(50) passes through CHAR, INTEGER does not. A column declared without a type is
        // taken too, because SQLite lets it hold text.
        if (type.isEmpty() || type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
            type.contains(QLatin1String("TEXT")))
            columns << schema::QuotedName(rs[0].toString());
    }
    if (columns.isEmpty()) return;
    const QString name = schema::QuotedName(schemaName) + u'.' + schema::QuotedName(table);
    QStringList sealed;
    // LIKE ignores the case of ASCII letters by default, so this only narrows the rows; OpenWith
    // makes the exact prefix test on each value.
    for (const QString& c : columns) sealed << c + QStringLiteral(" LIKE 'sb1:%'");
    struct Change {
        Value row;
        int column;
        QString value;
    };
    // Gathered first and written after the loop, so that no UPDATE changes the table while the
    // SELECT is still walking it.
    std::vector<Change> changes;
    // One pass over the table: its rows are read once, whatever the number of its columns.
    for (auto rs = conn.Query(QStringLiteral("SELECT rowid, ") + columns.join(u',') + QStringLiteral(" FROM ") + name +
                              QStringLiteral(" WHERE ") + sealed.join(QStringLiteral(" OR ")));
         !rs.eof(); rs.MoveNext())
        for (int c = 0; c < columns.size(); ++c)
            if (const auto plain = OpenWith(rs[c + 1].toString(), from)) changes.push_back({rs[0], c, SealWith(*plain, to)});
    // SealWith gives empty text when it cannot seal, for instance with a `to` of the wrong length;
    // the stored value is then kept, not blanked.
    for (const Change& ch : changes)
        if (!ch.value.isEmpty())
            conn.Execute(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") + columns[ch.column] +
                             QStringLiteral("=? WHERE rowid=?"),
                         {ch.value, ch.row});
}

} // namespace qv::secrets

namespace bas_common {

QString GetInetPassword()
{
    return qv::secrets::Reveal(qv::g().gInetPassword);
}

void SaveInetPassword(const QString& plain)
{
    const QString sealed = qv::secrets::Seal(plain);
    // Named variables, because SaveSysInfo takes both by non-const reference and upper-cases them
    // in place.
    QString type = QStringLiteral("INET");
    QString name = QStringLiteral("PASSWORD");
    SaveSysInfo(type, name, sealed);
    qv::g().gInetPassword = sealed;
}

QString GetInetSendPassword()
{
    const auto& s = qv::g();
    const QString plain = GetInetPassword();
    return s.gEncryptPassword ? XorString(plain, s.gInetXorKey) : plain;
}

} // namespace bas_common
