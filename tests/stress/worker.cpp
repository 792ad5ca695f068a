// One workstation writing to a shared database through the rules: opens checks with lines,
// adds lines, changes quantities, settles with two tenders and voids, each as one transaction.
// Each operation that committed is printed on its own line ("CHECK id serial", "LINE id check",
// "QTY line", "SETTLE check", "VOID check"), flushed at once, so a test that kills this process
// knows what must be in the database. A failed operation prints "FAIL what".
//
//   qv_stress_worker <database> <workstation 0-9> <operations; 0 runs until killed> <seed>
#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CashRegisterBinding.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/ItemPress.h"
#include "rules/RulesHooks.h"
#include "rules/TableStatus.h"
#include "rules/Totals.h"
#include "rules/Voids.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Nobody at this workstation: messages go to the error stream, a void reason is always the first.
class Unattended : public qv::IUserInteraction {
public:
    // Answers No to each box, whatever buttons it offers, so a question from the rules cannot stop
    // the run. The text goes to stderr, cut to 300 characters, because the test parses stdout as
    // reports.
    int ShowMsg(const QString& message, int, const QString&, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.left(300)));
        return qv::vbNo;
    }
    void EndProgram(int exitCode) override { std::exit(exitCode); }
    bool PickSelection(const QString&, const QString&, long& idSelected) override
    {
        idSelected = 1;
        return true;
    }
};

// main seeds this before the first draw. The same seed and workstation number give the same
// sequence of draws.
uint64_t state = 1;
// One step of a linear congruential generator, wrapping modulo 2^64. The low bits of such a
// generator repeat quickly, so the shift keeps the upper 31. The result lies in 0 to n-1, and n
// must be above zero.
int Next(int n)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
}

// A negative b means there is no second number. Without the flush, stdout to a pipe is buffered in
// blocks, and a kill would lose reports of work already committed.
void Done(const char* what, long a, long b = -1)
{
    if (b >= 0)
        std::printf("%s %ld %ld\n", what, a, b);
    else
        std::printf("%s %ld\n", what, a);
    std::fflush(stdout);
}

// Takes three draws: an item id from 1 to 170, a quantity of 1 or 2, and a raw price from 50000 to
// 149950 in steps of 50.
qv::rules::CheckDtlRecord Item(long checkId)
{
    qv::rules::CheckDtlRecord line;
    line.CheckId = checkId;
    line.ItemId = 1 + Next(170);
    line.ItemName = QStringLiteral("Item %1").arg(line.ItemId);
    line.ItemType = QStringLiteral("F");
    line.Quantity = 1 + Next(2);
    line.Price = qv::Currency::fromRaw(50000 + Next(2000) * 50);
    line.EmployeeId = qv::g().gLoginEmployeeId;
    line.ItemLevel = 1;
    return line;
}

long One(const QString& sql, const qv::Params& p)
{
    return static_cast<long>(bas_common::GetSingleValue(sql, p, QStringLiteral("worker"), QStringLiteral("One")).toInt());
}

} // namespace

