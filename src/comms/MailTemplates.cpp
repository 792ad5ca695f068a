/*
 * Turns a booking and a template into the text of a mail. A status gives a mail type, the type
 * gives a template key, and ReadBookingMail supplies the values that FillTags puts in place of the
 * tags. FillTags pairs its values with kTags by position and DefaultTemplate picks tags from it by
 * index, so the order of that list cannot change alone. Templates are loaded as one map and saved
 * in one transaction.
 */
#include "comms/MailTemplates.h"

#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/CustomerDisplay.h"

namespace qv::comms {

namespace {

const QString kModule = QStringLiteral("MailTemplates");

QString Nvl(const Value& v) { return bas_common::NVL(v, QString()).toString(); }

} // namespace

QString TemplateTypeOf(int mailType)
{
    switch (mailType) {
    case 5: return kConfirm;
    case 6: return kDeny;
    case 7: return kCancel;
    case 8: return kReschedule;
    case 9: return kRemind;
    default: return QString();
    }
}

int MailTypeOfStatus(const QString& handleStatus)
{
    // The status is trimmed and upper-cased first, so " set " gives 5. The 0 for other statuses
    // leads TemplateTypeOf to an empty key, which BuildMail treats as no template.
    const QString s = handleStatus.trimmed().toUpper();
    if (s == QStringLiteral("SET")) return 5;
    if (s == QStringLiteral("DENY")) return 6;
    if (s == QStringLiteral("CANCEL")) return 7;
    return 0;
}

std::optional<BookingMail> ReadBookingMail(long bookingId)
{
    // The customer tables are left joined, so a booking with no row in one of them still comes
    // back. COALESCE keeps member bookings: their n.id is Null, and Null <> 1 is not true in SQL,
    // so the row would drop out. The meal period is an inner join, so a booking without a match
    // there reads as missing.
    const QString sql = QStringLiteral(
        "SELECT q.MealPeriodDesc AS service, r.calendar_date, r.schedule_time,"
        " CASE WHEN r.reserveCustomerType = 1 THEN n.title ELSE m.title END AS title,"
        " CASE WHEN r.reserveCustomerType = 1 THEN n.cust_name ELSE m.cust_name END AS cust_name,"
        " CASE WHEN r.reserveCustomerType = 1 THEN n.cust_lastname ELSE m.cust_lastname END AS cust_lastname,"
        " CASE WHEN r.reserveCustomerType = 1 THEN n.email ELSE m.email END AS email,"
        " r.email_cc, r.ReservedCovers, r.handle_status"
        " FROM P_Reservation r"
        " LEFT JOIN P_Customer m ON m.cust_id = r.cust_id"
        " LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id"
        " JOIN qryMealPeriod q ON q.service_item_id = r.service_item_id"
        " WHERE COALESCE(n.id, 0) <> 1 AND r.booking_id = ?");
    Recordset rs = bas_common::OpenRecordset(sql, {Value(bookingId)}, kModule, QStringLiteral("ReplaceSymbol"));
    if (rs.eof()) return std::nullopt;
    BookingMail b;
    b.bookingId = bookingId;
    b.service = rs[QStringLiteral("service")].toString();
    b.date = rs[QStringLiteral("calendar_date")].toDateTime();
    b.time = rs[QStringLiteral("schedule_time")].toDateTime();
    b.title = Nvl(rs[QStringLiteral("title")]);
    b.custName = Nvl(rs[QStringLiteral("cust_name")]);
    b.custLastName = Nvl(rs[QStringLiteral("cust_lastname")]);
    b.email = rs[QStringLiteral("email")].toString().trimmed();
    b.emailCc = rs[QStringLiteral("email_cc")];
    b.covers = rs[QStringLiteral("ReservedCovers")];
    b.handleStatus = rs[QStringLiteral("handle_status")].toString();
    return b;
}

QString HomePageAddress()
{
    // The restaurant's page lies on the service the account is set up with. Without one there is
    // no page to send a guest to, and no other site stands in for it.
    QUrl page = inet::ServiceBase(inet::StoredServiceUrl());
    const QString loginId = g().gInetLoginId.trimmed();
    if (page.isEmpty() || loginId.isEmpty()) return QString();
    page.setPath(u'/' + loginId);
    return page.toString(QUrl::FullyEncoded);
}

bool HomePageIsSetUp() { return !HomePageAddress().isEmpty(); }

QString FillTags(QString text, const BookingMail& b)
{
    // One value per tag, in kTags order; the loop below runs to kTags.size(), so a new tag needs
    // its value here at the same position.
    const QString values[] = {
        b.service,
        b.date.isValid() ? vb::Format(b.date, g().gDateFormat) : QString(),
        b.time.isValid() ? vb::Format(b.time, QStringLiteral("hh:mm am/pm")) : QString(),
        b.title,
        rules::FormatCustName(QString(), b.custName, b.custLastName),
        QString(), // the home page, read from the settings only for a text that holds its tag
        g().gCompanyName,
        Nvl(b.covers),
    };
    // In order, each over the text the earlier ones made.
    for (int i = 0; i < kTags.size(); ++i) {
        // A service text holding "<TITLE>" has it filled at i = 3, but a title holding
        // "<MEAL_PERIOD>" keeps it, as i = 0 has passed. When the home page tag is absent, the
        // else branch finds nothing to replace, so the empty placeholder is not written.
        if (i == 5 && text.contains(kTags[i], Qt::CaseSensitive))
            text.replace(kTags[i], HomePageAddress(), Qt::CaseSensitive);
        else
            text.replace(kTags[i], values[i], Qt::CaseSensitive);
    }
    return text;
}

QString ReplaceSymbol(const QString& text, long bookingId)
{
    const auto booking = ReadBookingMail(bookingId);
    return booking ? FillTags(text, *booking) : text;
}

QString BlindCopyText(const QString& storedBcc, const Value& bookingCc)
{
    if (storedBcc.isEmpty()) return Nvl(bookingCc);
    if (bookingCc.isNothing()) return storedBcc;
    // Stored "a" with booking "b" gives "a,b". An empty booking text leaves "a,", and
    // SplitAddresses later drops the empty piece.
    return storedBcc + u',' + bookingCc.toString();
}

std::optional<std::map<QString, MailText>> LoadTemplates()
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT template_type, subject, content FROM template"), {}, kModule,
                                             QStringLiteral("LoadTemplates"));
    if (!rs.IsOpen()) return std::nullopt;
    std::map<QString, MailText> out;
    // Keys are upper-cased because the map compares exact case and the type constants are upper
    // case; of two rows with the same type the later one wins.
    for (; !rs.eof(); rs.MoveNext())
        out[rs[0].toString().toUpper()] = MailText{rs[1].toString(), rs[2].toString()};
    return out;
}

