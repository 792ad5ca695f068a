#pragma once
// Lets the user pick another main database file, connects to it and re-initialises the
// program on it. The rules live in CommonRoutines::DbLocationLogic; this form wires them.
#include "core/ui/TouchUi.h"
#include "menu/DbLocationLogic.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDBLocation : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmDBLocation(QWidget* parent = nullptr);

    // Ask for a new login after the new file is connected. Set before showing.
    void SetShowLogin(bool on) { showLogin_ = on; }
    // Folder the file dialog opens in; empty: the dialog's own default.
    void SetInitPath(const QString& folder) { initPath_ = folder; }
    // The step run after the switch; empty: menu::hooks().InitSystem.
    void SetInitSystem(std::function<bool()> initSystem) { initSystem_ = std::move(initSystem); }
    // Result of the last OK press (Switched after the dialog ended not cancelled).
    CommonRoutines::DbLocationLogic::OkResult LastResult() const { return lastResult_; }

    // The file dialog; a null or empty result means it was closed without a file. Tests
    // install a chooser that answers without a screen (empty restores the QFileDialog).
    using FileChooser = std::function<QString(QWidget* parent, const QString& initialFolder)>;
    static void SetFileChooser(FileChooser chooser);

    QLineEdit* txtDBName() const { return txtDBName_; }

protected:
    void Load() override;

private:
    void Browse();
    void OnOk();

    bool showLogin_ = false;
    QString initPath_;
    std::function<bool()> initSystem_;
    CommonRoutines::DbLocationLogic::OkResult lastResult_ = CommonRoutines::DbLocationLogic::OkResult::FileMissing;
    QString chosenPath_;
    QLabel* lbpCurrentLocation_;
    QLineEdit* txtDBName_;
    QPushButton* cmdBrowse_;
    QPushButton* cancelButton_;
};
