// A week of busy trade as the generator writes it (surcharges, formula extras, percentage check
// and item discounts, half portions, split and combined checks, payments across a change of
// shift, voids), and every sales report of each day against the bills: the figures each report
// prints are the sums of the stored checks, lines and payments, added up here from the rows
// themselves, and each report's printed rows add up to its printed totals.
#include "DemoData.h"
#include "SalesFixture.h"
#include "rules/Money.h"
#include "rules/Totals.h"

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>

namespace qv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
} // namespace qv

namespace {

using namespace salestest;
using qv::Currency;

constexpr int kDays = 6; // and today
const QDate kToday(2026, 3, 3);

// The week, written once for the program.
struct Week {
    QTemporaryDir dir;
    QString path;
    QString error;
    bool ok = false;
    Week()
    {
        path = dir.path() + QStringLiteral("/week.mdb");
        qvdbgen::Options o;
        o.seed = 5;
        o.today = kToday;
        o.now = QTime(22, 15); // after the change of shift
        o.days = kDays;
        o.scale = 0.2;
        o.cheapHashes = true;
        ok = qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error);
    }
};

Week& TheWeek()
{
    static Week w;
    return w;
}

// ---- the bills, from the rows ----

struct Figures {
    Currency items, discount, surcharge, extras, due, paid, tips;
    int64_t checks = 0;
    void AddCheck(Currency i, Currency d, Currency s, Currency extraTotal)
    {
        items += i;
        discount += d;
        surcharge += s;
        extras += extraTotal - s; // the extra total holds the surcharges
        due += qv::rules::AmountDue({i, d, s, extraTotal});
        ++checks;
    }
};

struct Bills {
    struct Check {
        QDate day;
        QString serial, venue;
        Currency items, discount, surcharge, extraTotal;
    };
    std::map<int64_t, Check> closed; // by id
    struct Payment {
        int64_t check;
        QDate closeDay;
        QString cashier, method;
        int64_t session;
        bool card;
        Currency amount, tips;
    };
    std::vector<Payment> payments; // not void, of closed checks
    std::map<int64_t, Currency> checkDiscounts, itemDiscounts, voidedItems; // counted, by check
    std::map<int64_t, QString> cashierOf;                                  // by session
    std::map<int64_t, std::array<Currency, 3>> drawers;                    // cash, slips, cards by session
    std::map<int64_t, std::array<int64_t, 2>> slipCounts;                  // slips, cards by session

