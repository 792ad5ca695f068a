#pragma once
// The migration window: the older file, the current file, Go.
#include "core/ui/TouchUi.h"

class QLineEdit;

class frmConvira : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmConvira(QWidget* parent = nullptr);
    void SetOldDbName(const QString& path);
    void SetDbName(const QString& path);
    // The current-version file the data was migrated into; empty until a migration ran to its end.
    QString MigratedFile() const { return migratedFile_; }

protected:
    void Load() override;

private:
    void Browse(QLineEdit* box);
    void OnGo();
    QLineEdit* txtOldDBName_;
    QLineEdit* txtDBName_;
    QString migratedFile_;
};

namespace utilities_ui {
// The main program's migration of the main database at `dbPath` (older than the program): the
// window preset on it and on the current file beside it. The full path of the file the data
// was migrated into; empty when nothing was migrated.
QString RunDatabaseMigration(const QString& dbPath, QWidget* parent);
// The stand-alone program's language database at `path`. Without it no text of the window can
// be read, so a file that cannot be opened is told in a plain box with the engine's reason.
bool OpenLanguageDatabase(const QString& path);
} // namespace utilities_ui
