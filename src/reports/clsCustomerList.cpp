// The members by membership number: particulars with registration and expiry dates, then the
// referral source, customer type and last booking, and a blank line. A mark before the number
// flags a membership that has expired ("*") or expires today ("+").
#include "core/Clock.h"
#include "reports/InventoryReports.h"
#include "reports/ListingReports.h"

#include <QHash>
#include <optional>

namespace qv::reports {

namespace {

class clsCustomerList : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsCustomerList"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        today_ = qv::clock::Now().date();
        birthdays_.clear();
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override;

private:
    // The day of birth in its default form, each stored text written once.
    QString Birthday(const Value& dob)
    {
        if (dob.type() != Value::Type::Text) return DefaultForm(dob);
        const QString stored = dob.toString();
        auto it = birthdays_.constFind(stored);
        if (it == birthdays_.cend()) it = birthdays_.insert(stored, DefaultForm(dob));
        return *it;
    }
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int number, name, title, dob, email, phone1, phone2, registered, expiry, source, type, lastBooking;
        explicit Columns(const ReportRow& r)
            : number(r.Position("Membership_no")), name(r.Position("cust_name")), title(r.Position("title")),
              dob(r.Position("dob")), email(r.Position("email")), phone1(r.Position("contact_phone1")),
              phone2(r.Position("contact_phone2")), registered(r.Position("registration_date")),
              expiry(r.Position("memb_expiry_date")), source(r.Position("SourceName")), type(r.Position("Description")),
              lastBooking(r.Position("last_reservation_date"))
        {
        }
    };
    QDate today_;
    QHash<QString, QString> birthdays_; // stored text -> its default form
    std::optional<Columns> columns_;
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
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    // Each date is read once, as stored; the mark compares the day, not the time stored with it.
    const WallTime expiry = ReadWallTime(row.At(c.expiry));
    if (expiry.IsValid() && expiry.date < today_)
        Item(QStringLiteral("*"), 0.4);
    else if (expiry.IsValid() && expiry.date == today_)
        Item(QStringLiteral("+"), 0.4);

    Item(AsStored(row.At(c.number)), 0.5, 10);
    Item(AsStored(row.At(c.name)), TabPos(11), 20);
    Item(AsStored(row.At(c.title)), TabPos(33), 6);
    Item(Birthday(row.At(c.dob)), TabPos(39));
    Item(AsStored(row.At(c.email)), TabPos(50), 25);
    Item(AsStored(row.At(c.phone1)) + u'/' + AsStored(row.At(c.phone2)), TabPos(76));
    Item(Date(row.At(c.registered)), TabPos(101));
    Item(Date(row.At(c.expiry)), TabPos(112), -1, false);

    Item(AsStored(row.At(c.source)), TabPos(76), 20);
    Item(AsStored(row.At(c.type)), TabPos(101));
    Item(Date(row.At(c.lastBooking)), TabPos(112), -1, false);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewCustomerList() { return std::make_unique<clsCustomerList>(); }

} // namespace qv::reports
