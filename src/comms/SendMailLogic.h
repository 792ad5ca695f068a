#pragma once
// The notification (1) and reminder (0) mails of a range of bookings: the list to send, the
// mail of each booking, the run over one connection, and the stamp a booking gets once its own
// mail was accepted. The run touches no database, so a form can hand it to a worker thread and
// stamp on its own thread as the acceptances arrive.
#include "comms/MailSender.h"
#include "comms/MailTemplates.h"

#include <QDate>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace qv::comms {

struct SendFilter {
    long bookingId = 0; // one booking: every other filter is ignored
    QDate from = {};
    QDate to = {}; // invalid: no end (up to 2099-12-31)
    long custId = 0;    // 0: every customer
    bool isMember = true;
    long serviceItemId = 0; // 0: every meal period
    bool confirmedOnly = false;
};

struct SendListRow {
    long bookingId = 0;
    QDateTime stamp; // last send of this kind; invalid when never
    QDateTime date;
    QDateTime time;
    QString title, custName, custLastName, email, emailCc, category, service, handleStatus;
};

// A mail ready to go, or why the booking has none.
struct PreparedMail {
    long bookingId = 0;
    std::optional<MailMessage> mail;
    QString problem;
};

struct SendRunResult {
    bool connected = false;
    int counter = 0;   // bookings handled, the skipped ones too
    int sent = 0;
    bool failed = false;
    bool cancelled = false;
};

class SendMailLogic {
public:
    explicit SendMailLogic(int sendMailType) : type_(sendMailType) {}
    int SendMailType() const { return type_; }
    bool Notification() const { return type_ == 1; }
    // "last_notification_send_date" or "last_reminder_send_date".
    QString StampColumn() const;

    // The selection as SQL text with its values, every value bound.
    std::pair<QString, Params> SelectionSql(const SendFilter& filter) const;
    // nullopt when the read failed (already reported).
    std::optional<std::vector<SendListRow>> Select(const SendFilter& filter) const;
    // The mail view's type for the booking: 9 for reminders, else by its status (0 when none fits).
    int ViewMailType(long bookingId) const;

    // The mails of the bookings, in order, from the stored templates and the stored blind copies.
    std::vector<PreparedMail> Prepare(const std::vector<long>& bookingIds, const QString& storedBcc) const;
    // The mail of one booking by the templates given; nullopt with the problem otherwise.
    std::optional<MailMessage> BuildMail(const BookingMail& booking, const std::map<QString, MailText>& templates,
                                         const QString& storedBcc, QString* problem) const;

    struct RunEvents {
        std::function<void(int counter)> mailStarted;
        std::function<void(long bookingId)> accepted;
        std::function<void(long bookingId, const QString& problem)> skipped;
    };
    // Connects once, sends each mail, stops after the current mail once `cancel` is set.
    static SendRunResult Run(MailSender& sender, const std::vector<PreparedMail>& mails, const std::atomic<bool>& cancel,
                             const RunEvents& events);
    // Stamps the booking with the database clock; false when the write failed (reported).
    bool Stamp(long bookingId) const;

    // The active meal periods by name, for the meal-period choice (0 stands for all).
    static std::vector<std::pair<long, QString>> ServiceList();
    // The chosen customer's name as the screens write names.
    static QString CustomerName(long custId, bool isMember);

    // " 3 Messages sent in 1.5 seconds."
    static QString SummaryText(int counter, double seconds);

private:
    int type_;
};

} // namespace qv::comms
