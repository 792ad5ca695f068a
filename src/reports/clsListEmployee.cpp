// The employees, one block each: code, name, gender, dates, job title, login id, the lock
// flag and the login groups, the first beside the login id and each further one on a line of
// its own below it.
#include "reports/ListingReports.h"

namespace qv::reports {

namespace {

class clsListEmployee : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListEmployee"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void PrintRow(const ReportRow& row) override;
};

} // namespace

PagedReport::PageSetup clsListEmployee::Setup() const
{
    return PageSetup::Of(
        2, 8, 0.5,
        QStringLiteral("Emp Id   Name               Gender  DOB      Date Join  Date Term    Job      Login Id  "
                       "Login Group         Locked\r\n") +
            QStringLiteral("/") + QString(67, u' ') + QStringLiteral("Title") + QString(41, u' ') +
            QStringLiteral("\r\n------  ------------------- ------ --------- ---------- ---------- ---------- -------- "
                           "-------------------- ------"));
}

QString clsListEmployee::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qlisEmployee"), Criteria(), QStringLiteral("order by EmpID"));
}

void clsListEmployee::PrintRow(const ReportRow& row)
{
    // The four slots joined and split again: a name holding ";" stands as two names.
    QStringList names;
    for (const char* column : {"GroupName1", "GroupName2", "GroupName3", "GroupName4"}) names << row[column].toString();
    const QStringList groups = names.join(u';').split(u';');

    // The code has 0.576 inch before the name, 8 characters of the body font: a longer one ran
    // over the name, so it keeps its first 7 and a gap.
    Item(AsStored(row["EmpId"]), 0.5, 7);
    Item(AsStored(row["EmployeeName"]), TabPos(8), 20);
    Item(AsStored(row["Sex"]), TabPos(30), 5);
    Item(DefaultDateText(row["DOB"]), TabPos(35), 12);
    Item(DefaultDateText(row["DateJoin"]), TabPos(45), 12);
    Item(DefaultDateText(row["DateTerminate"]), TabPos(56), 12);
    Item(AsStored(row["Title"]), TabPos(67), 12);
    Item(AsStored(row["LoginID"]), TabPos(78), 10);
    Item(row["isLocked"].toBool() ? QStringLiteral("Yes") : QStringLiteral("No"), TabPos(109), 12);
    // The slot decides the line: a name in a later slot goes below even when the first is empty.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups[i].isEmpty()) continue;
        if (i > 0) E().pReportLF();
        // 21 columns lie before the lock flag, 22 characters of the body font: a longer name
        // ran over "Yes" or "No", so it keeps its first 21.
        Item(groups[i], TabPos(88), 21);
    }
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListEmployee() { return std::make_unique<clsListEmployee>(); }

} // namespace qv::reports
