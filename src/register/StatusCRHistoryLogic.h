#pragma once
// The register session history (frmStatusCRHistory): the sessions of active registers, of one
// register or all, whose sign-in falls in a range of days, newest first, with their times,
// amounts, balances and cashiers as the list shows them.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::cashreg {

struct RegisterChoice {
    long id = 0; // 0 every register
    QString name;
};

class StatusCRHistoryLogic {
public:
    // The register list: every register first (text 3458), then each active register.
    static std::vector<RegisterChoice> Registers();

    // Sessions of the register (0 every one) signed in from `from` to `to`, both days
    // included; an invalid date is no bound.
    void Refresh(long cashRegisterId, const QDate& from, const QDate& to);
    // Per session: CRHistId, register, sign-in time, float, sign-out time, amount counted,
    // pay-outs, expected balance, actual balance, discrepancy, the two cashiers.
    const std::vector<QStringList>& Rows() const { return rows_; }
    long SessionId(int row) const;
    // The column titles, in the list's order.
    static QString FormatString();

private:
    std::vector<QStringList> rows_;
};

} // namespace qv::cashreg
