#pragma once
// The main menu: the program's start-up window and its main window for the whole run. Its
// load runs the start-up, logs the user in and shows the touch menu of his role; its unload
// logs off and runs the exit.
#include "core/ui/TouchUi.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuTree.h"

#include <QDateTime>
#include <QWidget>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmSysMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmSysMenu(QWidget* parent = nullptr);
    ~frmSysMenu() override;

    // The start-up. False when the program is to end; after a failed login the exit steps
    // have run by then.
    bool Load();
    // Logs the session off and runs the exit; runs once, from the close of the window.
    void Unload();

    // Change of user: log off, say so, ask for a login and show the first page again.
    void ChangeLogin();
    // Title, company, site (unless the site may write every table) and database file.
    void setCaption();
    // Database clock, business date and meal-period line.
    void DisplayCurrentTime();
    // Every caption again in the current language, the page shown included (after a switch of
    // language on the menu or on any login pad).
    void RefreshLanguage();

    // The two 30-second timers; each does nothing while one of them is at work.
    void ClockTick();
    void IdleTick();
    // Around a replacement of the main database file (a restore): the timers stop and the
    // windows that read the file on timers of their own close; they start again when the
    // program goes on with the file it had.
    void StopReading();
    void ResumeReading();
    // The program goes on with a main database replaced under it: the file opened and
    // initialised as at start-up, then a login (Cancel on its pad ends the program) and the
    // menu of the user, its timers running.
    void StartOnReplacedDatabase();
    QTimer* tmrCurrentTime() const { return tmrCurrentTime_; }
    QTimer* Timer1() const { return Timer1_; }

    bool Loaded() const { return loaded_; }
    const MenuTree::MenuPage& Page() const { return page_; }
    QPushButton* cmdMainButton(int index);
    QPushButton* cmdMenuButton(int index);
    void cmdMainButton_Click(int index);
    void cmdMenuButton_Click(int index);

    // The labels the main menu's routines refresh (menu::hooks()).
    void SetLoginInfo(const CommonRoutines::LoginInfo& info);
    void SetDefaultVenueName(const QString& name);
    void SetAccountDate(const QDate& date);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the screen the first time it is needed; the start-up builds it after the login pad.
    void EnsureScreen();
    // After a login: the captions, the set-up checklist, the first page and the status lines,
    // then the timers.
    void ShowAfterLogin();
    bool ScreenBuilt() const { return shpHead_ != nullptr; }
    void LoadFixedCaptions();
    void LoadStatusCaptions();
    void ShowMenu(double level, long parent);
    void ShowBroadcastMessage();
    void ChangeLanguage();
    void ShowDefaultVenue();
    // The Exit buttons: the unload, then the end of the program.
    void ExitProgram();

    QString titleText_;
    bool loaded_ = false;
    bool unloaded_ = false;
    // Each timer guards itself: a message box the clock refresh shows (no meal period now) may
    // wait for hours, and the idle logout must still come meanwhile.
    bool clockBusy_ = false;
    bool idleBusy_ = false;
    // The menu stood loaded when its reading stopped.
    bool loadedBeforeStop_ = false;
    // While the clock refresh runs: the user's last activity before its own reads.
    QDateTime clockActivity_;
    MenuTree::MenuState menuState_;
    MenuTree::MenuPage page_;

    QFrame* shpHead_ = nullptr;
    QLabel* lbpTitle_ = nullptr;
    QLabel* ImgLogo_ = nullptr;
    QLabel* lbpAboutUs_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QFrame* fraMain_ = nullptr;
    std::array<qvui::TileButton*, 3> cmdMainButton_{};
    QFrame* fraMenu_ = nullptr;
    std::array<qvui::TileButton*, MenuTree::kMenuButtons> cmdMenuButton_{};
    QGroupBox* fraMod_ = nullptr;
    QPlainTextEdit* txtMod_ = nullptr;
    QFrame* fraLoginInfo_ = nullptr;
    QLabel* lbpLoginTime_ = nullptr;
    QLabel* lblLoginTime_ = nullptr;
    QLabel* lbpLoginUser_ = nullptr;
    qvui::ElidedLabel* lblLoginUser_ = nullptr;
    QLabel* lbpRegisterName_ = nullptr;
    qvui::ElidedLabel* lblRegisterName_ = nullptr;
    qvui::ElidedLabel* lblRegisterStatus_ = nullptr;
    qvui::ElidedLabel* lblClockInStatus_ = nullptr;
    QLabel* lbpWorkstationName_ = nullptr;
    qvui::ElidedLabel* lblWorkstationName_ = nullptr;
    QLabel* lbpDefaultVenue_ = nullptr;
    qvui::ElidedLabel* lblDefaultVenue_ = nullptr;
    QFrame* fraBottom_ = nullptr;
    QPushButton* cmdRefreshTime_ = nullptr;
    QLabel* lbpCurrentAccountDate_ = nullptr;
    QLabel* lblCurrentAccountDate_ = nullptr;
    QLabel* lbpCurrentPeriod_ = nullptr;
    qvui::ElidedLabel* lblCurrentPeriod_ = nullptr;
    QLabel* lblPeriodStEndTime_ = nullptr;
    QLabel* lbpCurrentTime_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QTimer* tmrCurrentTime_ = nullptr;
    QTimer* Timer1_ = nullptr;
};
