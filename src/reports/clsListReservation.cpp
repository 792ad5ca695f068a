// The bookings: a section per meal period (each after the first on a new page), within it the
// days newest first, within a day the reserved times; one line per booking, a second for a
// second phone.
#include "reports/ListingReports.h"

namespace qv::reports {

namespace {

class clsListReservation : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 1; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListReservation"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;

private:
    struct Run {
        QString dayKey;      // yyyymmdd of the last day heading
        GroupKey mealPeriod; // the meal period of the open section
    };
    void PrintHeadings(const ReportRow& row);
    Run run_;
};

} // namespace

PagedReport::PageSetup clsListReservation::Setup() const
{
    return PageSetup::Of(
        2, 8, 1.0,
        QStringLiteral("Reserved Time  Mbr #     Customer Name            Title  Phone        Table        Covers "
                       "Reserve at        Status\r\n"
                       "-------------- --------- ------------------------ ------ ------------ ------------ ------ "
                       "----------------- --------"));
}

QString clsListReservation::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qlisReservation"), Criteria(),
                      QStringLiteral("order by category_name,service_desc,service_item,Calendar_date desc,schedule_time asc"));
}

void clsListReservation::PrintHeadings(const ReportRow& row)
{
    const Value day = row["calendar_date"];
    const WallTime t = ReadWallTime(day);
    const QString key = t.IsValid() ? t.date.toString(QStringLiteral("yyyyMMdd")) : QString();
    const Value meal = row["service_item_id"];
    // A booking without a meal period stays in the section before it. The first meal period
    // opens a section whatever its key, 0 included: held as 0 for "none yet", a meal period of
    // key 0 lost its title and the next one its page.
    const bool inMeal = run_.mealPeriod.IsOpen();
    const bool newMeal = !meal.isNothing() && run_.mealPeriod.Starts(meal);
    if (key == run_.dayKey && !newMeal) return;
    if (newMeal) {
        if (inMeal) NextPageWithHeader();
        E().pReportLF();
        E().pCenterMultiline(AsStored(row["MealPeriodDesc"]), 0, -1, false, false);
    }
    E().pReportLF();
    Item(Date(day), 0.75, -1, false);
    E().pReportLF();
    run_.dayKey = key;
}

void clsListReservation::PrintRow(const ReportRow& row)
{
    PrintHeadings(row);
    const QString number = AsStored(row["membership_no"]);
    const bool member = !number.isEmpty();
    const auto col = [&](const char* ofMember, const char* ofGuest) { return row[member ? ofMember : ofGuest]; };
    QString name = AsStored(col("cust_name", "nonmbrcustname"));
    const QString lastName = AsStored(col("cust_lastname", "nonmbrcustlastname"));
    if (!lastName.isEmpty()) name += u' ' + lastName;

    if (row["ResType"].toInt() == 1) Item(QStringLiteral("*"), 0.8);
    Item(DefaultDateText(row["schedule_time"]), 1.0);
    // The name follows ten columns on, as room for 10 characters of the body font: a longer
    // number ran into it, so it is cut there as the member list cuts it.
    Item(number, TabPos(16), 10);
    Item(name, TabPos(26), 25);
    Item(AsStored(col("Title", "nonmbrTitle")), TabPos(51), 6);
    Item(AsStored(col("custContactPhone1", "nonmbrContactPhone1")), TabPos(56));
    Item(AsStored(row["ReservedTables"]), TabPos(70), 13);
    Item(AsStored(row["ReservedCovers"]), TabPos(81), 6, true, 1);
    Item(DateTime(row["book_date"], QStringLiteral(" hh:mm am/pm")), TabPos(90), 20);
    // Eight wide, as its rule: "ARRIVED" and "CANCEL" whole.
    Item(AsStored(row["handle_status"]), TabPos(108), 8, true, 1);
    E().pReportLF();
    const QString phone2 = AsStored(col("custContactPhone2", "nonmbrcontactphone2"));
    if (!phone2.isEmpty()) {
        Item(phone2, TabPos(56));
        E().pReportLF();
    }
}

std::unique_ptr<reportlib::IReport> NewListReservation() { return std::make_unique<clsListReservation>(); }

} // namespace qv::reports
