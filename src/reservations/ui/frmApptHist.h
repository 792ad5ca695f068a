#pragma once
// The booking history: bookings and walk-ins of any date by criteria, in a list read a page at
// a time as it scrolls; a booking opens read-only in the booking form. The rules live in
// ApptHistLogic.
#include "core/ui/TouchUi.h"
#include "reservations/ApptHistLogic.h"

#include <QAbstractTableModel>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qvui {
class OptionalDateEdit;
}

namespace reservations_ui {


// The rows of the history's query, read as the view asks for more.
class HistModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistModel(qv::reservations::ApptHistLogic& logic, QObject* parent = nullptr)
        : QAbstractTableModel(parent), logic_(logic)
    {}
    // Re-reads the count and the first page.
    void Reload();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    const qv::reservations::HistRow* Row(int row) const;
    int Loaded() const { return static_cast<int>(rows_.size()); }

private:
    qv::reservations::ApptHistLogic& logic_;
    std::vector<qv::reservations::HistRow> rows_;
    bool ended_ = false; // a page came back short: no row is left to read
};

} // namespace reservations_ui

class frmApptHist : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmApptHist(QWidget* parent = nullptr);
    qv::reservations::ApptHistLogic& Logic() { return logic_; }
    // Re-queries and redisplays the list.
    void RefreshGrid();
    QTableView* Grid() const { return fxGrid1_; }

protected:
    void Load() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLangCaptions();
    void InitCrit();
    void ApplyColumnLayout();
    void UpdateButtons();
    void ReadCriteria();
    void Go();
    void ChooseCustomer();
    void HeadingClicked(int column);
    const qv::reservations::HistRow* Current() const;
    void ViewReservation();
    void Delete();

    qv::reservations::ApptHistLogic logic_;
    reservations_ui::HistModel* model_;
    std::vector<qv::reservations::ApptHistLogic::StatusEntry> statuses_;

    QGroupBox* fraSearchCrit_;
    QLabel *lbpCustName_, *lblCustomer_, *lbpPeriod_, *lbpTable_, *lbpAptFrom_, *lbpAptTo_, *lbpBookAfter_, *lbpHandleStatus_;
    QLabel *lbpConfirmed_, *lbpSpecialDate_, *lbpReferralSource_;
    QPushButton *cmdListCustomer_, *cmdAllCust_, *cmdGo_;
    QComboBox *dbcService_, *dbcTables_, *dbcSpecialDate_, *dbcReferralSource_, *cboHandleStatus_, *cboConfirmed_;
    qvui::OptionalDateEdit *dtpBookDate_, *dtpSchDateFr_, *dtpSchDateTo_;
    QRadioButton* optReservationType_[3];
    QCheckBox *ckIsMember_, *ckIsInetReservation_;
    QGroupBox* fraBooking_;
    QTableView* fxGrid1_;
    QLabel* lbpTotalRec_;
    QPushButton *cmdAllCols_, *cmdSelDispCol_, *cmdViewReservation_, *cmdShowCust_, *cmdViewDetails_, *cmdDel_, *cmdExit_;
};
