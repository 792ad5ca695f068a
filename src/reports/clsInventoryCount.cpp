// The count sheet of a stock take: the stock items by location and, within a location, by
// group, each with pack size, reorder level and the quantity the system holds, and a rule for
// the counted quantity.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

class clsInventoryCount : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.078 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsInventoryCount"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        location_.Reset();
        group_.Reset();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override { E().pReportLF(); }

private:
    GroupKey location_;
    GroupKey group_;
};

} // namespace

PagedReport::PageSetup clsInventoryCount::Setup() const
{
    return PageSetup::Of(1, 10, 0.75,
                         QStringLiteral("Id    Item              Pack size Desc     Reorder level Cal. Qty    Count Qty \r\n"
                                        "----- ----------------- ------------------ ------------- ---------- -----------"));
}

QString clsInventoryCount::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qrptInventoryCount"), Criteria(),
                      QStringLiteral("order by LocationId,Groupid,DisplaySequence,InventoryItemName asc"));
}

void clsInventoryCount::PrintRow(const ReportRow& row)
{
    // A Null location or group opens nothing: the row stays under the headings above it.
    const Value location = row["LocationId"], group = row["GroupId"];
    const bool newLocation = !location.isNothing() && location_.Starts(location);
    if (newLocation) {
        E().pReportLF();
        Item(AsStored(row["InventoryLocationName"]), 0.5, -1, false);
    }
    bool newGroup = false;
    if (newLocation) {
        // Every location names its groups again, the same group too.
        group_.Reset();
        group_.Starts(group);
        newGroup = true;
    } else {
        newGroup = !group.isNothing() && group_.Starts(group);
    }
    if (newGroup) {
        E().pReportLF();
        Item(AsStored(row["InventoryGroupName"]), 1.0, -1, false);
        E().pReportLF();
    }
    Item(AsStored(row["ItemId"]), 0.75);
    // Cut to the dashes of its column: the pack size starts 18 columns on, and a name of 19
    // characters or more ran into it.
    Item(AsStored(row["InventoryItemName"]), TabPos(7), 17);
    Item(AsStored(row["PackSizeDescription"]), TabPos(25), 20);
    Item(NumberText(row["PackSizeReorderPoint"], kStockQty), TabPos(46), 12, true, 1);
    Item(NumberText(row["PackSizeQtyOnHand"], kStockQty), TabPos(59), 10, true, 1);
    Item(QStringLiteral("___________"), TabPos(71), 11, true, 1);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewInventoryCount() { return std::make_unique<clsInventoryCount>(); }

} // namespace qv::reports