    static QDate Day(const qv::Value& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

    explicit Bills(qv::IConnection& c)
    {
        // A check's venue is its first table's; a check without a table has none.
        for (qv::Recordset rs = c.Query(QStringLiteral(
                 "SELECT k.id, k.CheckDate, k.CheckSerial, k.ItemSubTotal, k.DiscountTotal, k.SurchargeTotal, k.ExtraTotal,"
                 " (SELECT v.VenueName FROM P_ResTableCheck l JOIN P_Tables t ON t.id = l.table_id JOIN P_Venue v ON"
                 " v.id = t.VenueId WHERE l.CheckId = k.id ORDER BY l.id LIMIT 1) FROM P_Check k WHERE k.CheckStatus = 'C'"));
             !rs.eof(); rs.MoveNext())
            closed[rs[0].toInt()] = {Day(rs[1]), rs[2].toString(), rs[7].isNothing() ? QStringLiteral("(No table)") : rs[7].toString(),
                                     rs[3].toCurrency(), rs[4].toCurrency(), rs[5].toCurrency(), rs[6].toCurrency()};
        // Each line as the check rules count it.
        for (qv::Recordset rs = c.Query(QStringLiteral("SELECT CheckId, ItemType, Quantity, Price, Adjustment, OrderItemStatus"
                                                       " FROM P_CheckDtls"));
             !rs.eof(); rs.MoveNext()) {
            const int64_t check = rs[0].toInt();
            if (!closed.count(check)) continue;
            const QString type = rs[1].toString().toUpper();
            const qv::rules::LineShare share = qv::rules::ShareOf(type);
            const Currency amount = qv::rules::CountedAmount(share, rs[2].toDouble(), rs[3].toCurrency() + rs[4].toCurrency());
            const bool voided = rs[5].toString().toUpper() == QLatin1String("V");
            if (voided && share == qv::rules::LineShare::Items) voidedItems[check] += amount;
            if (voided) continue;
            if (share == qv::rules::LineShare::CheckDiscount) checkDiscounts[check] += amount;
            if (share == qv::rules::LineShare::ItemDiscount) itemDiscounts[check] += amount;
        }
        for (qv::Recordset rs = c.Query(QStringLiteral("SELECT h.id, e.EmployeeName FROM P_CashRegHistory h"
                                                       " LEFT JOIN P_Employee e ON e.EmployeeId = h.CashInCashierID"));
             !rs.eof(); rs.MoveNext())
            cashierOf[rs[0].toInt()] = rs[1].toString();
        for (qv::Recordset rs = c.Query(QStringLiteral(
                 "SELECT p.CheckID, p.CashRegHistId, p.Amount, p.Tips, m.PaymentMethod, COALESCE(m.isCreditCard, 0), p.PayMethodId,"
                 " k.CloseCheckTime, e.EmployeeName FROM P_Payment p JOIN P_Check k ON k.id = p.CheckID"
                 " LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId LEFT JOIN P_Employee e ON e.EmployeeId = k.CashierID"
                 " WHERE p.PaymentStatus <> 'V'"));
             !rs.eof(); rs.MoveNext()) {
            const int64_t session = rs[1].isNothing() ? 0 : rs[1].toInt();
            const bool cash = rs[6].isNothing() || rs[6].toInt() == 0, card = !cash && rs[5].toBool();
            if (session) {
                // What the register counts of its session (every payment that is not void).
                drawers[session][cash ? 0 : card ? 2 : 1] += rs[2].toCurrency();
                if (!cash) ++slipCounts[session][card ? 1 : 0];
            }
            if (!closed.count(rs[0].toInt())) continue;
            payments.push_back({rs[0].toInt(), Day(rs[7]), session ? cashierOf[session] : rs[8].toString(),
                                cash ? QStringLiteral("Cash") : rs[4].toString(), session, card, rs[2].toCurrency(),
                                rs[3].toCurrency()});
        }
    }

    // The day's figures, of every venue ("" for all).
    Figures Of(const QDate& day, const QString& venue = QString()) const
    {
        Figures f;
        for (const auto& [id, k] : closed) {
            if (k.day != day || (!venue.isEmpty() && k.venue != venue)) continue;
            f.AddCheck(k.items, k.discount, k.surcharge, k.extraTotal);
        }
        for (const Payment& p : payments) {
            const Check& k = closed.at(p.check);
            if (k.day != day || (!venue.isEmpty() && k.venue != venue)) continue;
            f.paid += p.amount;
            f.tips += p.tips;
        }
        return f;
    }
    Currency Sum(const std::map<int64_t, Currency>& perCheck, const std::function<bool(const Check&)>& chosen) const
    {
        Currency s;
        for (const auto& [id, amount] : perCheck)
            if (chosen(closed.at(id))) s += amount;
        return s;
    }
    std::set<QString> Venues(const QDate& day) const
    {
        std::set<QString> out;
        for (const auto& [id, k] : closed)
            if (k.day == day) out.insert(k.venue);
        return out;
    }
};

// ---- the printed lines ----

// A printed amount ("1,234.5", "-6.0", ".0").
Currency Amount(const QString& cell)
{
    QString t = cell.trimmed();
    t.remove(u',');
    const auto v = Currency::parse(t.startsWith(u'.') || t.startsWith(QLatin1String("-.")) ? t.replace(u'.', QLatin1String("0.")) : t);
    EXPECT_TRUE(v.has_value()) << cell.toStdString();
    return v.value_or(Currency());
}

QStringList Cells(const QString& line)
{
    QStringList cells = line.split(u'|');
    for (QString& c : cells) c = c.trimmed();
    return cells;
}

// The report's lines without page headers (the page line, the title and the `headings` lines of
// column titles) and footers, trimmed.
QStringList Printed(const QStringList& lines, int headings)
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (l.startsWith(QStringLiteral("Page : "))) {
            i += 1 + headings;
            continue;
        }
        if (l.startsWith(QStringLiteral("Printed: ")) || l == QStringLiteral("--") || l.isEmpty()) continue;
        out << l;
    }
    return out;
}

// The lines starting with `label`, their cells after it.
std::vector<QStringList> Rows(const QStringList& lines, const QString& label)
{
    std::vector<QStringList> out;
    for (const QString& l : lines)
        if (l.startsWith(label)) out.push_back(Cells(l).mid(1));
    return out;
}

