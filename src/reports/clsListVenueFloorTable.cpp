// The tables as they stand on the floor plans: a section per venue (each after the first on a
// new page) with its name as title, the tables by floor plan and then by the number their
// names start with.
#include "reports/ListingReports.h"

#include "core/modSQLConv.h"

namespace qv::reports {

namespace {

class clsListVenueFloorTable : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 1; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListVenueFloorTable"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        venue_.Reset();
        plan_.Reset();
    }
    void PrintRow(const ReportRow& row) override;

private:
    GroupKey venue_;
    GroupKey plan_;
};

} // namespace

PagedReport::PageSetup clsListVenueFloorTable::Setup() const
{
    return PageSetup::Of(1, 8, 1.0,
                         QStringLiteral("Floor plan           Table Name    Covers  Smoke    Notes \r\n"
                                        "-------------------- ------------  -------  ------ ----------------------------------"));
}

QString clsListVenueFloorTable::Statement() const
{
    // A venue's rows together, whatever the names of its floor plans: one section per venue.
    // Tables 2 and 10 by the number their names start with, then by name.
    return JoinFilter(QStringLiteral("select * from qlisVenueFloorTables"), Criteria(),
                      QStringLiteral("order by VenueName,VenueId,FloorPlanName,FloorPlanId,") +
                          modSQLConv::SQLVal(QStringLiteral("TableName")) + QStringLiteral(",TableName"));
}

void clsListVenueFloorTable::PrintRow(const ReportRow& row)
{
    E().pReportLF();
    const bool inVenue = venue_.IsOpen();
    const bool newVenue = venue_.Starts(row["VenueId"]);
    const bool newPlan = plan_.Starts(row["VenueId"].toString() + u'/' + row["FloorPlanId"].toString()) || newVenue;
    if (newVenue) {
        if (inVenue) NextPageWithHeader();
        E().pReportLF();
        E().pCenterMultiline(AsStored(row["VenueName"]), 0, -1, false, false);
    }
    if (newPlan) Item(AsStored(row["FloorPlanName"]), 1.0, 20);
    Item(AsStored(row["TableName"]), TabPos(22), 12);
    Item(AsStored(row["covers"]), TabPos(34), 6, true, 1);
    Item(row["Smoke"].toBool() ? QStringLiteral("Yes") : QStringLiteral("No"), TabPos(44));
    Item(AsStored(row["Notes"]), TabPos(52), 35);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListVenueFloorTable() { return std::make_unique<clsListVenueFloorTable>(); }

} // namespace qv::reports
