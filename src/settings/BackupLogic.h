#pragma once
// The backup set and the restore: what the backup-set and restore dialogs decide and do. A set
// is a folder, its owner's alone, holding one checked copy of the main database and the site
// key that opens the card numbers and passwords sealed in it; a restore puts a checked copy of
// such a file back in the database's place, its sealed values readable there. Both ask the user
// through qv::ui().
#include "core/DbMaintenance.h"

#include <QDate>
#include <QString>
#include <chrono>
#include <functional>

namespace qv::datamaint {

// Today's set name: month, day and two-digit year.
QString DefaultSetName(const QDate& today);
// A set name is one folder name: not empty, no separator, no "." or "..", no control character,
// proper text (no half of a surrogate pair).
bool IsOneComponent(const QString& name);

// A long copy handed to a runner: the forms run it on a worker thread behind a progress bar,
// the tests in place. The work touches files and its own database handles only, never the
// program's connections or the user.
using CopyWork = std::function<bool(const CopyProgress&)>;
using CopyRunner = std::function<bool(const CopyWork&)>;
bool RunInPlace(const CopyWork& work);

// Why a copy into a set or beside the database failed.
struct CopyFailure {
    bool cancelled = false;
    bool busy = false;          // another connection kept the file locked past the wait
    bool notSound = false;      // the copy or its source failed the check
    bool needsRecovery = false; // the source's journal holds a change cut off halfway
    QString detail;             // the engine's or the file system's message
};

// What the backup-set dialog does after OK.
enum class BackupStep {
    Stay,       // a refusal was shown; the dialog stays open
    CloseEmpty, // the dialog closes without a checked set (the copy failed)
    Made,       // a checked set was made
};

class BkupNameLogic {
public:
    explicit BkupNameLogic(QString folder) : folder_(std::move(folder)) {}
    const QString& Folder() const { return folder_; }
    // The folder of the set named.
    QString SetFolder(const QString& setName) const;
    // OK pressed with this set name: checks, asks, copies, checks the copy and records the time.
    BackupStep Proceed(const QString& setName, const CopyRunner& run = RunInPlace);

private:
    QString folder_;
};

// Copies the main database into `setFolder` as a checked set: into a temporary file first,
// which is checked and then renamed to the database's name, so a failed or cancelled copy
// leaves no half-written file and an older set of that name untouched. The database and the
// site key beside it (when it holds one), never its journal; the folder and both files are
// made its owner's alone, where the file system keeps owners.
bool WriteCheckedSet(const QString& databasePath, const QString& setFolder, CopyFailure& failure,
                     const CopyProgress& progress = {});

class RestoreLogic {
public:
    // How long the copy into the database waits for another workstation to let go of it.
    std::chrono::milliseconds busyLimit{20000};

    // The restore dialog's OK: the path typed or browsed is acceptable (asks nothing more).
    bool CheckSource(const QString& path) const;
    // The confirmation's OK with the text typed: YES in any case, nothing around it.
    static bool ConfirmWord(const QString& typed);
    // The source path as the confirmation shows it: 50 characters and "..." when longer.
    static QString ShortSource(const QString& path);
    // Restores the database from `source`: a super user, no other active session, the current
    // database first kept as a set beside it, the source copied beside the database, made
    // ready (nobody logged in, no register held, its sealed values readable with the key there)
    // and checked, then copied into the database by the engine. Meanwhile nothing of the
    // program reads the database. After success the program starts again on it
    // (StartOnReplacedDatabase); after a failure, cancel included, the database is as it was,
    // the program goes on with it and false comes back.
    bool Restore(const QString& source, const CopyRunner& run = RunInPlace);
    // The folder under which the database is kept before a restore.
    static QString KeptSetsFolder();
};

} // namespace qv::datamaint