// ---- each report against the bills ----

struct Printout {
    const Bills& bills;
    QDate day;
    QStringList lines;
    std::map<QString, Currency>& takings; // each cashier's takings the cashier reports printed
};

// The daily sales of each venue: its figures, its payments, tips and discounts, its checks; each
// line of figures adds up to its total, each table's rows to its total line.
void DailySales(const Printout& r)
{
    std::set<QString> venues;
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        if (!r.lines[i].startsWith(QStringLiteral("Venue "))) continue;
        const QStringList v = Cells(r.lines[i + 2]);
        SCOPED_TRACE(v[0].toStdString());
        venues.insert(v[0]);
        const Figures want = r.bills.Of(r.day, v[0]);
        EXPECT_EQ(Amount(v[1]), want.items);
        EXPECT_EQ(Amount(v[2]), want.discount);
        EXPECT_EQ(Amount(v[3]), want.surcharge);
        EXPECT_EQ(Amount(v[4]), want.extras);
        EXPECT_EQ(Amount(v[5]), want.due);
        EXPECT_EQ(Amount(v[1]) + Amount(v[2]) + Amount(v[3]) + Amount(v[4]), Amount(v[5]));
        // The three tables: their rows' totals add up to the total line, which is the venue's.
        qsizetype at = i + 3;
        for (const auto& [title, want] : {std::pair(QStringLiteral("Pay Type"), want.paid), std::pair(QStringLiteral("Tips Type"), want.tips),
                                          std::pair(QStringLiteral("Discount name"), want.discount)}) {
            while (at < r.lines.size() && !r.lines[at].startsWith(title)) ++at;
            Currency rows;
            for (at += 2; at < r.lines.size() && !r.lines[at].startsWith(QStringLiteral("** Total **")); ++at)
                rows += Amount(Cells(r.lines[at]).last());
            ASSERT_LT(at, r.lines.size()) << title.toStdString();
            EXPECT_EQ(rows, Amount(Cells(r.lines[at]).last())) << title.toStdString();
            EXPECT_EQ(Amount(Cells(r.lines[at]).last()), want) << title.toStdString();
        }
        while (at < r.lines.size() && !r.lines[at].startsWith(QStringLiteral("Check Total"))) ++at;
        const QStringList checks = Cells(r.lines.value(at + 2));

        EXPECT_EQ(Amount(checks.value(0)), want.due);
        EXPECT_EQ(checks.value(1).toLongLong(), want.checks);
    }
    EXPECT_EQ(venues, r.bills.Venues(r.day));
}

// The daily checks: each check's line as the bill, adding up; its payments; the sections' and
// the report's totals.
void DailyCheck(const Printout& r)
{
    std::map<QString, const Bills::Check*> bySerial;
    for (const auto& [id, k] : r.bills.closed)
        if (k.day == r.day) bySerial[k.serial] = &k;
    Figures printed, subtotals;
    Currency paid;
    size_t checks = 0;
    for (const QString& l : r.lines) {
        const QStringList c = Cells(l);
        if (c.size() >= 8 && bySerial.count(c[0])) {
            const Bills::Check& k = *bySerial.at(c[0]);
            SCOPED_TRACE(k.serial.toStdString());
            EXPECT_EQ(Amount(c[2]), k.items);
            EXPECT_EQ(Amount(c[3]), k.discount);
            EXPECT_EQ(Amount(c[4]), k.surcharge);
            EXPECT_EQ(Amount(c[5]), k.extraTotal - k.surcharge);
            EXPECT_EQ(Amount(c[2]) + Amount(c[3]) + Amount(c[4]) + Amount(c[5]), Amount(c[6]));
            printed.AddCheck(Amount(c[2]), Amount(c[3]), Amount(c[4]), Amount(c[5]) + Amount(c[4]));
            paid += Amount(c[7]);
            ++checks;
        } else if (c.size() == 2 && !c[0].startsWith(u'*')) {
            paid += Amount(c[0]); // a further payment of the check above
        } else if (c[0] == QLatin1String("*** SubTotal ***")) {
            subtotals.AddCheck(Amount(c[1]), Amount(c[2]), Amount(c[3]), Amount(c[4]) + Amount(c[3]));
            subtotals.paid += Amount(c[6]);
        }
    }
    EXPECT_EQ(checks, bySerial.size());
    const Figures want = r.bills.Of(r.day);
    const auto total = Rows(r.lines, QStringLiteral("*** Total ***"));
    ASSERT_EQ(total.size(), 1u);
    const QStringList& t = total[0];
    for (const auto& [cell, sum, bill] : {std::tuple(0, printed.items, want.items), std::tuple(1, printed.discount, want.discount),
                                          std::tuple(2, printed.surcharge, want.surcharge),
                                          std::tuple(3, printed.extras, want.extras), std::tuple(4, printed.due, want.due)}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(Amount(t[cell]), bill);
        EXPECT_EQ(Amount(t[cell]), sum);
    }
    EXPECT_EQ(subtotals.due, want.due);
    EXPECT_EQ(Amount(t[5]), want.paid);
    EXPECT_EQ(Amount(t[5]), paid);
    EXPECT_EQ(subtotals.paid, want.paid);
}

