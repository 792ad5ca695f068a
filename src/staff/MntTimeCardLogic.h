#pragma once
// The time-card editor's rules: the employees, one employee's time cards newest first, and
// the correction or deletion of one time card. A time card is only ever written as it was
// shown: a card changed on another workstation meanwhile is reported and read again.
#include <QDateTime>
#include <QString>
#include <vector>

namespace staff {

struct TimeCardEmployee {
    long employeeId = 0;
    QString empId;
    QString name;
};

struct TimeCard {
    long id = 0;
    QDateTime clockIn;
    QDateTime clockOut; // invalid while the employee is still clocked in
    // The stored texts, which the write compares so it acts only on the card as it was read.
    QString storedIn;
    QString storedOut;
};

class MntTimeCardLogic {
public:
    // The modify right of the screen (EDTIMECARD), asked by the form once.
    explicit MntTimeCardLogic(bool modifyAuthOk) : modifyAuthOk_(modifyAuthOk) {}

    void RefreshEmployees();
    const std::vector<TimeCardEmployee>& Employees() const { return employees_; }
    // Reads the time cards of that employee (0: none chosen, no cards).
    void ShowEmployee(long employeeId);
    long EmployeeId() const { return employeeId_; }
    const std::vector<TimeCard>& TimeCards() const { return cards_; }
    // The card of that id among those shown; nullptr when it is not shown.
    const TimeCard* Find(long timeCardId) const;

    struct Buttons {
        bool edit = false, del = false, save = false, cancel = false, pickers = false, employees = false;
    };
    // What may be used: `editing` the edit state, `currentCard` the card chosen (0 none).
    Buttons ButtonRules(bool editing, long currentCard) const;

    enum class SaveOutcome {
        Saved,    // written; the cards were read again
        Refused,  // bad input or a failed write, after its message: nothing written, input kept
        Reloaded, // the card had changed on another workstation: message, the cards read again
    };
    // Writes the corrected times of the card as shown. A card needs a clock-in, a clock-out
    // must be later, neither may be later than now, and the card may share no time with
    // another card of the employee. A corrected time keeps minutes only; a time left at the
    // minute the card holds keeps its stored seconds.
    SaveOutcome SaveDB(long timeCardId, const QDateTime& clockIn, const QDateTime& clockOut);
    // Deletes the card as shown (the form has asked the typed confirmation); reads the cards again.
    bool DeleteTimeCard(long timeCardId);

private:
    bool modifyAuthOk_;
    long employeeId_ = 0;
    std::vector<TimeCardEmployee> employees_;
    std::vector<TimeCard> cards_;
};

} // namespace staff
