#pragma once
// The migration of an older main database of this program into a database of the current
// version. The current file is never written half-way: the work is done on a copy beside it,
// in one transaction, the copy is checked, and only then does the engine copy it into place.
#include "core/DbMaintenance.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qv::utilities {

struct Credentials {
    QString loginId;
    QString password;
};

enum class ConvOutcome {
    Migrated,
    MissingNames,  // text 4651
    CannotOpen,    // a file is missing or not a sound database of this program
    NeedsRecovery, // a file's journal holds a change cut off halfway; detail: the file
    NoLogin,       // text 4660: nothing typed
    WrongLogin,    // text 3655
    OldIsCurrent,  // text 4653
    NewNotCurrent, // text 4654
    Failed,        // the copy failed; the current file is as it was
};

struct ConvResult {
    ConvOutcome outcome = ConvOutcome::Failed;
    int tables = 0; // tables carried over
    QString detail; // the engine's message of a failure
};

class ConvLogic {
public:
    // The tables carried over: those of the program's data (P_) in both files, except the
    // logins', the printers' and the rights vocabulary, which the current file keeps.
    static bool Carried(const QString& table);
    // True when the login id and password belong to a super user of the file at `path`.
    static bool CheckLogin(const QString& path, const Credentials& login);
    // The whole migration. `askLogin` asks for the login of the old (true) or the new file;
    // false when the user cancelled. `loggedIn` runs once both logins are accepted, before the
    // versions are checked and the long copy starts, so the user can be told to wait.
    static ConvResult Migrate(const QString& oldPath, const QString& newPath, const QString& version,
                              const std::function<bool(bool oldFile, Credentials& login)>& askLogin,
                              const std::function<void()>& loggedIn = {}, const CopyProgress& progress = {});
};

} // namespace qv::utilities
