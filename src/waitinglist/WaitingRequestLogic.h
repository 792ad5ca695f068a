#pragma once
// The waiting-ticket dialog (frmWaitingRequest) without its screen: the party size on the pad,
// the queue that holds it, the proposed table with the estimated wait, the customer, and the
// checks before OK. It writes nothing; its callers issue or edit the ticket from its results.
#include "rules/Waiting.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

namespace qv::waitinglist {

// The dialog's properties: what the caller sets and what it reads back after OK.
struct TicketRequest {
    long actionMode = 0; // 0 a new ticket, 1 edit the ticket waitingId
    long waitingId = 0;
    long serviceItemId = 0;
    long venueId = 0; // 0 or less: any venue
    QString numberEntered;
    long customerType = 2; // 0 member, 1 non-member, 2 nobody named
    long custId = 0;       // cust_id of a member, id of a non-member; 0 none
    QString customerName, lastName, contactNumber, title, preference;
    bool smoke = false;
    bool shareTable = false;
    long waitTableId = 0;
    long estimateWait = 0;
    bool allowEditCustInfo = true;
    QString ticketStamp; // an edit: the ticket as read (TicketEditStamp), for the write to compare
};

// The ticket record of a dialog's results for the meal period, taken now; the duration is the
// meal period's own.
rules::WaitingListRecord TicketRecord(const TicketRequest& r, long mealPeriod);

// What a contact number holds: digits, "+", "-" and blanks (never a decimal point).
const QRegularExpression& PhoneNumberPattern();
bool IsPhoneNumberText(const QString& text);
// Writes a new ticket from the dialog's results. Says why when none was written (no queue
// holds the party, 4831; the write failed, 4833). The ticket number, or 0 or less.
int IssueTicket(const TicketRequest& r, long mealPeriod);

class WaitingRequestLogic {
public:
    TicketRequest p;

    // The load: the ticket of an edit, the default salutation of a new ticket, the tables that
    // cannot be offered, and, for preset covers, the queue and the estimate.
    void Load();
    bool Loaded() const { return loaded_; }
    bool TableSharing() const;

    // ---- covers ----
    // Pad key 0..11: "7","8","9","4","5","6","1","2","3", (none), "0", "Clr". The first key
    // after the load replaces a preset number; a fourth digit is ignored.
    static QString KeyCaption(int index);
    void PressKey(int index);
    const QString& Covers() const { return covers_; }
    // The display changed: the queue, then the estimate; nothing when no queue holds it.
    void CoversChanged();
    bool lblNumDisplayChange();
    long QueueId() const { return bandId_; }

    // ---- estimate ----
    // "-" a table is free, "--" none can be foreseen, "0" overdue, else hours and minutes.
    const QString& EstimateText() const { return estimateText_; }
    QString getCurrentWaitingId() const;
    bool TableAvailable(long& tableId);
    bool UpdateEstimateWait(long& tableId);
    void SetSmoke(bool smoke);
    // The venue picker's choice (0 all venues).
    void SetVenue(long venueId);
    // The hold-time picker's minutes; 0 changes nothing.
    void Override(double holdMinutes);

    // ---- customer ----
    const QString& MembershipNo() const { return membershipNo_; }
    // The type option as the host switched it: another type names nobody of the former one.
    void SetCustomerType(long type);
    // The customer's row into the fields; false (nothing changed) when it is gone.
    bool GetMemberCustDetails(long custId, bool isMember);

    // ---- OK ----
    // The checks before the dialog may close: covers of 0 (3674), covers no queue holds
    // (4831), a queue not in use (4832, the host may go on). False keeps the dialog open.
    bool CheckOk();
    // The results from what the fields show (names, phone, title, preference as typed).
    void Accept(bool nonMemberOption, bool smoke, bool shareTable);

private:
    bool ReadDB();
    void RefreshUnavailable();

    bool loaded_ = false;
    bool firstKey_ = true;
    QString covers_;
    QString readCovers_; // the covers of the edited ticket
    QString estimateText_;
    QString membershipNo_;
    long bandId_ = 0;
    double bandMin_ = 0, bandMax_ = 0;
    bool bandEnabled_ = false;
    QString otherTables_;
    QString unavailable_;
    long floorPlan_ = -1;
};

} // namespace qv::waitinglist
