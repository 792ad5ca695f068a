#pragma once
// The table picker of the layout editor: the venue's active tables not yet on the plan, in
// key order. The tables to leave out come as a list of keys, each bound.
#include "core/Db.h"

#include <QString>
#include <vector>

namespace qv::floorsetup {

struct PickTableRow {
    long id = 0;
    QString name;
    int covers = 0; // 0 when the table has none
    QString notes;
};

class ListAllTablesLogic {
public:
    long VenueID = 0;
    std::vector<long> ExcludedTableIDs;

    QString VenueName() const;
    bool RefreshGrid();
    const std::vector<PickTableRow>& Rows() const { return rows_; }

private:
    std::vector<PickTableRow> rows_;
};

} // namespace qv::floorsetup
