// The tags of the booking mails: a template's text with its tags filled from a booking, whose
// guest values come from the web reservation service or the staff, and a date format from the
// settings. Whatever they hold, the fill ends, leaves no tag that no value brought, changes a
// text without tags in nothing, and fills a stored booking as the mail view reads it.
//
// Input: the template's text, the booking's values (meal period, title, name, last name,
// covers), the business name, the date format, each part ended by the byte 0x01, then the
// date and time and a byte of flags (the name order; whether the booking is also stored).
#include "FuzzSupport.h"

#include "comms/MailTemplates.h"

using qv::comms::BookingMail;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases();
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (50, 'Guest')"));
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Dinner')"));
    qvfuzz::Exec(
        QStringLiteral("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1, 1, 'Dinner')"));
    qvfuzz::Exec(
        QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES (2, 1, 'Main')"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    const QString text = in.Text().left(2000);
    BookingMail b;
    b.service = in.Text().left(100);
    b.title = in.Text().left(100);
    b.custName = in.Text().left(100);
    b.custLastName = in.Text().left(100);
    const QString covers = in.Text().left(20);
    b.covers = covers.isEmpty() ? qv::Value::null() : qv::Value(covers);
    auto& s = qv::g();
    s.gCompanyName = in.Text().left(100);
    const QString format = in.Text().left(40);
    s.gDateFormat = format.isEmpty() ? QStringLiteral("yyyy/mm/dd") : format;
    b.date = QDateTime(QDate(2000 + in.Byte() % 100, 1 + in.Byte() % 12, 1 + in.Byte() % 28), QTime(0, 0));
    b.time = QDateTime(QDate(1899, 12, 30), QTime(in.Byte() % 24, in.Byte() % 60));
    const uint8_t flags = in.Byte();
    s.gLastnameFirst = flags & 1;

    const QString filled = qv::comms::FillTags(text, b);
    if (!text.contains(u'<')) qvfuzz::Require(filled == text, "a text without tags was changed");
    const bool valuesHoldTags = QStringList{b.service, b.title, b.custName, b.custLastName, covers, s.gCompanyName, s.gDateFormat}
                                    .join(QString())
                                    .contains(u'<');
    // Every "<" of the template opening one of its tags, and none in the values: nothing is left
    // to make a tag of once they are filled.
    QString outsideTags = text;
    for (const QString& tag : qv::comms::kTags) outsideTags.remove(tag);
    if (!valuesHoldTags && !outsideTags.contains(u'<'))
        for (const QString& tag : qv::comms::kTags) qvfuzz::Require(!filled.contains(tag), "a tag left unfilled");

    // The same values stored as a web booking of a non-member: the mail view's fill reads them.
    // One input in eight (the stored booking costs most of an input's time).
    if ((flags & 0x0e) != 0x0e) return 0;
    qv::Transaction outer(*s.gConn);
    qvfuzz::Exec(QStringLiteral("UPDATE P_NonMbrCustomer SET title=?, cust_name=?, cust_lastname=? WHERE id=50"),
                 {b.title, b.custName, b.custLastName});
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType, calendar_date,"
                                " schedule_time, service_item_id, ReservedCovers) VALUES (700, 50, 1, ?, ?, 2, ?)"),
                 {qv::Value(b.date), qv::Value(b.time), b.covers});
    const auto read = qv::comms::ReadBookingMail(700);
    qvfuzz::Require(read.has_value(), "the stored booking was not read");
    if (read) qvfuzz::Require(qv::comms::ReplaceSymbol(text, 700) == qv::comms::FillTags(text, *read), "the view's fill differs");
    outer.Rollback();
    return 0;
}
