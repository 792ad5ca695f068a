#pragma once
// The rules of the workstation-name dialog and the database-location dialog, without a screen.
#include "menu/CommonRoutines.h"

#include <QString>
#include <functional>

namespace CommonRoutines {

// ---- workstation name ----

struct WorkstationRecord {
    QString name;      // as saved in the registry
    bool isNew = true; // no S_Workstation row carries the name yet
    long id = 0;       // that row's id when it does
};
// The registry's workstation name and its row.
WorkstationRecord LoadWorkstation();
// The longest workstation name: it stands in the main menu's status column and in the
// session rows, and the database refuses a longer one.
constexpr int kWorkstationNameMax = 30;
// Blanks dropped, upper case, cut to kWorkstationNameMax: the form applies it as the name is
// typed and when it is saved.
QString CleanWorkstationName(const QString& typed);
enum class WorkstationSave { Empty, Taken, Saved, Failed };
// Empty: CheckRequired's warning with promptCaption. Taken: text 4249 (another row carries the
// name). Saved: the row inserted (a new name) or renamed (a known one), the name in the
// registry and gWorkstationName. Failed: the write was refused (ExecuteSQL has told the user)
// and the registry keeps the name it had, so the workstation is still found by its own row.
WorkstationSave SaveWorkstation(const WorkstationRecord& rec, const QString& typed, const QString& promptCaption);

// ---- database location ----

class DbLocationLogic {
public:
    enum class OkResult {
        FileMissing, // text 3937; nothing changed
        OpenFailed,  // the file would not open or has another version; the previous database is back
        LoginFailed, // the login on the new file failed; previous database and login are back
        InitFailed,  // the settings load failed on the new file; previous database and login are back
        Switched     // the program runs on the new file
    };

    explicit DbLocationLogic(bool showLogin) : showLogin_(showLogin) {}

    bool ShowLogin() const { return showLogin_; }
    // The path shown when the dialog opens: the registry's DBNAME.
    static QString PathAtLoad();
    // A file chosen in the file dialog.
    void FileChosen(const QString& path);
    const QString& ChosenPath() const { return chosenPath_; }
    const QString& ChosenFolder() const { return chosenFolder_; }

    // The file a typed path names, made absolute and clean; empty when it names no file.
    static QString ExistingFile(const QString& typedPath);
    // OK with the path in the text box. The new file is opened beside the current database,
    // which is kept (and its user stays logged in) until the new file is connected, logged
    // into and initialised; any failure on the way closes the new file and puts back the
    // previous database, paths, registry path, site and login. After a switch gDbPath and
    // gDbFolder name the file actually opened, and the previous session has been ended on
    // the previous database.
    OkResult Ok(const QString& path, const std::function<bool()>& initSystem);
    // The initialisation is menu::hooks().InitSystem.
    OkResult Ok(const QString& path);

private:
    bool showLogin_ = false;
    QString chosenPath_;
    QString chosenFolder_;
};

} // namespace CommonRoutines
