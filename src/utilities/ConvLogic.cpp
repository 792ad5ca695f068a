#include "utilities/ConvLogic.h"

#include "core/Db.h"
#include "core/Schema.h"
#include "core/Secrets.h"
#include "core/modDBRtn.h"
#include "rules/Money.h"
#include "staff/Password.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <filesystem>
#include <utility>

namespace qv::utilities {

namespace {

namespace fs = std::filesystem;

using schema::QuotedName;
using schema::TablesOf;

// The old file's name for an attach that only reads it: a journal beside it holding a change
// cut off halfway was otherwise rolled back into the file the migration claims to leave alone.
QString ReadOnlyUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

void RemoveQuietly(const QString& path)
{
    std::error_code ec;
    fs::remove(fs::path(path.toStdU16String()), ec);
    fs::remove(fs::path((path + QStringLiteral("-journal")).toStdU16String()), ec);
}

struct Column {
    QString name;
    QString type;
    bool notNull = false;
};

std::vector<Column> ColumnsOf(IConnection& conn, const QString& schema, const QString& table)
{
    std::vector<Column> out;
    auto rs = conn.Query(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?, ?)"), {table, schema});
    for (; !rs.eof(); rs.MoveNext()) out.push_back({rs[0].toString(), rs[1].toString(), rs[2].toInt() != 0});
    return out;
}

} // namespace

bool ConvLogic::Carried(const QString& table)
{
    // The rights vocabulary comes with the release and must match the program's own function
    // catalogue: the older file's list lacks the functions added since, and carried over it
    // would leave every right to them unmatched, so nobody but a super user could use them.
    return table.startsWith(QLatin1String("P_"), Qt::CaseInsensitive) &&
           !table.startsWith(QLatin1String("P_Login"), Qt::CaseInsensitive) &&
           table.compare(QLatin1String("P_Printer"), Qt::CaseInsensitive) != 0 &&
           table.compare(QLatin1String("P_FunctionCode"), Qt::CaseInsensitive) != 0 && modDBRtn::IsPlainName(table);
}

bool ConvLogic::CheckLogin(const QString& path, const Credentials& login)
{
    if (login.loginId.trimmed().isEmpty() || login.password.isEmpty()) return false;
    try {
        // Only read: a change cut off halfway in the file stays as it is, and the file is refused.
        auto conn = OpenDatabase(ReadOnlyUri(path), OpenMode::Existing);
        // Any of the employee's four login groups may be the super users'. A locked login may
        // not sign in to the program, so it authorises no migration either.
        auto rs = conn->Query(
            QStringLiteral("SELECT e.LoginPassword FROM P_Employee e WHERE e.LoginId=? AND e.isLocked=0 AND EXISTS (SELECT 1 "
                           "FROM P_LoginGroup g WHERE g.isSuperUser<>0 AND g.id IN (e.LoginGroupID, e.LoginGroupID2, "
                           "e.LoginGroupId3, e.LoginGroupId4))"),
            {login.loginId.trimmed()});
        for (; !rs.eof(); rs.MoveNext())
            if (staff::VerifyPassword(rs[0].toString(), login.password)) return true;
    } catch (const DbError&) {}
    return false;
}

ConvResult ConvLogic::Migrate(const QString& oldPath, const QString& newPath, const QString& version,
                              const std::function<bool(bool, Credentials&)>& askLogin, const std::function<void()>& loggedIn,
                              const CopyProgress& progress)
{
    ConvResult r;
    if (oldPath.trimmed().isEmpty() || newPath.trimmed().isEmpty()) {
        r.outcome = ConvOutcome::MissingNames;
        return r;
    }
    // Both files are checked before anything else: sound, and databases of this program. The
    // check reads every page of a file, so its findings (the versions) serve the steps below.
    DbCheck oldCheck, newCheck;
    for (auto [p, c] : {std::pair{&oldPath, &oldCheck}, std::pair{&newPath, &newCheck}}) {
        *c = CheckDatabase(*p, QString());
        if (c->needsRecovery) {
            r.outcome = ConvOutcome::NeedsRecovery;
            r.detail = *p;
            return r;
        }
        if (!c->ok) {
            r.outcome = ConvOutcome::CannotOpen;
            r.detail = *p + QStringLiteral(": ") + c->error;
            return r;
        }
    }
    for (const bool oldFile : {true, false}) {
        Credentials login;
        if (!askLogin(oldFile, login) || login.loginId.trimmed().isEmpty() || login.password.isEmpty()) {
            r.outcome = ConvOutcome::NoLogin;
            return r;
        }
        if (!CheckLogin(oldFile ? oldPath : newPath, login)) {
            r.outcome = ConvOutcome::WrongLogin;
            return r;
        }
    }
    if (loggedIn) loggedIn();
    // A file without its version row is not taken for an older one.
    if (oldCheck.version.isEmpty() || oldCheck.version == version) {
        r.outcome = ConvOutcome::OldIsCurrent;
        return r;
    }
    if (newCheck.version != version) {
        r.outcome = ConvOutcome::NewNotCurrent;
        return r;
    }
    if (QFileInfo(oldPath).canonicalFilePath() == QFileInfo(newPath).canonicalFilePath()) {
        r.outcome = ConvOutcome::OldIsCurrent;
        return r;
    }

    const QString temp = newPath + QStringLiteral(".migrating");
    RemoveQuietly(temp);
    CopyResult copy = CopyDatabase(newPath, temp, progress);
    if (!copy.ok) {
        RemoveQuietly(temp);
        r.detail = copy.error;
        return r;
    }
    // Card numbers and other secrets come over sealed with the old file's site key. Where the
    // current file's folder has a key of its own they are sealed again with it, or they could
    // never be opened there.
    const QString oldKeyPath = secrets::SiteKeyPathOf(oldPath);
    const QString newKeyPath = secrets::SiteKeyPathOf(newPath);
    const auto oldKey = secrets::SiteKeyAt(oldKeyPath);
    const auto newKey = QFileInfo::exists(newKeyPath) ? secrets::SiteKeyAt(newKeyPath) : std::nullopt;
    const bool reseal = oldKey && newKey && *oldKey != *newKey;
    int tables = 0;
    try {
        // The checks come across with their day sums, which count each line as the check rules do.
        rules::ProvideMoneySqlFunctions();
        auto conn = OpenDatabase(temp, OpenMode::Existing);
        // Only read, and found as checked above: the attach creates nothing and writes nothing.
        conn->Execute(QStringLiteral("ATTACH DATABASE ? AS old"), {ReadOnlyUri(oldPath)});
        const QStringList newTables = TablesOf(*conn, QStringLiteral("main"));
        QSet<QString> oldTables;
        for (const QString& t : TablesOf(*conn, QStringLiteral("old"))) oldTables.insert(t.toLower());
        Transaction tx(*conn);
        for (const QString& table : newTables) {
            // Names come from the current file's own schema, are checked and quoted; a table
            // the old file lacks keeps the current file's rows.
            if (!Carried(table) || !oldTables.contains(table.toLower())) continue;
            const bool employees = table.compare(QLatin1String("P_Employee"), Qt::CaseInsensitive) == 0;
            const QString keepSystem = employees ? QStringLiteral(" WHERE NOT IsSystem") : QString();
            conn->Execute(QStringLiteral("DELETE FROM main.") + QuotedName(table) + keepSystem);
            QSet<QString> oldColumns;
            for (const Column& c : ColumnsOf(*conn, QStringLiteral("old"), table)) oldColumns.insert(c.name);
            QStringList names, values;
            for (const Column& c : ColumnsOf(*conn, QStringLiteral("main"), table)) {
                if (!oldColumns.contains(c.name)) continue; // a new column keeps its default
                names << QuotedName(c.name);
                // An empty text becomes Null where the column allows it.
                values << (c.notNull ? QuotedName(c.name) : QStringLiteral("NULLIF(%1, '')").arg(QuotedName(c.name)));
            }
            if (!names.isEmpty())
                conn->Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM old.%1%4")
                                  .arg(QuotedName(table), names.join(u','), values.join(u','), keepSystem));
            if (reseal) secrets::ResealTable(*conn, QStringLiteral("main"), table, *oldKey, *newKey);
            ++tables;
        }
        // The older file's keys go on from where it left them, or from where the current file
        // had gone further: a key of a row deleted there (a purged check, still on a print-out
        // or at another site) would otherwise be handed out again for another record.
        if (oldTables.contains(QStringLiteral("s_keysequence")))
            conn->Execute(QStringLiteral("INSERT INTO main.S_KeySequence (TableName, ColumnName, NextKey) SELECT TableName, "
                                         "ColumnName, NextKey FROM old.S_KeySequence WHERE true ON CONFLICT (TableName, "
                                         "ColumnName) DO UPDATE SET NextKey=MAX(NextKey, excluded.NextKey)"));
        tx.Commit();
        conn->Execute(QStringLiteral("DETACH DATABASE old"));
        conn->Close();
    } catch (const DbError& e) {
        RemoveQuietly(temp);
        if (IsNeedsRecovery(e.code())) {
            r.outcome = ConvOutcome::NeedsRecovery;
            r.detail = oldPath;
            return r;
        }
        r.detail = e.message();
        return r;
    }
    const DbCheck check = CheckDatabase(temp, version);
    if (!check.ok) {
        RemoveQuietly(temp);
        r.detail = check.error;
        return r;
    }
    // A current file in another folder that has no key yet would make one of its own on first
    // use, and every secret carried over could never be opened again: the old key goes with them.
    bool keyCopied = false;
    if (QFileInfo(oldKeyPath).absoluteFilePath() != QFileInfo(newKeyPath).absoluteFilePath() && QFileInfo::exists(oldKeyPath) &&
        !QFileInfo::exists(newKeyPath)) {
        QFile source(oldKeyPath);
        if (!source.copy(newKeyPath) || !QFile::setPermissions(newKeyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            r.detail = newKeyPath + QStringLiteral(": ") + source.errorString();
            QFile::remove(newKeyPath);
            RemoveQuietly(temp);
            return r;
        }
        keyCopied = true;
    }
    copy = CopyDatabase(temp, newPath, progress);
    RemoveQuietly(temp);
    if (!copy.ok) {
        if (keyCopied) QFile::remove(newKeyPath);
        r.detail = copy.error;
        return r;
    }
    r.outcome = ConvOutcome::Migrated;
    r.tables = tables;
    return r;
}

} // namespace qv::utilities
