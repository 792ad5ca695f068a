// The members by membership number: particulars with registration and expiry dates, then the
// referral source, customer type and last booking, and a blank line. A mark before the number
// flags a membership that has expired ("*") or expires today ("+").
#include "core/Clock.h"
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

class clsCustomerList : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsCustomerList"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { today_ = qv::clock::Now().date(); }
    void PrintRow(const ReportRow& row) override;

private:
    QDate today_;
};

} // namespace

PagedReport::PageSetup clsCustomerList::Setup() const
{
    return PageSetup::Of(
        2, 8, 0.5,
        QStringLiteral(
            "MbrShip #   Name                Title    DOB          eMail                 Phone1/Phone2            Reg. date  "
            "Expiry date\r\n"
            "/                                                                           Refer by                 Type       "
            "Last Reserve  \r\n"
            "---------- -------------------- ------ ---------- ------------------------- ------------------------ ---------- "
            "--------------"));
}

QString clsCustomerList::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qlisCustomer"), Criteria(), QStringLiteral("order by Membership_No"));
}

void clsCustomerList::PrintRow(const ReportRow& row)
{
    // The day counts, not the time stored with it.
    const Value expiry = row["memb_expiry_date"];
    const QDate expires = expiry.isNothing() ? QDate() : expiry.toDateTime().date();
    if (expires.isValid() && expires < today_)
        Item(QStringLiteral("*"), 0.4);
    else if (expires.isValid() && expires == today_)
        Item(QStringLiteral("+"), 0.4);

    Item(AsStored(row["Membership_no"]), 0.5, 10);
    Item(AsStored(row["cust_name"]), TabPos(11), 20);
    Item(AsStored(row["title"]), TabPos(33), 6);
    Item(DefaultForm(row["dob"]), TabPos(39));
    Item(AsStored(row["email"]), TabPos(50), 25);
    Item(AsStored(row["contact_phone1"]) + u'/' + AsStored(row["contact_phone2"]), TabPos(76));
    Item(Date(row["registration_date"]), TabPos(101));
    Item(Date(expiry), TabPos(112), -1, false);

    Item(AsStored(row["SourceName"]), TabPos(76), 20);
    Item(AsStored(row["Description"]), TabPos(101));
    Item(Date(row["last_reservation_date"]), TabPos(112), -1, false);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewCustomerList() { return std::make_unique<clsCustomerList>(); }

} // namespace qv::reports
