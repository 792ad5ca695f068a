#pragma once
// The host's waiting list of one meal period: a tab per queue with its free tables, its
// occupied tables and its open tickets; seating, flags, details and deletes of tickets.
// Protocol: set VenueID, ServiceItemId, CalendarDate and mode, exec(); nothing is read back.
#include "core/ui/TouchUi.h"
#include "waitinglist/WaitingListLogic.h"

#include <QDate>
#include <QSet>
#include <array>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

class frmWaitingList : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmWaitingList(QWidget* parent = nullptr);

    void SetVenueID(long id) { venueId_ = id; }
    void SetServiceItemId(long id) { serviceItemId_ = id; }
    void SetCalendarDate(const QDate& d) { calendarDate_ = d; }
    void SetMode(long m) { mode_ = m; }

    // The tab's lists, refreshed in place (kept for the tests and the commands).
    void RefreshAllQueues();
    void RefreshQueueLists();
    // Shows the message panel over the queues while the meal period is not in service.
    bool ShowPeriodStatus(long mealPeriod);

protected:
    void Load() override;
    void done(int r) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Tab {
        QWidget* page = nullptr;
        QTableWidget* lvAvailTables = nullptr;
        QTableWidget* fxgTableStatus = nullptr;
        QTableWidget* fxgWaitingList = nullptr;
        QLabel* lbpAssignTable = nullptr;
        QLabel* lblCoversRequired = nullptr;
        QLabel* lblCoversSelected = nullptr;
        QPushButton* cmdAssignTable = nullptr;
        QPushButton* cmdSelect = nullptr;
        QSet<long> ticked;           // table ids, kept across refreshes
        bool occupiedChosen = false; // the occupied tables were touched last
    };
    void BuildTab(int i);
    void RefreshTab(int i, bool withFree);
    void RefreshEveryTab();
    void ReadOutcome(bool ok);
    void FillTab(int i, const qv::waitinglist::TabData& d, bool withFree);
    void FillTickets(int i, const std::vector<qv::waitinglist::TicketRow>& rows,
                     const std::vector<qv::waitinglist::Proposal>& proposals);
    void FillFree(int i, const std::vector<qv::waitinglist::AvailTable>& rows);
    void FillOccupied(int i, const std::vector<qv::waitinglist::OccupiedTable>& rows);
    void UpdateTableSelection(int i);
    long CurrentTicket(int i) const;
    int CurrentTab() const;
    void Select(int i);
    void Assign(int i);
    void NewTicket();
    void SpecialRequest(int i);
    void Flag(int i);
    void Details(int i);
    void Delete(int i);
    void ShowCurrentTime();
    void ChooseMealPeriod();
    void ChooseVenue();
    void SetVenueColumn(bool show);
    void TableInfo(int i);
    void ViewLayout();
    void PageTickets(int i, bool down);
    void ShowMessagePanel(const QString& text);
    void SetQueuesEnabled(bool on);
    void OnTimer();
    // The refresh a tick asked for while an action or a dialog was under way.
    void RefreshIfDue();

    qv::waitinglist::WaitingListLogic logic_;
    long venueId_ = 0;
    long serviceItemId_ = 0;
    QDate calendarDate_;
    long mode_ = 0;
    bool multiTable_ = false;
    bool busy_ = false;       // an action or a dialog is under way
    bool refreshDue_ = false; // a tick came meanwhile
    bool readFailed_ = false; // reported once until a read succeeds
    std::array<Tab, 3> tabs_;
    QTabWidget* SSTab1_;
    QLabel* lblMealPeriod_;
    QLabel* lblTime_;
    QLabel* lblSmoke_;
    QPushButton* cmdVenue_;
    QPushButton* cmdMealPeriod_;
    QDateEdit* dtpWaitDate_;
    QFrame* fraMessage_;
    QLabel* lblInformation_;
    QPushButton* cmdTableInfo_;
    QPushButton* cmdViewLayout_;
    bool tableStatusRight_ = false;
    QCheckBox* ckShowVenue_;
    QCheckBox* ckAutoRefresh_;
    QPushButton* cmdNewTicket_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdReCal_;
    QPushButton* cmdSpecialRequest_;
    QPushButton* cmdFlag_;
    QPushButton* cmdTicketDtl_;
    QPushButton* cmdDeleteTicket_;
    QPushButton* cmdClose_;
    QTimer* Timer1_;
    QTimer* Timer2_;
};
