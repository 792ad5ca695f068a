#pragma once
// The read-only list of open waiting tickets of a date and meal period (frmListWaitingList),
// as the floor plan opens it: the tickets and the texts of the list's columns.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::waitinglist {

struct ListedTicket {
    long id = 0;
    int queueSequence = 0;
    QString title, name, lastName;
    double markFlag = 0;
    int covers = 0;
    bool smoke = false;
    QString phone1, preference;
    QDateTime arrivalTime, created;
};

class ListWaitingListLogic {
public:
    // The meal period's business dates from `date`: that day, and the next when the period
    // runs past midnight.
    void Open(const QDate& date, long mealPeriod);
    QDate FirstDate() const { return from_; }
    QDate LastDate() const { return to_; }
    QString PeriodName() const;
    QString DateText() const;

    // The open, unassigned tickets of the meal period within its dates, by ticket number. A
    // failed read gives an empty list and ok false.
    std::vector<ListedTicket> Tickets(bool* ok = nullptr) const;

    // The nine columns of a row: hidden, number, guest, covers, smoking (text 341 or 342),
    // telephone, arrival, creation and preference.
    static QStringList Cells(const ListedTicket& t);
    // The flag's picture for flags of the waiting list's group (7 to 9), else empty.
    static QString FlagPicture(const ListedTicket& t);

private:
    QDate date_, from_, to_;
    QDateTime end_; // the end of the service: after midnight on to_ when it runs past it
    long mealPeriod_ = 0;
};

} // namespace qv::waitinglist
