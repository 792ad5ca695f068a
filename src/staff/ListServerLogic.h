#pragma once
// The employee picker (frmListServer): every employee by name, one left out on request.
#include <QString>
#include <utility>
#include <vector>

namespace staff {

class ListServerLogic {
public:
    long ExcludeServerId = 0;
    // (EmployeeId, EmployeeName) ordered by name; every employee but the excluded one.
    void RefreshList();
    const std::vector<std::pair<long, QString>>& Servers() const { return servers_; }
    // Ok on the entry at `row` (-1: none selected): false after text 3679.
    bool Choose(int row);
    long SelectedServerId() const { return selected_; }

private:
    std::vector<std::pair<long, QString>> servers_;
    long selected_ = 0;
};

} // namespace staff
