#include "settings/BackupLogic.h"

#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/Db.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace qv::datamaint {

namespace {

namespace fs = std::filesystem;

fs::path P(const QString& s) { return fs::path(s.toStdU16String()); }
QString Q(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

QString Text(long n) { return bas_common::GetLangText(n); }

void ShowError(const QString& what)
{
    qv::ui().ShowMsg(what + QStringLiteral("\r\n") + Text(2043), qv::vbCritical, Text(2042), 0);
}

// The main database's file name, taken from the open path.
QString DbFileName() { return QFileInfo(qv::g().gDbPath).fileName(); }

void RemoveQuietly(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

// Owner only where the file system keeps owners; a memory stick that keeps none takes the set
// all the same.
void OwnerOnly(const fs::path& p, fs::perms perms)
{
    std::error_code ec;
    fs::permissions(p, perms, fs::perm_options::replace, ec);
}

QString Describe(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }

// The site key of the database at `databasePath` beside the set's copy of it, written whole
// under another name first; a database without a key leaves none in the set.
bool CarryKey(const QString& databasePath, const QString& setFolder, CopyFailure& failure)
{
    const fs::path target = P(secrets::SiteKeyPathOf(setFolder + QStringLiteral("/") + QFileInfo(databasePath).fileName()));
    const auto key = secrets::SiteKeyAt(secrets::SiteKeyPathOf(databasePath));
    if (!key) {
        RemoveQuietly(target);
        return true;
    }
    const fs::path temp = fs::path(target).concat(".partial");
    QFile f(Q(temp));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failure.detail = Q(temp) + QStringLiteral(": ") + f.errorString();
        return false;
    }
    OwnerOnly(temp, fs::perms::owner_read | fs::perms::owner_write);
    const bool written = f.write(*key) == key->size() && f.flush();
    f.close();
    std::error_code ec;
    if (written) fs::rename(temp, target, ec);
    if (!written || ec) {
        RemoveQuietly(temp);
        failure.detail = Q(target) + QStringLiteral(": ") + (ec ? Describe(ec) : f.errorString());
        return false;
    }
    return true;
}

} // namespace

QString DefaultSetName(const QDate& today) { return today.toString(QStringLiteral("MMddyy")); }

bool IsOneComponent(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Half of a surrogate pair names no file: the file system's path could not even be made of it.
    if (!name.isValidUtf16()) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return name.toUtf8().size() <= 255;
}

QString BkupNameLogic::SetFolder(const QString& setName) const { return Q(P(folder_) / P(setName)); }

bool RunInPlace(const CopyWork& work) { return work(CopyProgress()); }

bool WriteCheckedSet(const QString& databasePath, const QString& setFolder, CopyFailure& failure, const CopyProgress& progress)
{
    const QString name = QFileInfo(databasePath).fileName();
    const fs::path target = P(setFolder) / P(name);
    // The set holds the key to its card numbers and passwords: nobody else may read it.
    OwnerOnly(P(setFolder), fs::perms::owner_all);
    // A leading dot keeps the unfinished copy out of a folder listing; the name is the set's own.
    const fs::path temp = P(setFolder) / P(QStringLiteral(".") + name + QStringLiteral(".partial"));
    RemoveQuietly(temp);
    const CopyResult copy = CopyDatabase(databasePath, Q(temp), progress);
    if (!copy.ok) {
        RemoveQuietly(temp);
        RemoveQuietly(fs::path(temp).concat("-journal"));
        failure.cancelled = copy.cancelled;
        failure.busy = copy.busy;
        failure.detail = copy.error;
        return false;
    }
    OwnerOnly(temp, fs::perms::owner_read | fs::perms::owner_write);
    const DbCheck check = CheckDatabase(Q(temp), QString());
    if (!check.ok) {
        RemoveQuietly(temp);
        failure.notSound = true;
        failure.detail = check.error;
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec); // replaces an older copy of the set in one step
    if (ec) {
        RemoveQuietly(temp);
        failure.detail = Describe(ec);
        return false;
    }
    // After the copy: every key that sealed a value in it was made before it, and a key is
    // never taken away.
    return CarryKey(databasePath, setFolder, failure);
}

namespace {

// The message of a failed copy; a cancelled one says that nothing was made.
void ShowFailure(const CopyFailure& f)
{
    if (f.cancelled) {
        qv::ui().ShowMsg(Text(3663), qv::vbInformation, Text(2047), 0);
        return;
    }
    ShowError(f.notSound ? Text(49001) + QStringLiteral("\r\n") + f.detail : f.detail);
}

} // namespace

BackupStep BkupNameLogic::Proceed(const QString& setName, const CopyRunner& run)
{
    if (!bas_common::CheckRequired(Text(687), setName)) return BackupStep::Stay;
    if (!IsOneComponent(setName)) {
        qv::ui().ShowMsg(Text(49002), qv::vbExclamation, Text(2074), 0);
        return BackupStep::Stay;
    }
    const fs::path set = P(SetFolder(setName));
    std::error_code ec;
    const auto status = fs::symlink_status(set, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        qv::ui().ShowMsg(Text(3662), qv::vbExclamation, Text(2047), 0);
        return BackupStep::Stay;
    }
    // The set's copy is renamed over the file of the set's name: in the database's own folder
    // that is the live database, which every workstation still writes through its old handle.
    std::error_code same;
    if (fs::exists(status) && fs::equivalent(set, P(bas_common::FolderOf(qv::g().gDbPath)), same)) {
        qv::ui().ShowMsg(Text(49008), qv::vbExclamation, Text(2047), 0);
        return BackupStep::Stay;
    }
    if (!fs::exists(status)) {
        if (!fs::create_directory(set, ec) || ec) {
            qv::ui().ShowMsg(Text(49003) + QStringLiteral("\r\n") + Q(set), qv::vbExclamation, Text(2047), 0);
            return BackupStep::Stay;
        }
    } else if (fs::exists(set / P(DbFileName()), ec)) {
        const QString q = Text(192).replace(u'#', setName);
        if (qv::ui().ShowMsg(q, qv::vbYesNo | qv::vbQuestion, Text(2047), 0) != qv::vbYes) {
            qv::ui().ShowMsg(Text(3663), qv::vbInformation, Text(2047), 0);
            return BackupStep::Stay;
        }
    }
    auto& s = qv::g();
    CopyFailure failure;
    const QString dbPath = s.gDbPath, setFolder = Q(set);
    const bool made = run([&](const CopyProgress& progress) { return WriteCheckedSet(dbPath, setFolder, failure, progress); });
    qv::registry::SaveSetting(s.gExeName, QStringLiteral("BACKUP"), QStringLiteral("PATH"), folder_);
    if (!made) {
        ShowFailure(failure);
        return BackupStep::CloseEmpty;
    }
    const auto saved = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE sysinfo SET paravalue=?,&s1 WHERE paraname='LAST_BACKUP_TIME' AND paratype='SYS'"),
        {qv::Value(QDateTime::currentDateTime())}, QStringLiteral("frmBkupName"), QStringLiteral("ProceedBackup"));
    // The set is checked whatever became of the time: it counts as made.
    if (saved.ok()) qv::ui().ShowMsg(Text(2041), qv::vbInformation, Text(2047), 0);
    return BackupStep::Made;
}

