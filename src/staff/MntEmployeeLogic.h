#pragma once
// The employee maintenance screen's rules: the grid, the title and group lists, the modes and
// which buttons they allow, and the load, save and delete of one employee. The form wires
// its widgets to these and keeps no rule of its own.
#include "staff/Employee.h"

#include <QString>
#include <utility>
#include <vector>

namespace staff {

struct EmployeeGridRow {
    long employeeId = 0;
    QString empId;
    QString name;
    QString loginId;
    bool isSystem = false;
};

enum class EmployeeMode { View, New, Edit };

struct EmployeeButtons {
    bool newButton = false, edit = false, del = false, save = false, cancel = false;
    bool grid = false;         // the list side
    bool panel = false;        // the detail fields
    bool codeBox = false;      // only for a new employee
    bool onlyPassword = false; // a system employee: the password box alone
};

using ListEntry = std::pair<long, QString>; // (id carried, text shown)

class MntEmployeeLogic {
public:
    // The screen's modify right (MNTEMP), asked by the form once.
    explicit MntEmployeeLogic(bool modifyAuthOk) : modifyAuthOk_(modifyAuthOk) {}

    // Reads the employees in code order, the active titles and the groups.
    void refreshGrid();
    void LoadLists();
    const std::vector<EmployeeGridRow>& Rows() const { return rows_; }
    const EmployeeGridRow* Row(long employeeId) const;
    const std::vector<ListEntry>& Titles() const { return titles_; }
    // The entries of group list `slot` (0 to 3) for an employee whose stored id there is
    // `storedId`. Lists 1 to 3 start with a blank entry (id 0). List 0 gets a blank entry
    // only when the stored id names no group, so nothing is assigned without a choice.
    std::vector<ListEntry> GroupEntries(int slot, long storedId) const;

    // What may be used in this mode with that row current (0: none, as after a sort).
    EmployeeButtons ButtonRules(EmployeeMode mode, long currentEmployee) const;

    // Saves through SaveDB; on success the grid is read again (the new row is then listed).
    bool Save(EmployeeRecord& rec, bool newMode, EmployeeField* refused = nullptr);
    // Deletes after the caller's typed confirmation; the grid is read again.
    bool Delete(long employeeId);

private:
    bool MayChange(const EmployeeGridRow& row) const;

    bool modifyAuthOk_;
    std::vector<EmployeeGridRow> rows_;
    std::vector<ListEntry> titles_;
    std::vector<ListEntry> groups_;
    std::vector<std::pair<long, bool>> changeable_; // per employee: within the user's rights
};

} // namespace staff
