// The meal-period schedules by category: per schedule its name, default duration, the hours of
// each weekday it serves and its internet flags, then its effective dates, and a blank line.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

struct Weekday {
    const char* from;
    const char* to;
    const char* rest;
    int column;
};
// Saturday stands at 95, one column left of the run of elevens, to leave the flags their room.
const Weekday kWeek[] = {{"sun_from_time", "sun_to_time", "sun_rest", 30}, {"mon_from_time", "mon_to_time", "mon_rest", 41},
                         {"tue_from_time", "tue_to_time", "tue_rest", 52}, {"wed_from_time", "wed_to_time", "wed_rest", 63},
                         {"thu_from_time", "thu_to_time", "thu_rest", 74}, {"fri_from_time", "fri_to_time", "fri_rest", 85},
                         {"sat_from_time", "sat_to_time", "sat_rest", 95}};

// A Null rest flag counts as a rest day.
bool Serves(const ReportRow& row, const Weekday& day)
{
    const Value rest = row[day.rest];
    return !rest.isNothing() && !rest.toBool();
}

class clsListMealPeriod : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListMealPeriod"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { category_.Reset(); }
    void PrintRow(const ReportRow& row) override;

private:
    GroupKey category_;
};

} // namespace

PagedReport::PageSetup clsListMealPeriod::Setup() const
{
    return PageSetup::Of(
        2, 8, 0.75,
        QStringLiteral(
            "Item name           Default       Sun        Mon       Tue         Wed        Thu        Fri       Sat     "
            "-Internet-\r\n"
            "/                  dur.(min)                                                                               IR   "
            "UpL\r\n"
            "------------------ ---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- ---- "
            "----"));
}

QString clsListMealPeriod::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qlisMealPeriod"), Criteria(),
                      QStringLiteral("order by category_name,service_desc,service_item"));
}

void clsListMealPeriod::PrintRow(const ReportRow& row)
{
    // The heading follows the category's key; a row without one stays under the last heading.
    const Value category = row["MealPeriodCategoryId"];
    if (!category.isNothing() && category_.Starts(category)) {
        E().SetFontBold(true);
        E().pReportLF();
        Item(AsStored(row["category_name"]), 0.5);
        E().pReportLF();
        E().SetFontBold(false);
    }

    Item(AsStored(row["service_item"]), 0.75);
    Item(AsStored(row["Duration"]), TabPos(20), 8);
    for (const Weekday& day : kWeek)
        if (Serves(row, day)) Item(AsStored(row[day.from]) + u'-', TabPos(day.column), 10);
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("Yes") : QStringLiteral("No"); };
    Item(yesNo(row["Accept_ibook"].toString() == QStringLiteral("Y")), TabPos(106), 4);
    const Value upload = row["Upload"];
    Item(yesNo(!upload.isNothing() && upload.toBool()), TabPos(111), 4);
    E().pReportLF();

    // A Null or empty date adds nothing.
    const auto dated = [&](const char* column, const char* word) {
        const Value day = row[column];
        return day.toString().isEmpty() ? QString() : QString::fromLatin1(word) + Date(day);
    };
    const QString from = dated("Effective_from", " from ");
    const QString to = dated("Effective_to", " to ");
    Item((from.isEmpty() && to.isEmpty() ? QString() : QStringLiteral("effective")) + from + to, 0.75);
    for (const Weekday& day : kWeek)
        if (Serves(row, day)) Item(AsStored(row[day.to]), TabPos(day.column), 10);
    E().pReportLF();
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListMealPeriod() { return std::make_unique<clsListMealPeriod>(); }

} // namespace qv::reports