// A list of discounts: its lines add up to each day's subtotal and to the total, which is the
// day's discounts of that kind as the bills count them.
void Discounts(const Printout& r, int amountCell, const std::map<int64_t, Currency>& kind)
{
    Currency lines, day;
    for (const QString& l : r.lines) {
        const QStringList c = Cells(l);
        if (c[0] == QLatin1String("*** Date Subtotal ***")) {
            EXPECT_EQ(Amount(c[1]), day);
            day = Currency();
        } else if (c.size() > amountCell + 1 && !c[0].startsWith(u'*')) {
            lines += Amount(c[amountCell]);
            day += Amount(c[amountCell]);
        }
    }
    const auto total = Rows(r.lines, QStringLiteral("*** Total ***"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(Amount(total[0][0]), lines);
    EXPECT_EQ(Amount(total[0][0]), r.bills.Sum(kind, [&](const Bills::Check& k) { return k.day == r.day; }));
}

void CheckDiscounts(const Printout& r) { Discounts(r, 2, r.bills.checkDiscounts); }
void ItemDiscounts(const Printout& r) { Discounts(r, 3, r.bills.itemDiscounts); }

// The items sold, sale by sale: the sales add up to their item's total, the items to the total,
// which is the checks' item total.
void DetailItem(const Printout& r)
{
    Currency sales, items;
    for (const QString& l : r.lines) {
        const QStringList c = Cells(l);
        if (c[0] == QLatin1String("*** Item Total ***")) {
            EXPECT_EQ(Amount(c[2]), sales);
            items += Amount(c[2]);
            sales = Currency();
        } else if (c.size() >= 4 && !c[0].startsWith(u'*')) {
            sales += Amount(c[3]);
        }
    }
    const auto total = Rows(r.lines, QStringLiteral("*** Total ***"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(Amount(total[0][1]), items);
    EXPECT_EQ(Amount(total[0][1]), r.bills.Of(r.day).items);
}

// The items sold by category: the categories' subtotals add up to the total, the checks' item
// total.
void ItemSales(const Printout& r)
{
    Currency subtotals;
    for (const QStringList& s : Rows(r.lines, QStringLiteral("*** Subtotal ***"))) subtotals += Amount(s[1]);
    const auto total = Rows(r.lines, QStringLiteral("*** Total ***"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(Amount(total[0][1]), subtotals);
    EXPECT_EQ(Amount(total[0][1]), r.bills.Of(r.day).items);
}

// The takings of each cashier of the day's closed checks, by the register session that took them:
// the pay methods add up to the cashier's subtotal; the grand total per pay method is the day's.
void Cashiers(const Printout& r)
{
    std::map<QString, std::map<QString, std::pair<Currency, Currency>>> want; // cashier, method: amount, tips
    std::map<QString, std::pair<Currency, Currency>> methods;
    for (const Bills::Payment& p : r.bills.payments) {
        if (p.closeDay != r.day) continue;
        auto& w = want[p.cashier][p.method];
        w.first += p.amount;
        w.second += p.tips;
        methods[p.method].first += p.amount;
        methods[p.method].second += p.tips;
    }
    std::map<QString, std::map<QString, std::pair<Currency, Currency>>> got;
    std::map<QString, std::pair<Currency, Currency>> grand;
    QString cashier;
    bool inGrand = false;
    Currency amount, tips;
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const QStringList c = Cells(r.lines[i]);
        if (c[0] == QLatin1String("Pay method") || c[0].startsWith(QLatin1String("-----")) ||
            c[0] == QLatin1String("Cred Slip") || c[0] == QLatin1String("---------") || c[0].startsWith(u'*'))
            continue;
        if (c[0] == QLatin1String("Grand Total:")) {
            inGrand = true;
        } else if (c[0] == QLatin1String("SubTotal:")) {
            // the cashier's amounts and tips, three lines on
            const QStringList s = Cells(r.lines.value(i + 3));
            EXPECT_EQ(Amount(s.value(1)), amount) << cashier.toStdString();
            EXPECT_EQ(Amount(s.value(2)), tips) << cashier.toStdString();
            amount = tips = Currency();
            i += 3;
        } else if (c.size() == 1) {
            cashier = c[0];
        } else if (inGrand) {
            grand[c[0]] = {Amount(c[1]), Amount(c[2])};
        } else {
            got[cashier][c[0]] = {Amount(c[1]), Amount(c[2])};
            r.takings[cashier] += Amount(c[1]);
            amount += Amount(c[1]);
            tips += Amount(c[2]);
        }
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(grand, methods);
}

struct Case {
    int report;
    const char* name;
    int headings; // lines of column titles under each page's title
    void (*check)(const Printout&);
};

} // namespace

using Reconciliation = SalesTest;

TEST_F(Reconciliation, EveryReportOfABusyWeekAgreesWithTheBills)
{
    ASSERT_TRUE(TheWeek().ok) << TheWeek().error.toStdString();
    qv::g().gConn = qv::OpenDatabase(TheWeek().path);
    qv::IConnection& c = *qv::g().gConn;
    auto count = [&](const char* sql) { return c.Query(QString::fromLatin1(sql))[0].toInt(); };
    // The week holds what can go wrong.
    const struct {
        const char* what;
        const char* sql;
    } holds[] = {
        {"a surcharge", "SELECT COUNT(*) FROM P_Check WHERE CheckStatus='C' AND SurchargeTotal<>0"},
        {"a formula extra", "SELECT COUNT(*) FROM P_Check WHERE CheckStatus='C' AND ExtraTotal<>SurchargeTotal"},
        {"a check discount counted at the tenth", "SELECT COUNT(*) FROM P_CheckDtls WHERE ItemType='Z' AND "
                                                  "ROUND(Price,1)<>ROUND(Price,4)"},
        {"an item discount", "SELECT COUNT(*) FROM P_CheckDtls WHERE ItemType='D'"},
        {"a half portion counted at the tenth", "SELECT COUNT(*) FROM P_CheckDtls WHERE Quantity=0.5 AND ROUND(Price*10)%2<>0"},
        {"a split check", "SELECT COUNT(*) FROM P_Check WHERE SplitFromCheckID IS NOT NULL AND CheckStatus='C'"},
        {"a combined check", "SELECT COUNT(*) FROM P_Check WHERE isCombinedCheck<>0 AND CheckStatus='C' AND "
                             "(SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=P_Check.id)>1"},
        {"a check paid in two cashiers' sessions",
         "SELECT COUNT(*) FROM (SELECT p.CheckID FROM P_Payment p JOIN P_CashRegHistory h ON h.id=p.CashRegHistId"
         " WHERE p.PaymentStatus<>'V' GROUP BY p.CheckID HAVING COUNT(DISTINCT h.CashInCashierID)>1)"},
        {"a voided item", "SELECT COUNT(*) FROM P_CheckDtls d JOIN P_Check k ON k.id=d.CheckId WHERE k.CheckStatus='C' AND "
                          "d.OrderItemStatus='V' AND d.ItemType IN ('B','F','C')"},
        {"a voided check", "SELECT COUNT(*) FROM P_Check WHERE CheckStatus='V'"},
    };
    for (const auto& h : holds) EXPECT_GT(count(h.sql), 0) << h.what;

    const Bills bills(c);
    // The register's figures of every session are its payments'.
    for (qv::Recordset rs = c.Query(QStringLiteral("SELECT id, CalCashPaymentReceived, CalSlipsPaymentReceived, CalSlipsCount,"
                                                   " CalCCPaymentReceived, CalCCCount FROM P_CashRegHistory"));
         !rs.eof(); rs.MoveNext()) {
        const int64_t session = rs[0].toInt();
        SCOPED_TRACE(session);
        const auto drawer = bills.drawers.count(session) ? bills.drawers.at(session) : std::array<Currency, 3>{};
        const auto slips = bills.slipCounts.count(session) ? bills.slipCounts.at(session) : std::array<int64_t, 2>{};
        EXPECT_EQ(rs[1].toCurrency(), drawer[0]);
        EXPECT_EQ(rs[2].toCurrency(), drawer[1]);
        EXPECT_EQ(rs[3].toInt(), slips[0]);
        EXPECT_EQ(rs[4].toCurrency(), drawer[2]);
        EXPECT_EQ(rs[5].toInt(), slips[1]);
    }

    const Case cases[] = {
        {4, "daily sales", 0, DailySales},       {18, "daily check", 2, DailyCheck}, {1, "check discounts", 2, CheckDiscounts},
        {7, "item discounts", 2, ItemDiscounts}, {5, "detail item", 2, DetailItem},  {8, "item sales", 2, ItemSales},
        {0, "cashier", 0, Cashiers},
    };
    std::map<QString, Currency> takings;
    for (int d = kDays; d >= 0; --d) {
        const QDate day = kToday.addDays(-d);
        for (const Case& k : cases) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString() + " " + k.name);
            CriteriaInput in;
            in.fromDate = in.toDate = in.date = day;
            const CriteriaResult criteria = BuildCriteria(k.report, CriteriaKindOf(k.report), in);
            ASSERT_TRUE(criteria.ok);
            const Printout run{bills, day, Printed(Preview(k.report, criteria.filter), k.headings), takings};
            ASSERT_TRUE(ok);
            ASSERT_FALSE(run.lines.isEmpty());
            k.check(run);
        }
    }

    // The month reports over the week's months: the discounts and voids, the item history.
    CriteriaInput months;
    months.fromMonth = kToday.addDays(-kDays).toString(QStringLiteral("yyyyMM"));
    months.toMonth = kToday.toString(QStringLiteral("yyyyMM"));
    const auto all = [](const Bills::Check&) { return true; };
    Currency items;
    for (const auto& [id, k] : bills.closed) items += k.items;
    {
        SCOPED_TRACE("discounts and voids");
        const QStringList lines = Printed(Preview(6, BuildCriteria(6, CriteriaKindOf(6), months).filter), 2);
        Currency checkDisc, itemDisc, voided;
        for (const QString& l : lines) {
            const QStringList c = Cells(l);
            if (c.size() != 7 || c[0].startsWith(u'*')) continue;
            checkDisc += Amount(c[2]);
            itemDisc += Amount(c[4]);
            voided += Amount(c[6]);
        }
        const auto total = Rows(lines, QStringLiteral("*** Total ***"));
        ASSERT_EQ(total.size(), 1u);
        EXPECT_EQ(Amount(total[0][0]), checkDisc);
        EXPECT_EQ(Amount(total[0][2]), itemDisc);
        EXPECT_EQ(Amount(total[0][4]), voided);
        EXPECT_EQ(Amount(total[0][0]), bills.Sum(bills.checkDiscounts, all));
        EXPECT_EQ(Amount(total[0][2]), bills.Sum(bills.itemDiscounts, all));
        EXPECT_EQ(Amount(total[0][4]), bills.Sum(bills.voidedItems, all));
        // Both kinds of discount together are the checks' discounts.
        Currency discounts;
        for (const auto& [id, k] : bills.closed) discounts += k.discount;
        EXPECT_EQ(Amount(total[0][0]) + Amount(total[0][2]), discounts);
    }
    {
        SCOPED_TRACE("item history");
        const QStringList lines = Printed(Preview(2, BuildCriteria(2, CriteriaKindOf(2), months).filter), 2);
        Currency totals;
        for (const QStringList& t : Rows(lines, QStringLiteral("***Total***"))) totals += Amount(t[1]);
        EXPECT_EQ(totals, items);
    }
    // The cashiers' takings the reports printed over the week are what their sessions' drawers
    // counted: a check paid across a change of shift is in both.
    std::map<QString, Currency> drawers;
    for (const auto& [session, drawer] : bills.drawers)
        drawers[bills.cashierOf.at(session)] += drawer[0] + drawer[1] + drawer[2];
    EXPECT_EQ(takings, drawers);
}
