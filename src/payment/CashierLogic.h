#pragma once
// The tender form's rules: the payment methods behind its buttons, the list of tenders with
// their totals, and the settlement that writes the payments and closes the check in one
// transaction. Mode 0 settles an open check; mode 1 changes the payments of a closed one.
#include "core/Currency.h"
#include "payment/PaymentWrites.h"

#include <QString>
#include <vector>

namespace qv::payment {

struct PayMethod {
    long id = 0;
    QString name;
    QString imageName;
    bool isSystem = false;
    bool isCreditCard = false;
};

// The active methods in button order: isSystem descending, then by key. True is stored as -1,
// so the methods added on site come before the ones delivered with the system.
std::vector<PayMethod> ReadPayMethods();

struct TenderLine {
    QString name;      // the method's name, "CASH" for cash
    Currency paid;     // as tendered, at the amount format's one decimal
    long methodId = 0; // 0: cash
    long paymentId = 0;
    bool isCreditCard = false;
    bool isCash() const { return methodId == 0; }
};

class CashierLogic {
public:
    static constexpr int kButtonsPerPage = 20;

    CashierLogic(long checkId, Currency netPrice, int mntMode);

    // Mode 0: the current register's open session. Mode 1: the check's current payments and
    // their session (or the current register's when it has none). False when there is no
    // session to take payments into, or the amount due is below zero (told); the form then
    // closes.
    bool Load();

    long CheckId() const { return checkId_; }
    int MntMode() const { return mode_; }
    long SessionId() const { return session_; }
    // The register choice after the session closed: the chosen register's open session.
    bool ChooseSession();

    const std::vector<TenderLine>& Lines() const { return lines_; }
    // Cash replaces the list's cash line (at most one); a method adds a line. Refused with a
    // message, the list unchanged: a negative amount, and a tender other than cash above what
    // remains due, since only cash gives change; a card may pay above it while no cash was
    // tendered, the surplus being the tip.
    bool AddTender(const TenderLine& line);
    bool AddCash(Currency amount);
    bool AddMethod(const PayMethod& method, Currency amount);
    void RemoveLine(int index);

    Currency NetPrice() const { return net_; }
    Currency PaidTotal() const { return paid_; }
    Currency CardTotal() const { return card_; }
    // Net less paid: negative once more than the amount due was tendered.
    Currency Balance() const { return net_ - paid_; }
    // What goes back to the guest: the tendered total less the due and the tip (a card's
    // surplus is kept as the tip, not handed back); negative while money is still due.
    Currency Change() const { return paid_ - net_ - Tip(); }
    // What the amount pad offers for the next tender.
    Currency Remaining() const { return net_ - paid_; }
    bool ReachedDue() const { return paid_ >= net_; }
    // The line under the tenders: while they fall short of the amount due, what is still due
    // ("Balance due"); once they reach it, the change. A change below zero read as money to
    // hand back to a guest who had paid nothing yet.
    struct DueLine {
        long caption = 0; // language text
        Currency amount;
    };
    static constexpr long kTextBalanceDue = 35506;
    static constexpr long kTextChange = 3209;
    DueLine Outstanding() const;
    Currency Tip() const;

    // The payment methods, a page of kButtonsPerPage at a time.
    const std::vector<PayMethod>& Methods() const { return methods_; }
    void LoadMethods() { methods_ = ReadPayMethods(); }
    int PageCount() const;

    // Writes every tender and closes the check in one transaction; on anything but Ok nothing
    // is written. Mode 1 replaces the check's current payments (void ones stay) and recomputes
    // every session that lost or gained one; CheckChanged when those payments are no longer the
    // ones Load read.
    SettleResult UpdateDB(bool byMember);

private:
    bool HasCash() const;
    void RecalcPayments();
    bool RefreshPaymentList();

    long checkId_;
    Currency net_;
    int mode_;
    long session_ = 0;
    Currency paid_;
    Currency card_;
    Currency cash_;
    std::vector<TenderLine> lines_;
    // Mode 1: the keys of the check's current payments as this screen read them.
    std::vector<long> loadedIds_;
    std::vector<PayMethod> methods_;
};

} // namespace qv::payment
