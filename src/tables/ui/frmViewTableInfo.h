#pragma once
// Everything known about one table: its data, the parties at it now with their customer,
// dining and check details, and its bookings still to come. Read only.
//
// Modal protocol: SetCalendarDate (the first date of the upcoming bookings), SetVenueID,
// SetServiceItemId, SetTableId; exec(). Nothing to read back (CancelForm() is false). A fresh
// instance per use.
#include "core/ui/TouchUi.h"
#include "tables/ViewTableInfoLogic.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmViewTableInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmViewTableInfo(QWidget* parent = nullptr);

    void SetVenueID(long id) { logic_.VenueID = id; }
    void SetTableId(long id) { logic_.TableId = id; }
    long TableId() const { return logic_.TableId; }
    void SetCalendarDate(const QDate& date) { logic_.CalendarDate = date; }
    void SetServiceItemId(long id) { logic_.ServiceItemId = id; }
    const qv::tables::ViewTableInfoLogic& Logic() const { return logic_; }

protected:
    void Load() override;
    void showEvent(QShowEvent* e) override;
    // The close box closes as Exit does: the screen is never cancelled.
    void reject() override { Finish(false); }

private:
    QLabel* Value(const char* name);
    // A name (a venue, a table, a guest, a server, a meal period, the tables of a booking, special
    // dates) may be long: it ends in "..." with the whole text as its tip, rather than widen the
    // window past the screen and push Exit off it.
    qvui::ElidedLabel* Name(const char* name);
    QLabel* Prompt(const char* name);
    void SetCaptions();
    void ApplyMode();
    void ShowTable();
    void ShowParties();
    void ShowUpcoming();
    void ShowPanel();
    void ChooseMealPeriod();

    qv::tables::ViewTableInfoLogic logic_;
    bool filling_ = false;

    QLabel *lbpTableCovers_, *lblTableCovers_, *lbpTableNotes_, *ImgSmoke_, *ImgMemberOnly_;
    qvui::ElidedLabel *lblVenue_, *lblTableName_, *lblCustomerName_, *lblServer_, *lblArrivalPeriod_, *lblAssocTables_,
        *lblSpecialDateDesc_;
    QLineEdit* txtNotes_;
    QPushButton* cmdExit_;
    QTabWidget* SSTab1_;
    QLabel* lbpCurrentOpenedCheck_;
    QTableWidget* fxgGrid_;
    QTableWidget* fxgReserveDtl_;
    std::array<QPushButton*, 4> cmdUD_{};
    QPushButton* cmdMealPeriod_;
    QPushButton* cmdViewCustomer_;
    QGroupBox *fraTableInfo_, *fraCustomer_, *fraCheck_, *fraDining_;
    // customer panel
    QLabel *lbpCustomerName_, *lbpMembershipNo_, *lblMembershipNo_, *lbpMbrExpiryDate_, *lblMbrExpiryDate_, *lblMbrExpired_,
        *imgMember_, *lbpTotalVisit_, *lblVisitFrequence_, *lbpLastVisitDate_, *lblLastVisitDate_, *lbpCustomerNotes_;
    QPlainTextEdit* txtCustNotes_;
    // dining panel
    QLabel *lbpArrivalTime_, *lblArrivalTime_, *lbpArrivalPeriod_, *lbpCovers_, *lblCheckCovers_, *lbpAssocTables_, *lbpDuration_,
        *lblDuration_, *lbpPreference_, *lblSmoke_, *imgSpecialDate_;
    QLineEdit* txtPreference_;
    // check panel
    QLabel *lbpCheckNo_, *lblCheckNo_, *lbpCheckCreationTime_, *lblCheckCreationTime_, *lbpServer_, *lbpPrice_, *lblCheckPrice_;
};
