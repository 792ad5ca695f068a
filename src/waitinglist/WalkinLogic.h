#pragma once
// The walk-in screen (frmWalkin) without its screen: a party without a booking, or a booking
// of the host stand opened to complete and seat it. It seats the party at the chosen tables
// as an arrived booking, saves a changed booking, or turns the party into a waiting ticket.
#include "core/Value.h"
#include "menu/MenuHooks.h"
#include "rules/Bookings.h"
#include "waitinglist/WaitingRequestLogic.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace qv::waitinglist {

// The customer block as the screen shows it.
struct WalkinCustomer {
    QString membershipNo, name, lastName, title, phone1, phone2, email, notes;
    // No name typed: both empty, or only the word the screen shows for nobody (text 3441).
    bool NoName() const;
};

class WalkinLogic {
public:
    // ---- what the caller sets ----
    long VenueID = 0;
    long ServiceItemId = 0;
    long ActionMode = 0; // 0 a new walk-in, 1 the booking BookingId
    double Covers = 0;
    long CustId = 0;
    long CustomerType = 2;
    long BookingId = 0;
    bool IsReservation = false;
    bool IsInetResv = false;
    bool IsReservePast = false;
    long TableId = 0;
    // The caller's own writes that belong to saving the booking (ActionMode 1), run in the same
    // transaction after it: false rolls the save back as well.
    std::function<bool()> AlsoOnSave;

    // ---- what the screen shows ----
    QDate walkinDate;
    QTime walkinTime;
    int covers = 2; // the covers button
    long durationMinutes = 0;
    QString durationText;
    QString preference;
    bool smoke = false;
    bool member = false; // the option "Member" is selected
    WalkinCustomer cust;
    int visits = 0;
    QString lastVisitText;
    QString serviceDesc;
    QString tableSelectedText; // the table preselected on the host stand
    QString selectedTables;    // the chosen tables' names
    QString statusText;
    QString specialDateDesc;
    bool specialDate = false;
    bool saveVisible = true, saveEnabled = true;
    bool selectTableEnabled = true, addWaitingVisible = true, addWaitingEnabled = true;
    bool typeEnabled = true; // the type options and the customer search
    bool bookingIdVisible = false;
    std::array<long, 5> slots{};
    rules::ReservationRecord rec; // lives as long as the screen
    QString statusAtLoad;
    long newBookingId = 0; // of the last walk-in written

    // The load of a new walk-in or of the booking (AssignFieldValue); the clock is the
    // program's. Walk-in date and time, meal period, covers, duration and buttons.
    void Load();
    bool AssignFieldValue();
    // The expected duration of the covers in the meal period, else the dine-in default.
    void ShowExpectedDuration();
    // The pad's covers; 0 or less keeps the shown covers. The duration follows either way.
    void SetCovers(int n);
    void SetDuration(long minutes, const QString& text);
    void SetPreference(const QString& text);

    // ---- customer ----
    // The customer's row into the block; false (nothing changed) when it is gone.
    bool GetMemberCustDetails(long custId, bool isMember);
    void ShowVisitInfo(long custId, bool isMember);
    // The customer search's choice: the block, the id, the visits of that customer.
    void FoundCustomer(long custId, bool isMember);
    // The type option as the host switched it: the block, the id and the visits are cleared
    // (a new walk-in), so nobody of the former type goes into the booking.
    void ChangeCustomerType(bool toMember);
    // Contact data without a name is refused (4362).
    bool ValidCustomerInfo() const;

    // ---- seating and saving ----
    // The table preselected on the host stand is not carried into the chooser.
    void DropPreselectedTable();
    menu::TableLayoutRequest ChooserRequest() const;
    void TakeChosenTables(const std::array<long, 5>& tableIds, const QString& names, long venueId);
    // A new walk-in or a late booking is saved as soon as its tables are chosen.
    bool SavesAfterChoice() const { return ActionMode == 0 || IsReservePast; }
    // Writes the party: a new walk-in is seated at its tables as an arrived booking, a
    // booking is updated. Says why when nothing was written; true when written or when
    // nothing had to be.
    bool SaveWalkin();

    // ---- to the waiting list ----
    // What the ticket dialog is opened with.
    TicketRequest WaitingRequestPreset() const;
    // Issues the dialog's ticket and, for a booking, removes the booking in the same
    // transaction; prints the ticket. The ticket number, or 0 or less when nothing was
    // written (said to the user; the booking stays).
    int AddWaitinglist(const TicketRequest& dialog);

private:
    long ShownCustomerType() const;
    bool BookingStillAsLoaded(const QString& proc) const;

    // The booking as read at load: its last writer and when, and its tables.
    Value updatedAtLoad_, updatedByAtLoad_;
    std::vector<long> tablesAtLoad_;
};

} // namespace qv::waitinglist
