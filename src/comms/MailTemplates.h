#pragma once
// The booking mail templates (table `template`) and their tags. One rule fills the tags of a
// booking, ReplaceSymbol, for the mail view and for the sender alike, so what goes out is
// what was shown.
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

namespace qv::comms {

// The template types, and the mail type numbers of the mail view (5 to 9).
inline const QString kConfirm = QStringLiteral("EMAIL_CONFIRM_C");
inline const QString kDeny = QStringLiteral("EMAIL_DENY_C");
inline const QString kCancel = QStringLiteral("EMAIL_CANCEL_C");
inline const QString kReschedule = QStringLiteral("EMAIL_RESCHEDULE_C");
inline const QString kRemind = QStringLiteral("EMAIL_REMIND_C");
// The template of a mail type; empty outside 5 to 9.
QString TemplateTypeOf(int mailType);
// 5 "SET", 6 "DENY", 7 "CANCEL" (any case); 0 for any other status.
int MailTypeOfStatus(const QString& handleStatus);

// The eight tags, in the order they are filled.
inline const QStringList kTags = {QStringLiteral("<MEAL_PERIOD>"),   QStringLiteral("<RESERVATION DATE>"),
                                  QStringLiteral("<RESERVATION TIME>"), QStringLiteral("<TITLE>"),
                                  QStringLiteral("<CUSTOMER>"),       QStringLiteral("<HOME PAGE ADDRESS>"),
                                  QStringLiteral("<BUSINESS NAME>"),  QStringLiteral("<NO OF GUESTS>")};

struct MailText {
    QString subject;
    QString body;
    bool operator==(const MailText&) const = default;
};

// One booking as its mails read it: the guest's values follow ReserveCustomerType (1: the
// non-member's, otherwise the member's).
struct BookingMail {
    long bookingId = 0;
    QString service;     // meal period description
    QDateTime date;      // calendar_date
    QDateTime time;      // schedule_time
    QString title, custName, custLastName;
    QString email;
    Value emailCc;       // as stored: Null, empty or addresses
    Value covers;
    QString handleStatus;
};

// Reads the booking once; nullopt when it is missing or belongs to the non-member 1 (the
// anonymous guest, who has no address).
std::optional<BookingMail> ReadBookingMail(long bookingId);
// The text with every tag filled from the booking (exact case, all occurrences).
QString FillTags(QString text, const BookingMail& booking);
// Reads the booking and fills the tags; the text unchanged when the booking is missing.
QString ReplaceSymbol(const QString& text, long bookingId);
// The address of the restaurant's page on the web reservation service; empty while the
// service or the login id is not set up.
QString HomePageAddress();
// The service is set up, so "<HOME PAGE ADDRESS>" fills with an address.
bool HomePageIsSetUp();

// The view's blind copies: the stored list, then the booking's own addresses.
QString BlindCopyText(const QString& storedBcc, const Value& bookingCc);

// The stored templates by type; a type without a row is absent. nullopt when the read failed.
std::optional<std::map<QString, MailText>> LoadTemplates();
// The default text of a type in the current language; empty for the rescheduling mail.
MailText DefaultTemplate(const QString& templateType);

// The editor's four types, in the order of its tabs and of its save.
inline const std::array<QString, 4> kEditorTypes = {kConfirm, kDeny, kCancel, kRemind};
// Writes the four editor templates in one transaction: all or none; a type whose `write` is
// false keeps what is stored. False after a failure (already reported).
bool SaveEditorTemplates(const std::array<MailText, 4>& texts, const std::array<bool, 4>& write = {true, true, true, true});

} // namespace qv::comms
