#pragma once
// What the core calls of the libraries above it, installed by their forms libraries.
#include "core/Hook.h"

#include <QString>
#include <QStringList>

namespace qv {

struct CoreHooks {
    CoreHooks();
    // A step to run before the program ends on the user's request from an error report (the
    // main menu ends the session there). RunBeforeEndProgram runs it at most once.
    Hook<void()> BeforeEndProgram;
    // The migration of an older main database at start-up: the file that now holds its data,
    // empty when nothing was migrated. Until the migration form is installed nothing is migrated.
    Hook<QString(const QString& dbPath)> RunDatabaseMigration;
    // The names of the system's printers, in the print system's order; none until the forms
    // layer installs its list.
    Hook<QStringList()> PrinterNames;
    // While the main database file is replaced under the running program (a restore) nothing
    // may read it: at false the main menu stops its timers and closes the windows that read it
    // on timers of their own; at true, when the program goes on with the file it had, its
    // timers start again. Not installed: nothing reads on a timer.
    Hook<void(bool run)> DatabaseTimers;
    // The program goes on with a main database replaced under it: nobody is logged in to the
    // new file, which the main menu opens as at start-up and then asks for a login. Not
    // installed: the program ends, and its next start opens the new file.
    Hook<void()> StartOnReplacedDatabase;
};

CoreHooks& coreHooks();

// Runs BeforeEndProgram once: it is removed before it runs, so a failure inside the step that
// ends the program again cannot loop.
void RunBeforeEndProgram();

} // namespace qv