// Returns 2 for wrong arguments or a database that does not open, and 0 once the loop ends, even
// if operations failed: those show only as FAIL lines, which the test counts.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: qv_stress_worker <database> <workstation> <operations> <seed>\n");
        return 2;
    }
    const int ws = std::atoi(argv[2]);
    const int operations = std::atoi(argv[3]);
    // Workstations given the same seed still start apart: seed 11 gives 87109 for workstation 0
    // and 87112 for workstation 3.
    state = std::strtoull(argv[4], nullptr, 10) * 7919 + static_cast<uint64_t>(ws);
    Unattended user;
    qv::SetUserInteraction(&user);
    auto& s = qv::g();
    // The path without its last part: "/tmp/a/x.mdb" becomes "/tmp/a/". The test looks for
    // resterr.log in this folder.
    s.gAppPath = QString::fromLocal8Bit(argv[1]).section(u'/', 0, -2) + u'/';
    try {
        s.gConn = qv::OpenDatabase(QString::fromLocal8Bit(argv[1]));
    } catch (const qv::DbError& e) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(e.message()));
        return 2;
    }
    s.gRepGroupId = 99;
    s.gCurrentSiteId = 1;
    s.gLoginEmployeeId = 2 + ws;
    s.gSessionId = 1 + ws;
    // Workstations 0 to 3 get registers 1, 2, 3 and 1, so two of the four processes compete for
    // the figures of one register.
    s.gCashRegisterId = 1 + ws % 3; // the registers the demo signed in today
    qv::rules::hooks().UpdateCashRegHistory.Install([](long h) { return CommonRoutines::UpdateCashRegHistory(h); });
    // Read once, so each payment of this run is booked to the same register session.
    const long session =
        One(QStringLiteral("SELECT MAX(id) FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL"),
            {s.gCashRegisterId});
    const QString kModule = QStringLiteral("worker");

    // Ids of checks this process opened itself, so workers do not pick each other's checks. Both
    // lists change only after an operation has succeeded, which keeps them in step with the
    // database.
    std::vector<long> open, closed;
    struct Line {
        long id, item, check;
    };
    std::vector<Line> lines; // of the open checks
    // Without this, the quantity branch could pick a line of a check that is already settled or
    // voided.
    auto forget = [&lines](long checkId) { std::erase_if(lines, [checkId](const Line& l) { return l.check == checkId; }); };
    for (int op = 0; operations == 0 || op < operations; ++op) {
        // With no open check the only choice is to open one, so the branches below can index into
        // open. Otherwise 25 in 100 draws open a check, 25 add a line, 20 change a quantity, 18
        // settle and 12 void. While lines is empty, the quantity draws settle instead.
        const int kind = open.empty() ? 0 : Next(100);
        if (kind < 25) {
            // A table opened with its first lines.
            long checkId = 0;
            std::vector<std::pair<long, long>> added;
            // Declared outside the lambda, like checkId and added, because the reports need the
            // values after the transaction has ended.
            qv::rules::CheckRecord rec;
            const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("open"), [&] {
                rec.TableId = 1 + Next(200);
                rec.MealPeriodId = 2;
                rec.Guests = static_cast<float>(1 + Next(6));
                if (!qv::rules::CrNewCheck(rec, checkId, false)) return false;
                // The count, 2 to 4 lines, is drawn once in the loop's initialiser and not again
                // on each pass.
                for (int k = 0, n = 2 + Next(3); k < n; ++k) {
                    const auto line = Item(checkId);
                    const long id = qv::rules::AddCheckLine(line, 2);
                    if (id < 1) return false;
                    added.push_back({id, line.ItemId});
                }
                return true;
            });
            if (!ok) {
                Done("FAIL open", op);
                continue;
            }
            // Reported only after the transaction succeeded. Printed earlier, a kill could leave a
            // report of a check that was never committed.
            Done("CHECK", checkId, rec.CheckSerial.toLong());
            for (const auto& l : added) Done("LINE", l.first, checkId);
            open.push_back(checkId);
            for (const auto& l : added) lines.push_back({l.first, l.second, checkId});
        } else if (kind < 50) {
            const long checkId = open[static_cast<size_t>(Next(int(open.size())))];
            const auto line = Item(checkId);
            const long id = qv::rules::AddCheckLine(line, 2);
            if (id < 1) {
                Done("FAIL line", op);
                continue;
            }
            Done("LINE", id, checkId);
            lines.push_back({id, line.ItemId, checkId});
        } else if (kind < 70 && !lines.empty()) {
            const auto line = lines[static_cast<size_t>(Next(int(lines.size())))];
            // The quantity and the check's totals go into one transaction. Apart, a kill between
            // them would leave stored totals that disagree with the lines, which the test
            // compares.
            const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("quantity"), [&] {
                return qv::rules::UpdateCheckQty(line.id, line.item, 1) && qv::rules::WriteCheckTotals(line.check, 2);
            });
            if (!ok) {
                Done("FAIL quantity", op);
                continue;
            }
            Done("QTY", line.id);
        } else if (kind < 88) {
            // Two tenders settle the check: cash, then a card for the rest.
            const size_t at = static_cast<size_t>(Next(int(open.size())));
            const long checkId = open[at];
            const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("settle"), [&] {
                qv::rules::CheckTotals t;
                if (!qv::rules::getTotals(t, checkId)) return false;
                // The integer division makes the cash a whole number of units: a raw total of
                // 250000 gives 12. The card takes total minus cash, so the two add up exactly
                // whatever was rounded off.
                const qv::Currency cash = qv::Currency::fromUnits(t.Total.raw() / 20000);
                const qv::Currency tenders[2] = {cash, t.Total - cash};
                for (int k = 0; k < 2; ++k) {
                    // Each tender draws its own key, and a key below 1 fails the settlement. The
                    // first tender has a null PayMethodId, the second has 1.
                    const long id = modDBRtn::GetPk(QStringLiteral("P_Payment"));
                    QString sql = QStringLiteral("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,&s1)"
                                                 " VALUES (?,?,?,?,?,&s2)");
                    if (id < 1 ||
                        !modDBRtn::SaveRecord(sql, {id, k == 0 ? qv::Value::null() : qv::Value(1), session, checkId, tenders[k]},
                                              kModule, QStringLiteral("settle"))
                             .ok())
                        return false;
                }
                // The condition on status 'O' guards against settling twice: if the check is no
                // longer open no row changes, saved.rows is not 1, and the settlement fails along
                // with its payments.
                QString sql = QStringLiteral("UPDATE P_Check SET CheckStatus='C',CashierID=?,CashRegisterId=?,"
                                             "CloseCheckTime=qv_now(),&s1 WHERE id=? AND CheckStatus='O'");
                const auto saved = modDBRtn::SaveRecord(sql, {qv::g().gLoginEmployeeId, qv::g().gCashRegisterId, checkId},
                                                        kModule, QStringLiteral("settle"));
                const long table = One(QStringLiteral("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?"), {checkId});
                // The register update follows the payment inserts because its figures must include
                // them, and the table is synchronised after the check is marked closed.
                return saved.ok() && saved.rows == 1 && CommonRoutines::UpdateCashRegHistory(session) &&
                       qv::rules::SyncTableStatus(table);
            });
            if (!ok) {
                Done("FAIL settle", op);
                continue;
            }
            Done("SETTLE", checkId);
            // The position is still valid, since nothing between the draw and here changes the
            // list.
            open.erase(open.begin() + static_cast<long>(at));
            closed.push_back(checkId);
            forget(checkId);
        } else {
            // Takes from open when nothing has been settled yet, otherwise from either list with
            // even odds. This way voids also hit paid checks, whose payments and register figures
            // must then still agree.
            std::vector<long>& from = (closed.empty() || Next(2) == 0) ? open : closed;
            const size_t at = static_cast<size_t>(Next(int(from.size())));
            const long checkId = from[at];
            // The void reason comes from PickSelection above, which picks id 1; the test's SetUp
            // makes sure that row exists.
            if (!qv::rules::VoidCheckProc(checkId, false)) {
                Done("FAIL void", op);
                continue;
            }
            Done("VOID", checkId);
            from.erase(from.begin() + static_cast<long>(at));
            forget(checkId);
        }
    }
    // The connection goes first, while messages still have a receiver. The pointer is then cleared
    // because user is a local of main.
    s.gConn.reset();
    qv::SetUserInteraction(nullptr);
    return 0;
}
