#pragma once
// The dialogs of backup, restore and purge: the folder picker, the backup-set name, the restore
// source and its typed confirmation, and the purge range.
#include "core/ui/QtUserInteraction.h"
#include "core/ui/TouchUi.h"
#include "settings/BackupLogic.h"

#include <QDate>
#include <array>

class QCheckBox;
class QDateEdit;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace settings_ui {

// Runs a copy on a worker thread behind a progress bar whose Cancel stops it between steps.
bool RunCopyWithProgress(const qv::datamaint::CopyWork& work, QWidget* parent);

// Picks a folder of the file system (there are no drives to choose).
class frmSelDir : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelDir(QWidget* parent = nullptr);
    QString Prompt;
    QString InitDir;
    const QString& Path() const { return path_; }
    // The label's form of a folder: 35 characters and "..." from 36 on.
    static QString ShortPath(const QString& path);

protected:
    void Load() override;

private:
    void ShowCurrent();
    QFileSystemModel* model_;
    QTreeView* Dir1_;
    QLabel* lbpDest_;
    QLabel* lblSelDir_;
    QString path_;
};

// Names the backup set in the folder chosen and makes it.
class frmBkupName : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmBkupName(QWidget* parent = nullptr);
    QString PathName;
    // True once a checked set was made.
    bool Made() const { return made_; }

protected:
    void Load() override;

private:
    void OnOk();
    QLabel* lblFolder_;
    QLineEdit* txtBackupSetName_;
    bool made_ = false;
};

// The typed YES before a restore, showing the file that replaces the database.
class frmRestoreConfirm : public frmSafeConfirm {
    Q_OBJECT
public:
    explicit frmRestoreConfirm(QWidget* parent = nullptr);
    QString SourceBackupSetName;

protected:
    void Load() override;

private:
    QLabel* lblBackupSetName_;
};

// Chooses the database file of a backup set, confirms and restores it.
class frmRestore : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void OnBrowse();
    void OnOk();
    QLineEdit* txtResSetName_;
};

// The range and the kinds of old data to purge; deletes nothing itself.
class frmPurgeData : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPurgeData(QWidget* parent = nullptr);
    QDate FromDate;
    QDate toDate;
    // The boxes ticked (a hidden box reads unticked).
    std::array<bool, 5> Ticked() const;

protected:
    void Load() override;

private:
    void OnOk();
    QDateEdit* dtpFromDate_;
    QDateEdit* dtpToDate_;
    std::array<QCheckBox*, 5> ckPurge_{};
};

} // namespace settings_ui
