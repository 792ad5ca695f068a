#pragma once
// The host stand: the tables of a date, venue and meal period with their bookings, checks,
// bills and blocks, or the no-show list; refreshed on a timer. The menu opens it modally
// (menu code GREETING, after SysFunction::ShowGreeting's checks); it has no properties to set.
// GreetingLogic decides everything; this form wires the widgets to it.
#include "core/ui/GridFormat.h"
#include "core/ui/TouchUi.h"
#include "hoststand/GreetingLogic.h"

#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace hoststand_ui {
class GreetingModel;
}

class frmGreeting : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmGreeting(QWidget* parent = nullptr);
    ~frmGreeting() override;

    qv::hoststand::GreetingLogic& Logic() { return logic_; }
    QTableView* Grid() const { return fxgReserve_; }
    // The timers' bodies, for tests: the no-show sweep and refresh, and the clock and title.
    void TimerRefresh();
    void ClockTick();
    // The list read again and shown.
    void RefreshScreen();

    void done(int result) override;

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* e) override;
    // The grid's columns: each as wide as its texts need, the rest of the width shared.
    void FitGrid();

private:
    void BuildControls();
    void ShowRows();
    void ShowButtons();
    void ShowCurrentTime();
    void ShowBroadcastTitle();
    void SelectRow(int row);
    void MoveRows(int delta);
    // Runs an action with the timer kept out; a tick meanwhile only marks a refresh due.
    void Act(const std::function<qv::hoststand::Outcome()>& action);
    void OnTimer1();
    void PickVenue();
    void PickMealPeriod();
    void SetListMode(bool on);

    qv::hoststand::GreetingLogic logic_;
    hoststand_ui::GreetingModel* model_;
    qvui::GridFormat format_;
    QString screenTitle_;
    bool busy_ = false;
    bool refreshDue_ = false;
    bool ready_ = false;

    QTableView* fxgReserve_;
    QDateEdit* dtpBookDate_;
    QPushButton* cmdDateDown_;
    QPushButton* cmdDateUp_;
    QPushButton* cmdMealPeriod_;
    QPushButton* cmdVenue_;
    QLabel* lbpCurrentTime_;
    QLabel* lblTime_;
    QLabel* lbpPeriodStEnd_;
    QLabel* lbpHints_;
    QLabel* lbpMessage_;
    QFrame* fraMessage_;
    QLabel* lblInformation_;
    QCheckBox* ckShowAllTables_;
    QCheckBox* ckShowCancelled_;
    QFrame* fraWalkin_;
    QFrame* fraReservation_;
    QFrame* fraPastReserve_;
    QPushButton* cmdNewWalkin_;
    QPushButton* cmdEditResv_;
    QPushButton* cmdDelete_;
    std::array<QPushButton*, 3> cmdStatus_{};
    QPushButton* cmdPastArrive_;
    QPushButton* cmdReReserve_;
    QPushButton* cmdBack_;
    QPushButton* cmdTimePastList_;
    QPushButton* cmdWaitingList_;
    QPushButton* cmdViewLayout_;
    QPushButton* cmdSetFlag_;
    QPushButton* cmdPrintTableTicket_;
    QPushButton* cmdShowMessage_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdClose_;
    std::array<QPushButton*, 2> cmdNav_{};
    QPushButton* cmdNavTicketPgUp_;
    QPushButton* cmdNavTicketPgDn_;
    QTimer* Timer1_;
    QTimer* Timer2_;
};