bool RestoreLogic::CheckSource(const QString& path) const
{
    if (!bas_common::CheckRequired(Text(688), path)) return false;
    const QFileInfo file(path);
    // Wildcards are refused outright: the file named is the one restored, never a pattern.
    if (path.contains(u'*') || path.contains(u'?') || !file.isFile()) {
        qv::ui().ShowMsg(Text(3937), qv::vbExclamation, QString(), 0);
        return false;
    }
    if (file.fileName().compare(DbFileName(), Qt::CaseInsensitive) != 0) {
        qv::ui().ShowMsg(bas_common::FillPercentMarks(Text(49004), {DbFileName()}), qv::vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

bool RestoreLogic::ConfirmWord(const QString& typed) { return typed.toUpper() == QLatin1String("YES"); }

QString RestoreLogic::ShortSource(const QString& path) { return path.size() > 50 ? path.left(50) + QStringLiteral("...") : path; }

QString RestoreLogic::KeptSetsFolder() { return Q(P(bas_common::FolderOf(qv::g().gDbPath)) / "Backup"); }

namespace {

// The copy of a set beside the database, made ready to take the database's place. The set
// brings back its moment less who was logged in then: nobody is at work on the new file, so
// its sessions end and no register stays held by one (their open cash sessions stay, with
// their money). Its sealed values are sealed again with the key that opens them here when
// that is not the set's own. An empty text when all went well, else why not.
QString MakeReady(const QString& path, const std::optional<QByteArray>& setKey, const std::optional<QByteArray>& siteKey)
{
    try {
        auto conn = OpenDatabase(path, OpenMode::Existing);
        Transaction tx(*conn);
        // Housekeeping of this file, not changes to carry to the other sites of a group: plain
        // statements, as the purge's.
        conn->Execute(QStringLiteral("UPDATE P_Session SET SessStatus='K',LogoutTime=") + conn->Dialect().Now() +
                      QStringLiteral(" WHERE SessStatus='A'"));
        conn->Execute(QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL WHERE CurrentSessionId IS NOT NULL AND "
                                     "CurrentSessionId NOT IN (SELECT id FROM P_Session WHERE SessStatus='A')"));
        if (setKey && siteKey && *setKey != *siteKey)
            for (const QString& table : schema::TablesOf(*conn, QStringLiteral("main")))
                secrets::ResealTable(*conn, QStringLiteral("main"), table, *setKey, *siteKey);
        tx.Commit();
        conn->Close();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

void ShowRestoreFailure(const CopyFailure& f, const QString& source)
{
    if (f.cancelled) {
        qv::ui().ShowMsg(Text(49012), qv::vbInformation, Text(2047), 0);
    } else if (f.busy) {
        qv::ui().ShowMsg(Text(49011), qv::vbExclamation, Text(2042), 0);
    } else if (f.needsRecovery) {
        qv::ui().ShowMsg(NeedsRecoveryText(source), qv::vbExclamation, Text(2042), 0);
    } else {
        ShowFailure(f);
    }
}

} // namespace

bool RestoreLogic::Restore(const QString& source, const CopyRunner& run)
{
    auto& s = qv::g();
    if (!s.gIsSuperUser) {
        qv::ui().ShowMsg(Text(49005), qv::vbExclamation, QString(), 0);
        return false;
    }
    if (OtherSessionActive()) {
        qv::ui().ShowMsg(bas_common::ExpandTextMarks(4182), qv::vbExclamation, QString(), 0);
        return false;
    }
    const QString dbPath = s.gDbPath, version = s.gAppVersion;
    const fs::path target = P(dbPath);
    std::error_code same;
    if (fs::equivalent(P(source), target, same)) {
        qv::ui().ShowMsg(Text(3937), qv::vbExclamation, QString(), 0);
        return false;
    }
    const fs::path kept = P(KeptSetsFolder()) / P(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const fs::path temp = fs::path(target).concat(".restore");
    const QString siteKeyPath = secrets::SiteKeyPathOf(dbPath);
    const auto setKey = secrets::SiteKeyAt(secrets::SiteKeyPathOf(source));
    const std::chrono::milliseconds limit = busyLimit;
    CopyFailure failure;
    bool keyPlaced = false;
    // Nothing of the program reads the database while it is replaced: the timers that read it
    // stop, and its connection closes (a read it held would keep the copy waiting). Running on,
    // they met a file closed or locked under them, a stream of error boxes.
    qv::coreHooks().DatabaseTimers(false);
    bas_common::CloseDB();
    const bool done = run([&](const CopyProgress& progress) {
        // The source is checked before anything is written.
        const DbCheck sourceCheck = CheckDatabase(source, version);
        if (!sourceCheck.ok) {
            failure.notSound = true;
            failure.needsRecovery = sourceCheck.needsRecovery;
            failure.detail = sourceCheck.error;
            return false;
        }
        // The current database is kept first, so a wrong choice can be undone.
        std::error_code ec;
        fs::create_directories(kept, ec);
        if (ec) {
            failure.detail = Q(kept) + QStringLiteral(": ") + Describe(ec);
            return false;
        }
        if (!WriteCheckedSet(dbPath, Q(kept), failure, progress)) return false;
        // The copy beside the target is made ready and checked before the target is touched.
        // Its sealed values open with the key beside the database: the site's own, or the set's
        // where the site has none yet (a new machine), which then becomes the site's.
        RemoveQuietly(temp);
        CopyResult copy = CopyDatabase(source, Q(temp), progress);
        const bool placeKey = setKey && !QFileInfo::exists(siteKeyPath);
        const auto siteKey = placeKey ? setKey : secrets::SiteKeyAt(siteKeyPath);
        QString notReady;
        if (copy.ok) notReady = MakeReady(Q(temp), setKey, siteKey);
        DbCheck check;
        if (copy.ok && notReady.isEmpty()) check = CheckDatabase(Q(temp), version);
        if (!copy.ok || !notReady.isEmpty() || !check.ok) {
            RemoveQuietly(temp);
            failure.cancelled = copy.cancelled;
            failure.busy = copy.busy;
            failure.notSound = copy.ok;
            failure.detail = !copy.ok ? copy.error : !notReady.isEmpty() ? notReady : check.error;
            return false;
        }
        if (placeKey) {
            const auto placed = secrets::PlaceSiteKey(siteKeyPath, *setKey);
            if (!placed || *placed != *setKey) {
                // Another key came first: without the set's key in place its values stay sealed.
                RemoveQuietly(temp);
                failure.detail = siteKeyPath;
                return false;
            }
            keyPlaced = true;
        }
        // The engine replaces the target's pages in one write transaction: a failure rolls
        // back through the target's journal, and no workstation reads a half-copied file. It
        // waits a bounded while for another workstation to let go of the file, and Cancel
        // stops it.
        copy = CopyDatabase(Q(temp), dbPath, progress, limit);
        RemoveQuietly(temp);
        if (!copy.ok) {
            // The key came for the new file only; the database it would have served is as it was.
            if (keyPlaced) RemoveQuietly(P(siteKeyPath));
            failure.cancelled = copy.cancelled;
            failure.busy = copy.busy;
            failure.detail = copy.error;
        }
        return copy.ok;
    });
    if (!done) {
        // The database is as it was: the program goes on with it.
        if (!bas_common::ConnectDB(QString())) {
            qv::ui().EndProgram(1);
            return false;
        }
        qv::coreHooks().DatabaseTimers(true);
        ShowRestoreFailure(failure, source);
        return false;
    }
    qv::ui().ShowMsg(Text(2136), qv::vbInformation, Text(2047), 0);
    qv::coreHooks().StartOnReplacedDatabase();
    return true;
}

} // namespace qv::datamaint
