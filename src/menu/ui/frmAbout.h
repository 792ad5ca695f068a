#pragma once
// The about box: product, versions, the open database, and the system information, the
// initial-setup checklist and the vendor's web site.
#include "core/ui/TouchUi.h"

#include <functional>

class QLabel;
class QPushButton;

class frmAbout : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the machine's and the database's facts in a dialog of its own.
    void StartSysInfo();

    // The initial-setup checklist, installed by whoever owns it; without one the button
    // tells the user it is not in this version.
    static void SetInitialSetup(std::function<void(QWidget* parent)> show);
    // Opens a web address; tests install a recorder (empty: the desktop's browser).
    static void SetUrlOpener(std::function<void(const QString& url)> open);

protected:
    void Load() override;

private:
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QLabel* lblDbVersion_;
    qvui::ElidedLabel* lblDBName_;
    QLabel* lblDescription_;
    QLabel* lblDisclaimer_;
    QPushButton* cmdOK_;
    QPushButton* cmdSysInfo_;
    QPushButton* cmdInitialSetup_;
    QPushButton* cmdWebSite_;
};

// The dialog of the system-information button: the facts as a read-only table with OK.
class frmSysInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSysInfo(QWidget* parent = nullptr);

protected:
    void Load() override;
};

// The main menu's logo and about label: the about box, modally.
void ShowAbout(QWidget* parent = nullptr);
