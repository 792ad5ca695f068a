#pragma once
// The demo restaurant and its busy year: a database a person can try the program on and the
// benchmarks measure on. Deterministic for a given seed and business day.
#include "core/Db.h"

#include <QDate>
#include <QTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qvdbgen {

struct Options {
    uint64_t seed = 20260101;
    QDate today;        // the business day the year ends on; invalid: the current date
    // The moment of today the business is in progress at: checks opened before it, seated
    // parties, the queue, signed-in registers. Invalid: the current time.
    QTime now;
    int days = 365;     // business days of history before today
    double scale = 1.0; // share of a busy year's volume (tests use a small one)
    QString adminLogin = QStringLiteral("1");
    QString adminPassword = QStringLiteral("1234");
    QString pictureFolder; // where the floor-plan pictures go (the database's folder); empty: none
    // Tests lower the cost of the employees' password hashes (still crypto_pwhash_str hashes)
    // so a sanitizer build makes them in moments.
    bool cheapHashes = false;
};

struct Outcome {
    QMap<QString, int64_t> rows; // rows written per table
    QStringList waiting;         // parts of the demo restaurant whose tables are not built yet
};

// A documented demo login of each login group (README.md). Every employee of a group has the
// group's password; the first one has the login id shown.
struct DemoLogin {
    const char* group;
    const char* loginId;
    const char* password;
};
extern const DemoLogin kDemoLogins[5];

// The demo restaurant's discounts and surcharges: the busy year applies the percentages on its
// lines, under these names and with the formulas the discount and surcharge pads write.
struct DemoDiscount {
    int id;
    const char* name;
    double percent, fixPrice, adjustment;
    int method; // 0 percent, 1 fixed price, 2 adjustment
    int type;   // 0 check, 1 item, 2 both
    int color;
    bool everyday; // given by cashiers and servers too
};
struct DemoSurcharge {
    int id;
    const char* name;
    double percent, amount;
    int method; // 0 percent, 1 amount
    int color;
};
constexpr int kDemoDiscountCount = 8, kDemoSurchargeCount = 4;
extern const DemoDiscount kDemoDiscounts[kDemoDiscountCount];
extern const DemoSurcharge kDemoSurcharges[kDemoSurchargeCount];
// The demo restaurant's meal periods. Together they cover its business day, from breakfast at
// seven to the late bar's close at two the next morning, so a period is running at any hour of
// it; where two overlap, the program takes the one of the lower id (lunch at eleven, dinner until
// half past ten), and the busy year places each check by that same rule.
struct DemoPeriod {
    int id;
    const char* name;
    int from, to;   // minutes from midnight; an end past 24:00 runs into the next day
    int service;    // 1 the dining rooms, 2 the bar
    int duration;   // minutes a party stays
    int formula;    // the charges per guest (P_Formula), 0 none
    double share;   // of a day's checks
    bool bookings;  // taken for bookings and the waiting list's history
};
constexpr int kDemoPeriodCount = 5;
extern const DemoPeriod kDemoPeriods[kDemoPeriodCount];
// The business day: from the first period's opening to the late bar's close (minutes of the
// business date; past 24:00 on the next calendar day).
constexpr int kDemoDayStart = 7 * 60, kDemoDayEnd = 26 * 60;
// The period the program runs at a minute of the business day (from its start, past 24:00 after
// midnight): the one of the lowest id whose hours hold it, its end included; null if none.
const DemoPeriod* DemoPeriodAt(int minute);

// Sizes of the demo restaurant's code lists (ids 1..n).
constexpr int kDemoVoidReasons = 6, kDemoPayoutTypes = 5, kDemoCustTypes = 4, kDemoReferralSources = 6, kDemoSpecialDates = 5;

// The super-user login group and its one employee, the password stored only as its hash.
void AddSuperUser(qv::IConnection& conn, const QString& loginId, const QString& password);

// Both write into a database built from the schema files, in one transaction each. The year
// needs the demo restaurant in the database first. Throw DbError.
void WriteDemo(qv::IConnection& conn, const Options& opts, Outcome& out);
void WriteBusyYear(qv::IConnection& conn, const Options& opts, Outcome& out);

// A whole main database: the schema of dbRoot, the super user, the demo restaurant and, when
// busyYear, its year. Built in "<path>.tmp" and renamed at the end, so a failure leaves no half
// database; an existing file is kept unless overwrite. False with a message on failure.
bool WriteDatabase(const QString& path, const QString& dbRoot, bool busyYear, bool overwrite, const Options& opts, QString* error,
                   Outcome* out = nullptr);

} // namespace qvdbgen
