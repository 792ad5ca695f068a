#pragma once
// Start-up: database files opened on a worker thread, one after another, while the window
// system starts and the first screen is built. qv::OpenDatabase(path, OpenMode::Existing)
// takes the connection opened here for the same path, waiting for it if need be; an open
// that failed here is tried again there, so its error is reported as it always is.
#include <QStringList>

namespace qv {

void PreOpenDatabases(const QStringList& paths);
// Closes the connections opened ahead that nobody took, and ends the worker; gives how many
// paths were never taken.
int DropPreOpenedDatabases();

} // namespace qv
