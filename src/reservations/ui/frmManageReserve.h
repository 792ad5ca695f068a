#pragma once
// The reservation manager: bookings and future waiting entries from a date on, under filters,
// with the actions on the selected one and the automatic internet sync. The rules live in
// ManageReserveLogic and AutoSyncSchedule; the list is read once per refresh and the selection
// is kept by booking id.
#include "core/ui/TouchUi.h"
#include "reservations/AutoSyncSchedule.h"
#include "reservations/ManageReserveLogic.h"

#include <QAbstractTableModel>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableView;
class QTimer;

namespace qvui {
class OptionalDateEdit;
}

namespace reservations_ui {


class ManageModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ManageModel(qv::reservations::ManageReserveLogic& logic, QObject* parent = nullptr)
        : QAbstractTableModel(parent), logic_(logic)
    {}
    // Re-reads the list; false when the query failed.
    bool Reload();
    // After the logic re-sorted its rows.
    void Resorted();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const qv::reservations::ManageRow* Row(int row) const;

private:
    qv::reservations::ManageReserveLogic& logic_;
};

} // namespace reservations_ui

class frmManageReserve : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmManageReserve(QWidget* parent = nullptr);
    ~frmManageReserve() override;
    qv::reservations::ManageReserveLogic& Logic() { return logic_; }
    qv::reservations::AutoSyncSchedule& Schedule() { return schedule_; }
    QTableView* Grid() const { return fxgReservation_; }
    // Reads the list again, keeping the selected booking where it still is.
    void RefreshFxg();
    // One tick of the 30-second timer.
    void Tmr30s_Timer();
    const qv::reservations::ManageRow* Current() const;
    void SelectBooking(long bookingId, int resType);

protected:
    void Load() override;
    void done(int r) override;

private:
    void SetLangCaptions();
    void InitFilter();
    void ReadFilters();
    void ApplyColumnWidths();
    void UpdateButtons();
    void FilterChanged(bool guarded);
    void HeadingClicked(int column);
    void NewBooking();
    void EditBooking();
    void Remove();
    void AssignTable();
    void Confirm();
    void QuickNote();
    void SetFlag();
    void ManualSync();
    void ChooseVenue();
    void ResetFilters();
    void ToggleCriteria();
    void AutoSyncClicked();
    void ShowSyncLabels();
    // Runs a dialog with the sync timer held.
    template <class F>
    void Dialog(F&& f);

    qv::reservations::ManageReserveLogic logic_;
    qv::reservations::AutoSyncSchedule schedule_;
    reservations_ui::ManageModel* model_;
    bool formReady_ = false;
    int dialogDepth_ = 0;
    // The from-date as last accepted, so the question on a date long past is asked once.
    QDate shownFromDate_;
    QString allCaption_;

    QMenuBar* menuBar_;
    QLabel* lbpFromDate_;
    QDateEdit* dtpFromDate_;
    QCheckBox* ckOneDayOnly_;
    QCheckBox* ckShowCancel_;
    QCheckBox* ckShowMemberOnly_;
    QCheckBox* ckMarkOnly_;
    QPushButton* cmdMoreCriteria_;
    QGroupBox* fraSearchCrit_;
    QLabel* lbpPeriod_;
    QComboBox* cboService_;
    QLabel* lbpTable_;
    QComboBox* cboTables_;
    QLabel* lbpTableAssigned_;
    QComboBox* cboTableAssigned_;
    QLabel* lbpConfirmed_;
    QComboBox* cboConfirmed_;
    QLabel* lbpBookAfter_;
    qvui::OptionalDateEdit* dtpBookDate_;
    QLabel* lbpCustName_;
    QLabel* lblCustomer_;
    QPushButton* cmdListCustomer_;
    QPushButton* cmdAllCust_;
    QPushButton* cmdReset_;
    QLabel* lbpTips_;
    QTableView* fxgReservation_;
    std::array<QPushButton*, 3> cmdFunction_{};
    QPushButton* cmdToggleDelete_;
    std::array<QPushButton*, 3> cmdResAction_{};
    QPushButton* cmdQuickComment_;
    QPushButton* cmdSetFlag_;
    QPushButton* cmdSendReminder_;
    QPushButton* cmdSendNotification_;
    QPushButton* cmdPrint_;
    QPushButton* cmdVenue_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdAllCols_;
    QPushButton* cmdSelDispCol_;
    QPushButton* cmdViewCustomer_;
    QPushButton* cmdViewTableStatus_;
    QGroupBox* fraIB_;
    QCheckBox* ckAutoSync_;
    QLabel* lbpNextSync_;
    QLabel* lblNextSyncTime_;
    QLabel* lbpLastStatus_;
    QLabel* lblSyncStatus_;
    QPushButton* cmdSyncIB_;
    QPushButton* cmdExit_;
    QTimer* Tmr30s_;
};
