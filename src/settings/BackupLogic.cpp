#include "settings/BackupLogic.h"

#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Registry.h"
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
    // A leading dot keeps the unfinished copy out of a folder listing; the name is the set's own.
    const fs::path temp = P(setFolder) / P(QStringLiteral(".") + name + QStringLiteral(".partial"));
    RemoveQuietly(temp);
    const CopyResult copy = CopyDatabase(databasePath, Q(temp), progress);
    if (!copy.ok) {
        RemoveQuietly(temp);
        RemoveQuietly(fs::path(temp).concat("-journal"));
        failure.cancelled = copy.cancelled;
        failure.detail = copy.error;
        return false;
    }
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
        failure.detail = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return true;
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
    CopyFailure failure;
    const bool done = run([&](const CopyProgress& progress) {
        // The source is checked before anything is written.
        const DbCheck sourceCheck = CheckDatabase(source, version);
        if (!sourceCheck.ok) {
            failure.notSound = true;
            failure.detail = sourceCheck.error;
            return false;
        }
        // The current database is kept first, so a wrong choice can be undone.
        std::error_code ec;
        fs::create_directories(kept, ec);
        if (ec) {
            failure.detail = Q(kept) + QStringLiteral(": ") + QString::fromLocal8Bit(ec.message().c_str());
            return false;
        }
        if (!WriteCheckedSet(dbPath, Q(kept), failure, progress)) return false;
        // The copy beside the target is checked before the target is touched.
        RemoveQuietly(temp);
        CopyResult copy = CopyDatabase(source, Q(temp), progress);
        DbCheck check;
        if (copy.ok) check = CheckDatabase(Q(temp), version);
        if (!copy.ok || !check.ok) {
            RemoveQuietly(temp);
            failure.cancelled = copy.cancelled;
            failure.notSound = copy.ok;
            failure.detail = copy.ok ? check.error : copy.error;
            return false;
        }
        // The engine replaces the target's pages in one write transaction: a failure rolls
        // back through the target's journal, and no workstation reads a half-copied file.
        copy = CopyDatabase(Q(temp), dbPath);
        RemoveQuietly(temp);
        if (!copy.ok) failure.detail = copy.error;
        return copy.ok;
    });
    if (!done) {
        ShowFailure(failure);
        return false;
    }
    bas_common::CloseDB();
    qv::ui().ShowMsg(Text(2136), qv::vbInformation, Text(2047), 0);
    qv::ui().EndProgram(0);
    return true;
}

} // namespace qv::datamaint
