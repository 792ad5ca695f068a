// The paths the staff type or pick: the backup set's name (one folder inside the backup
// folder), the restore's source file and its confirmation, the database location and the
// workstation name. Whatever is typed, a set name that passes stays one folder inside the
// backup folder, a restore source that passes is the database's own file name, and a
// database path that passes names an existing file, clean and absolute.
//
// Input: the first byte picks the check and whether the rest is UTF-8 or UTF-16, the rest is
// the text typed.
#include "FuzzSupport.h"

#include "core/DbConnections.h"
#include "menu/DbLocationLogic.h"
#include "settings/BackupLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

void SetName(const QString& name)
{
    const bool one = qv::datamaint::IsOneComponent(name);
    if (!one) return;
    const QString folder = Folder().path();
    const qv::datamaint::BkupNameLogic logic(folder);
    const QString set = logic.SetFolder(name);
    const std::filesystem::path p(set.toStdU16String());
    qvfuzz::Require(p.parent_path() == std::filesystem::path(folder.toStdU16String()), "a set outside the backup folder");
    // The name as the file system spells it (a leading byte-order mark is not part of it).
    qvfuzz::Require(p.filename() == std::filesystem::path(name.toStdU16String()), "a set folder of another name");
    qvfuzz::Require(QDir::cleanPath(set) == set, "a set path that leaves its folder and comes back");
}

void RestoreSource(const QString& path)
{
    const qv::datamaint::RestoreLogic logic;
    if (logic.CheckSource(path)) {
        const QFileInfo file(path);
        qvfuzz::Require(file.isFile(), "a restore from no file");
        qvfuzz::Require(file.fileName().compare(QStringLiteral("Quorvane134.mdb"), Qt::CaseInsensitive) == 0,
                        "a restore from a file of another name");
        qvfuzz::Require(!path.contains(u'*') && !path.contains(u'?'), "a restore from a pattern");
    }
    qvfuzz::Require(qv::datamaint::RestoreLogic::ShortSource(path).size() <= 53, "a shortened source that is long");
    qvfuzz::Require(qv::datamaint::RestoreLogic::ConfirmWord(path) == (path.toUpper() == QLatin1String("YES")),
                    "a confirmation other than YES");
}

void DatabasePath(const QString& typed)
{
    const QString path = CommonRoutines::DbLocationLogic::ExistingFile(typed);
    if (!path.isEmpty()) {
        qvfuzz::Require(QFileInfo(path).isFile() && QFileInfo(path).isAbsolute(), "a database path that names no file");
        qvfuzz::Require(QDir::cleanPath(path) == path, "a database path that is not clean");
    }
    const QString folder = bas_common::FolderOf(typed);
    qvfuzz::Require(typed.startsWith(folder), "the folder of a path is not its beginning");
    CommonRoutines::DbLocationLogic logic(false);
    logic.FileChosen(typed);
    qvfuzz::Require(logic.ChosenFolder() == folder, "the chosen folder differs from the path's");
}

void WorkstationName(const QString& typed)
{
    const QString name = CommonRoutines::CleanWorkstationName(typed);
    qvfuzz::Require(name.size() <= CommonRoutines::kWorkstationNameMax, "a workstation name longer than stored");
    for (QChar c : name) qvfuzz::Require(!c.isSpace(), "a blank in a workstation name");
    qvfuzz::Require(CommonRoutines::CleanWorkstationName(name) == name, "a cleaned name cleaned again changes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases();
    auto& s = qv::g();
    s.gDbPath = Folder().filePath(QStringLiteral("Quorvane134.mdb"));
    s.gDbFolder = Folder().path() + u'/';
    // Files the typed paths may name: the database's own name in a set, and another file.
    QDir(Folder().path()).mkpath(QStringLiteral("0301/26"));
    for (const char* name : {"0301/26/Quorvane134.mdb", "0301/26/quorvane134.MDB", "0301/other.mdb"}) {
        QFile f(Folder().filePath(QLatin1String(name)));
        if (!f.open(QIODevice::WriteOnly)) qvfuzz::Fail("cannot write a fixture file");
    }
    QDir::setCurrent(Folder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    const uint8_t pick = in.Byte();
    const QString text = (pick & 0x80) ? in.Utf16Rest() : QString::fromUtf8(in.Rest());
    switch (pick % 4) {
    case 0: SetName(text); break;
    case 1: RestoreSource(text); break;
    case 2: DatabasePath(text); break;
    default: WorkstationName(text); break;
    }
    return 0;
}