MailText DefaultTemplate(const QString& templateType)
{
    struct Texts {
        QString type;
        long subject, opening;
    };
    // kReschedule has no row, so it falls through to the empty text. The table holds text numbers,
    // and the texts themselves are looked up on each call.
    static const Texts table[] = {{kConfirm, 2121, 2122}, {kDeny, 2123, 2124}, {kCancel, 2125, 2126}, {kRemind, 2129, 2130}};
    for (const Texts& t : table) {
        if (t.type.compare(templateType, Qt::CaseInsensitive) != 0) continue;
        QString details = bas_common::ExpandTextMarks(2132);
        // The language texts carry their own marks; swapping them for tags lets FillTags fill a
        // default just like a stored template.
        details.replace(QStringLiteral("%s_service"), kTags[0])
            .replace(QStringLiteral("%s_bookcnt"), kTags[7])
            .replace(QStringLiteral("%s_apptdate"), kTags[1])
            .replace(QStringLiteral("%s_appttime"), kTags[2]);
        QString subject = bas_common::ExpandTextMarks(t.subject);
        subject.replace(QStringLiteral("%s1"), kTags[1]).replace(QStringLiteral("%s2"), kTags[2]);
        QString opening = bas_common::ExpandTextMarks(t.opening);
        opening.replace(QStringLiteral("%s_salutation"), kTags[3]).replace(QStringLiteral("%s_customer"), kTags[4]);
        return MailText{subject, opening + details + QStringLiteral("\r\n\r\n") + kTags[6]};
    }
    return {};
}

bool SaveEditorTemplates(const std::array<MailText, 4>& texts, const std::array<bool, 4>& write)
{
    return bas_common::RunInTransaction(kModule, QStringLiteral("SaveEditorTemplates"), [&] {
        // The arrays texts, write and kEditorTypes share one index. A failed update ends the loop:
        // if the third fails, the fourth is not tried and the first two are not kept.
        for (size_t i = 0; i < kEditorTypes.size(); ++i) {
            if (!write[i]) continue;
            const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE template SET subject = ?, content = ?, &s1 WHERE template_type = ?"),
                                                {texts[i].subject, texts[i].body, kEditorTypes[i]}, kModule,
                                                QStringLiteral("SaveTemplate"));
            if (!r.ok()) return false;
        }
        return true;
    });
}

} // namespace qv::comms
