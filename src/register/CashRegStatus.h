#pragma once
// The state of one register session as the status screen and the status print-out show it:
// the register, the cashiers and times, the figures (the session's payments summed now while
// it is open, the figures stored at sign-out once it is closed), and the three lists: the
// pay-outs, the payments by method and the card and slip payments not verified yet.
#include "core/Currency.h"
#include "register/CashRegFigures.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::cashreg {

struct StatusPayOutLine {
    long id = 0;
    QDateTime date;
    QString type; // "" when the type is gone: the pay-out is listed all the same
    Currency amount;
    QString payTo; // the payee text, else the employee paid
    QString description;
};

struct StatusMethodLine {
    QString method; // the cash payments (no method, or method 0) form one group named "Cash"
    Currency amount;
};

struct StatusUnverifiedLine {
    QString method;
    QString checkSerial;
    Currency amount;
};

class CashRegStatus {
public:
    // The session cashRegHistoryId, or with 0 the register's newest one. False when there is
    // none; the figures stay cleared.
    bool Load(long cashRegisterId, long cashRegHistoryId);

    long SessionId = 0;
    long CashRegisterId = 0;
    QString RegisterName;
    QString CurrentCashier; // bound to the register now, which for an old session may differ
    QString CashInEmployee;
    QString CashOutEmployee;
    QDateTime CashInDate;
    QDateTime CashOutDate;
    bool SignedOut = false;
    CashRegFigures Figures;
    std::vector<StatusPayOutLine> PayOuts;
    std::vector<StatusMethodLine> Methods;
    std::vector<StatusUnverifiedLine> Unverified;

    Currency ReceivedTotal() const
    {
        return Figures.CalCashPaymentReceived + Figures.CalSlipsPaymentReceived + Figures.CalCCPaymentReceived;
    }
    Currency MethodsTotal() const;
    Currency UnverifiedTotal() const;

private:
    void LoadLists();
};

// A time of the status print-out: "mm/dd hh:mm am/pm", with seconds when asked.
QString StatusTime(const QDateTime& t, bool seconds = false);
// The same moment on the status screen, as every screen shows one; with seconds when asked.
QString ShownStatusTime(const QDateTime& t, bool seconds = false);

} // namespace qv::cashreg
