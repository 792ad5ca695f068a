// Random sequences of the operations that write a check's lines and money, on a small floor,
// with the money rules asserted after every step: the stored totals are what the live lines
// make, the parts of a split add up to what they came from, a closed check was paid exactly
// its amount due, each register session's figures are the sums of its payments, and no
// payment row is negative. QV_MONEY_SEEDS sets the number of seeds (QV_MONEY_FIRST_SEED the
// first); a failure names its seed, the seed its floor started with, and the steps of its seed.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/CombineCheckLogic.h"
#include "checkops/MoveCheckLogic.h"
#include "checkops/SplitCheckLogic.h"
#include "core/bas_common.h"
#include "kitchen/ManageOrderLogic.h"
#include "payment/PaymentWrites.h"
#include "payment/RevertPaymentLogic.h"
#include "rules/CheckLines.h"
#include "rules/Formulas.h"
#include "rules/ItemPress.h"
#include "rules/Money.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <functional>
#include <random>

using namespace checkopstest;
using qv::Currency;
using qv::checkops::SplitCheckLogic;

namespace {

// Drives the check, payment and order-tracking logic with random operations and compares the
// stored figures with freshly computed ones after each. The test sets up a floor with SetUp and
// Prepare, and RunSeed then alternates Step, which picks a check and an operation, with
// ExpectTheRules, which reads the database back. Operations that should keep an amount also
// compare it before and after within Step. The random generator is seeded anew for each seed, but
// the database carries over between the seeds of one floor. The log of steps both explains a
// failure and tells whether an operation got past its guards.
constexpr long kSession = 1;
constexpr long kCard = 2;
constexpr long kVoidReason = 5;

// Unset, not a number, zero and negative all give the fallback, so QV_MONEY_SEEDS=0 runs the
// default number of seeds, not none.
int EnvInt(const char* name, int fallback)
{
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

class MoneyProperty : public CheckOpsTest {
protected:
    // A seed replays only while the draws come in the same order: adding, dropping or reordering a
    // Pick changes the steps of existing seeds.
    std::mt19937 rng;
    QStringList steps;
    int floorSeed = 0;
    // The operations of Step, and how often each was taken: a run of a few hundred seeds that
    // never reaches one tests nothing of it.
    static constexpr int kOperations = 19;
    // Counts over the whole run: setting up a new floor does not clear it, as TearDown and SetUp
    // belong to the base class.
    std::array<int, kOperations> reached{};

    // Gives 0 to n-1. For n of 1 or less it returns 0 without drawing, so the generator does not
    // advance. The standard leaves the distribution's algorithm open, so another standard library
    // may turn the same seed into other steps.
    int Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // The vector must not be empty: Pick(0) gives 0, which would index past its end. Callers test
    // for that first.
    template <typename T> T PickOf(const std::vector<T>& v) { return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))]; }

    // Has to run after each SetUp, since the rows it adds go with the floor. It relies on the
    // fixture's checks, lines and meal periods being there already.
    void Prepare()
    {
        // The register session that the settlements of Step book their payments on, and whose
        // figures ExpectTheRules adds up.
        Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus) "
             "VALUES (?,1,?,'2026-03-04 08:00:00','I')",
             {kSession, qvtest::kServer});
        Exec("INSERT OR REPLACE INTO P_PaymentMethod (id,PaymentMethod,isCreditCard) VALUES (?,'Card',-1)", {kCard});
        // Formulas on the lines that are priced from others.
        Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES "
             "((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,'<TOTAL> * 3/100','S')",
             {surcharge});
        // Dinner adds two formula extras: a service charge on the items and a charge per guest.
        qv::g().gShowExtra = true;
        // With an order subtotal of 40.00 and 4 guests this makes a service charge of 4.00 and a
        // cover charge of 3.00. The slot numbers matter: PerGuest pairs ExtraId 1 with Formula1
        // and ExtraId 2 with Formula2.
        Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1,Item2,Formula2) VALUES "
             "(1,'Dinner','Service','<ORDER_SUBTOTAL> * 10/100','Cover','<NO_OF_GUEST> * 0.75')");
        Exec("UPDATE P_MealPeriodItem SET formula_id=1 WHERE Service_Item_Id=?", {kDinner});
        Exec("INSERT OR REPLACE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (?,'Wrong order','A')", {kVoidReason});
    }

    // Reads the first column only, so a query passed in must select the id first.
    std::vector<long> Ids(const char* sql, const qv::Params& p = {})
    {
        std::vector<long> ids;
        qv::Recordset rs = qv::g().gConn->Query(QString::fromLatin1(sql), p);
        for (; !rs.eof(); rs.MoveNext()) ids.push_back(static_cast<long>(rs[0].toInt()));
        return ids;
    }
    // The order is fixed because PickOf chooses by position: rows in another order would make the
    // same seed take another check. Check 33 is kept out here and in the payment void, so no step
    // picks it.
    std::vector<long> OpenChecks() { return Ids("SELECT id FROM P_Check WHERE CheckStatus='O' AND id<>33 ORDER BY id"); }
    // Top-level live items of the check, which a move or an even split takes with their lines.
    std::vector<long> TopItems(long check)
    {
        // Lines under a parent are left out because they go along with their item, and voided
        // lines and quantities of zero or less because there is nothing to move or split.
        return Ids("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F','C','P') AND ParentId IS NULL AND "
                   "SubParentId IS NULL AND OrderItemStatus<>'V' AND Quantity>0 ORDER BY id",
                   {check});
    }
    // The item money a split moves between checks: items after item discounts, and adjustments.
    Currency ItemMoney(long check)
    {
        // Check discounts, surcharges and extras are left out on purpose: they are worked out per
        // check, so their sum may change when items are spread over two checks, while the item
        // money may not.
        qv::rules::CheckTotals t;
        qv::rules::getTotals(t, check);
        return t.SubTotal + t.ItemDiscountTotal +
               One("SELECT COALESCE(SUM(Price),0) FROM P_CheckDtls WHERE CheckId=? AND ItemType='A' AND OrderItemStatus<>'V'",
                   {check})
                   .toCurrency();
    }
    // Adds the line and then its formula, and returns the line's id. No price is set and no totals
    // are written, so the caller must do both afterwards in the same transaction. A parent of 0
    // makes it a line of the whole check.
    long NewFormulaLine(long check, const char* type, const char* formula, long parent)
    {
        qv::rules::CheckDtlRecord line;
        line.CheckId = check;
        line.ItemType = QString::fromLatin1(type);
        line.Quantity = qv::Value(1);
        line.ParentId = parent;
        line.ItemLevel = parent ? 1 : 0;
        const long id = qv::rules::NewCheckDtl(line);
        // Without a line there is nothing to hang a formula on; the id goes back as it is, and
        // callers take anything not above 0 as failure.
        if (id > 0)
            Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES "
                 "((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,?,?)",
                 {id, QString::fromLatin1(formula), QString::fromLatin1(type)});
        return id;
    }
    long MealPeriodOf(long check) { return static_cast<long>(One("SELECT service_item_id FROM P_Check WHERE id=?", {check}).toInt()); }
    long TableOf(long check)
    {
        // A check can sit at several tables, for instance after a combine; the highest id stands
        // for it then, and 0 means no table.
        return static_cast<long>(
            One("SELECT COALESCE(MAX(table_id),0) FROM P_ResTableCheck WHERE CheckId=? AND table_id IS NOT NULL", {check}).toInt());
    }
    // The order-tracking row of the line, as the screen lists it for the check's table; a blank
    // row when the line is not listed.
    qv::kitchen::TrackRow TrackedRow(qv::kitchen::ManageOrderLogic& l, long check, long line)
    {
        // The table has to be set before the refresh, as the list is made for that table.
        l.SetTableId(TableOf(check));
        for (const auto& r : l.RefreshList(now))
            if (r.LineId() == line) return r;
        return {};
    }
    // The work reports success by its result. Callers chain their writes with &&, so the first one
    // that fails ends the work and makes it return false.
    bool InTransaction(const std::function<bool()>& work)
    {
        return bas_common::RunInTransaction(QStringLiteral("test"), QStringLiteral("property"), work);
    }

    // One random operation; false when it was refused or failed (which must leave the rules true).
    void Step()
    {
        // The operations below, the payment void included, are reached only while at least one
        // check is open.
        const std::vector<long> open = OpenChecks();
        if (open.empty()) return;
        const long check = PickOf(open);
        const std::vector<long> items = TopItems(check);
        // The odd prices make percentages fall between cents, which is where rounding goes wrong:
        // 15% of 1.15 is 0.1725, and half a unit at 1.15 is 0.575. The price 0 covers a free item.
        static const char* const prices[] = {"0", "1.15", "3.33", "10", "0.35", "4.45"};
        static const double quantities[] = {1, 2, 3, 0.5};
        const int op = Pick(kOperations);
        const auto before = steps.size();
        // Runs on every way out of Step. An operation logs its step only once its guards are
        // passed, so an early return leaves the log at its old length and is not counted. A new
        // operation must therefore log before it starts its work.
        const auto reach = qScopeGuard([&] {
            if (steps.size() > before) ++reached[static_cast<size_t>(op)];
        });
        switch (op) {
        case 0: { // a press on an item button
            qv::rules::CheckDtlRecord line;
            line.CheckId = check;
            line.ItemName = QStringLiteral("pressed");
            line.ItemType = Pick(2) ? QStringLiteral("F") : QStringLiteral("B");
            line.Quantity = qv::Value(quantities[Pick(4)]);
            line.Price = *Currency::parse(QString::fromLatin1(prices[Pick(6)]));
            line.ItemLevel = 0;
            steps << QStringLiteral("press on %1").arg(check);
            // No totals are written here, unlike in the cases below, so AddCheckLine has to leave
            // them up to date itself or the rules fail after this step.
            EXPECT_GT(qv::rules::AddCheckLine(line, MealPeriodOf(check)), 0);
            break;
        }
        case 1: { // a quantity change
            if (items.empty()) return;
            const long item = PickOf(items);
            const double qty = One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {item}).toDouble();
            // One is taken off only from a quantity above 1, so the line never drops to zero: 2
            // may become 1 or 3, while 0.5 can only become 1.5.
            const double add = qty > 1 && Pick(2) ? -1 : 1;
            steps << QStringLiteral("quantity %1 of line %2").arg(add).arg(item);
            EXPECT_TRUE(InTransaction(
                [&] { return qv::rules::UpdateCheckQty(item, 0, add) && qv::rules::WriteCheckTotals(check); }));
            break;
        }
        case 2: { // an item discount
            if (items.empty()) return;
            const long item = PickOf(items);
            // An item gets at most one discount here; a voided one counts as well, since the
            // status is not looked at.
            if (!Ids("SELECT id FROM P_CheckDtls WHERE ParentId=? AND ItemType='D'", {item}).empty()) return;
            steps << QStringLiteral("item discount on %1").arg(item);
            // The order matters: the discount needs its line and formula before it can be priced,
            // and the totals need the price.
            EXPECT_TRUE(InTransaction([&] {
                return NewFormulaLine(check, "D", "<TOTAL> * 15/100", item) > 0 && qv::rules::RefreshItemDiscount(item) &&
                       qv::rules::WriteCheckTotals(check);
            }));
            break;
        }
        case 3: { // a check discount or a surcharge
            // Nothing stops a check from getting several of these, even with the same formula,
            // which is why the split-and-combine case has to look for repeats. On a total of 10.00
            // the surcharge comes to 1.05.
            const bool discount = Pick(2);
            steps << (discount ? QStringLiteral("check discount on %1") : QStringLiteral("surcharge on %1")).arg(check);
            EXPECT_TRUE(InTransaction([&] {
                return NewFormulaLine(check, discount ? "Z" : "S", discount ? "<TOTAL> * 5/100" : "<TOTAL> * 10/100 + 0.05", 0) >
                           0 &&
                       qv::rules::WriteCheckTotals(check);
            }));
            break;
        }
        case 4: { // a split move, whole or in part, to a new or an existing check
            // With two items or more, moving one still leaves the check something of its own.
            if (items.size() < 2) return;
            const long item = PickOf(items);
            SplitCheckLogic l;
            l.CheckId = check;
            if (!l.Load()) return;
            long target = 0;
            const std::vector<long> others = OpenChecks();
            // Needs another open check besides this one. The draw can still hit the check itself,
            // and then the step is dropped.
            if (others.size() > 1 && Pick(2)) {
                target = PickOf(others);
                if (target == check) return;
            } else {
                if (!l.NextCheck(false)) return;
                target = l.ToCheckId();
            }
            const double qty = One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {item}).toDouble();
            // A whole quantity of 3 may be moved as 1, leaving 2; a quantity of 1 or less goes as
            // a whole.
            const double moved = qty > 1 && Pick(2) ? std::floor(qty / 2) : qty;
            const SplitCheckLogic::Row row{item, One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {item}).toString(), qty};
            const Currency before = ItemMoney(check) + ItemMoney(target);
            steps << QStringLiteral("move %1 of line %2 from %3 to %4").arg(moved).arg(item).arg(check).arg(target);
            // A move may be refused, and then there is no money to compare. The rules checked
            // after the step still hold it to leaving the totals right.
            if (l.WriteMove(check, target, row, moved) == 0) {
                EXPECT_EQ(ItemMoney(check) + ItemMoney(target), before);
            }
            break;
        }
        case 5: { // an even split of one line or of all
            if (items.empty()) return;
            SplitCheckLogic l;
            l.CheckId = check;
            if (!l.Load()) return;
            std::vector<long> lines = SplitCheckLogic::EvenSplitCandidates(qv::checkops::SplitLines(check));
            if (lines.empty()) return;
            if (Pick(2)) lines = {PickOf(lines)};
            // Two to four parts. An amount of 10.00 in three parts of 3.33 makes only 9.99, so the
            // cent left over has to end up somewhere in the check for its total to hold.
            const int n = 2 + Pick(3);
            const Currency before = Total(check);
            steps << QStringLiteral("even split of %1 lines of %2 in %3").arg(lines.size()).arg(check).arg(n);
            EXPECT_EQ(l.WriteEvenSplit(lines, n), 0);
            EXPECT_EQ(Total(check), before);
            break;
        }
        case 6: { // two checks combined
            const std::vector<long> others = OpenChecks();
            if (others.size() < 2) return;
            const long a = others[0], b = others[1];
            const Currency before = ItemMoney(a) + ItemMoney(b);
            long created = 0;
            steps << QStringLiteral("combine %1 and %2").arg(a).arg(b);
            // A refusal is allowed, as the two checks are simply the open ones with the lowest
            // ids. After a success both are gone, so their money must be found on the new check
            // alone.
            if (qv::checkops::CombineCheckLogic().Combine({a, b}, MealPeriodOf(a), created) ==
                qv::checkops::CombineCheckLogic::Result::Combined) {
                EXPECT_EQ(ItemMoney(created), before);
            }
            break;
        }
        case 7: { // a line voided
            if (items.empty()) return;
            const long item = PickOf(items);
            steps << QStringLiteral("void line %1").arg(item);
            // The result is left aside because a refused void is fine here; what counts is that
            // the totals still match the lines afterwards.
            InTransaction([&] { return qv::rules::setOrderStatus(2, item, 0) && qv::rules::WriteCheckTotals(check); });
            break;
        }
        case 8: { // a guest more or less
            SplitCheckLogic l;
            l.CheckId = check;
            if (!l.Load()) return;
            steps << QStringLiteral("guests of %1").arg(check);
            // On a check with dinner extras the cover charge depends on this number, so the check
            // of extras after the step shows whether it was priced again.
            l.ChangeGuests(false, l.Guests(check), Pick(2) ? 1 : -1);
            break;
        }
        case 9:
        case 10: { // settled with cash and a card
            Currency due;
            // An amount below zero is not settled, because the rules allow no negative payment
            // row.
            if (!qv::rules::ReadAmountDue(check, due) || due < Currency() || items.empty()) return;
            // The cash is all, half or a third of the amount, rounded. The card takes what is left
            // by subtraction, so the two add up exactly however the cash was rounded: with 3.33 of
            // 10.00 in cash, 6.67 goes on the card.
            const Currency cash = qv::rules::RoundAmount(Currency::fromRaw(due.raw() / (1 + Pick(3))));
            steps << QStringLiteral("settle %1: %2 cash, %3 card").arg(check).arg(cash.toString(), (due - cash).toString());
            EXPECT_TRUE(InTransaction([&] {
                qv::payment::PaymentRow c;
                c.amount = cash;
                // May hand over 5 more than the cash due. The rules add up Amount and not what was
                // tendered, so the extra must not reach the session's figures.
                c.tendered = cash + Currency::fromUnits(Pick(2) * 5);
                qv::payment::PaymentRow k;
                k.methodId = kCard;
                k.amount = k.tendered = due - cash;
                // Payments first, then the close, then the session's figures, which are sums over
                // the payments just written. When cash covers it all, no card row of zero is
                // written.
                return qv::payment::InsertPayment(check, kSession, c, QStringLiteral("test")) &&
                       (k.amount == Currency() || qv::payment::InsertPayment(check, kSession, k, QStringLiteral("test"))) &&
                       qv::payment::CloseCheck(check, Currency(), QStringLiteral("O"), false, QStringLiteral("test")) ==
                           qv::payment::SettleResult::Ok &&
                       qv::payment::RecalcSessions({kSession});
            }));
            break;
        }
        case 11: { // the check taken into a meal period whose formula adds extras
            if (MealPeriodOf(check) == kDinner) return;
            steps << QStringLiteral("extras of dinner on %1").arg(check);
            EXPECT_TRUE(InTransaction([&] {
                Exec("UPDATE P_Check SET service_item_id=? WHERE id=?", {kDinner, check});
                // The extras have to be on the check before its totals are written, and they are
                // priced for the period stored just above.
                return qv::rules::SetExtraPrice(kDinner, check) && qv::rules::WriteCheckTotals(check);
            }));
            break;
        }
        case 12: { // order tracking cancels an item
            if (items.empty()) return;
            const long item = PickOf(items);
            qv::kitchen::ManageOrderLogic l;
            const qv::kitchen::TrackRow row = TrackedRow(l, check, item);
            // "N" in this cell means the line is not cancelled. The test matters because
            // CancelOrderItem works both ways: on a cancelled line it would restore it.
            if (row.Blank() || row.cells[qv::kitchen::TrackCol::VoidReason] != QLatin1String("N")) return;
            steps << QStringLiteral("order tracking cancels line %1").arg(item);
            // Queued before the call, which asks for a void reason and takes this as the answer.
            user.pickAnswers = {kVoidReason};
            const auto r = l.CancelOrderItem(row);
            EXPECT_TRUE(r == qv::kitchen::ManageOrderLogic::Result::Done || r == qv::kitchen::ManageOrderLogic::Result::Refused);
            break;
        }
        case 13: { // order tracking restores a cancelled item
            const std::vector<long> cancelled =
                Ids("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F','C','P') AND OrderItemStatus='V' AND "
                    "CancelPrinted=0 AND VoidReasonId IS NOT NULL ORDER BY id",
                    {check});
            if (cancelled.empty()) return;
            const long item = PickOf(cancelled);
            qv::kitchen::ManageOrderLogic l;
            const qv::kitchen::TrackRow row = TrackedRow(l, check, item);
            // The reverse of the test for cancelling: a line that still reads "N" would be
            // cancelled, and no reason has been queued for that.
            if (row.Blank() || row.cells[qv::kitchen::TrackCol::VoidReason] == QLatin1String("N")) return;
            steps << QStringLiteral("order tracking restores line %1").arg(item);
            EXPECT_EQ(l.CancelOrderItem(row), qv::kitchen::ManageOrderLogic::Result::Done);
            break;
        }
        case 14: { // order tracking cancels the whole order
            // The draw lets one in three through.
            if (items.empty() || Pick(3)) return; // rarer: it leaves the check bare
            qv::kitchen::ManageOrderLogic l;
            const qv::kitchen::TrackRow row = TrackedRow(l, check, PickOf(items));
            if (row.Blank()) return;
            steps << QStringLiteral("order tracking cancels the order of %1").arg(check);
            user.pickAnswers = {kVoidReason};
            const auto r = l.CancelWholeOrder(row);
            EXPECT_TRUE(r == qv::kitchen::ManageOrderLogic::Result::Done || r == qv::kitchen::ManageOrderLogic::Result::Refused);
            break;
        }
        case 15: { // order tracking changes a quantity
            if (items.empty()) return;
            const long item = PickOf(items);
            qv::kitchen::ManageOrderLogic l;
            const qv::kitchen::TrackRow row = TrackedRow(l, check, item);
            if (row.Blank() || row.cells[qv::kitchen::TrackCol::Quantity].isEmpty()) return;
            const double qty = quantities[Pick(4)];
            steps << QStringLiteral("order tracking sets line %1 to %2").arg(item).arg(qty);
            user.numPadAnswers = {QString::number(qty)};
            // An item of type C brings up a yes or no question, so an answer has to be waiting;
            // both are tried.
            if (row.cells[qv::kitchen::TrackCol::ItemType] == QLatin1String("C")) user.Answer(Pick(2) ? qv::vbYes : qv::vbNo);
            EXPECT_EQ(l.ChangeQuantity(row), qv::kitchen::ManageOrderLogic::Result::Done);
            break;
        }
        case 16: { // the payments of a closed check voided, which opens it again
            const std::vector<long> closed = Ids("SELECT id FROM P_Check WHERE CheckStatus='C' AND id<>33 ORDER BY id");
            if (closed.empty()) return;
            const long paid = PickOf(closed);
            steps << QStringLiteral("payment void of %1").arg(paid);
            // The session's figures are not recalculated here, so VoidPayment has to take the
            // voided payments out of them itself.
            EXPECT_EQ(qv::payment::VoidPayment(paid), qv::payment::SettleResult::Ok);
            EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=?", {paid}).toString(), "O");
            break;
        }
        case 17: { // the check moved to another table
            static const long tables[] = {1, 2, 3, 4, 6};
            const long table = tables[Pick(5)];
            // TableOf knows only the highest table, so a check at tables 1 and 3 is skipped for 3
            // but may be moved to 1.
            if (table == TableOf(check)) return;
            const Currency before = Total(check);
            qv::checkops::MoveCheckLogic l;
            l.CheckId = check;
            l.Load();
            l.ChooseVenue(kGarden);
            l.ChooseTable(table);
            steps << QStringLiteral("move %1 to table %2").arg(check).arg(table);
            EXPECT_EQ(l.Confirm(), qv::checkops::MoveCheckLogic::Result::Moved);
            EXPECT_EQ(Total(check), before);
            break;
        }
        case 18: { // a split to a new check and its combine: the party's covers and total kept
            if (items.size() < 2 || One("SELECT isCombinedCheck FROM P_Check WHERE id=?", {check}).toBool()) return;
            // A combine joins two discounts (or surcharges) of one formula into one, on purpose:
            // the party's total stays only for a check that holds each once.
            if (One("SELECT COUNT(*) FROM (SELECT 1 FROM P_CheckDtls d JOIN P_CheckDtlFormula f ON f.CheckDtlId=d.id WHERE "
                    "d.CheckId=? AND d.ItemType IN ('Z','S') AND d.OrderItemStatus<>'V' GROUP BY d.ItemType, f.DtlItemFormula "
                    "HAVING COUNT(*)>1)",
                    {check})
                    .toInt() > 0)
                return;
            // Measured before the split, since the split changes this check and the combine
            // deletes it.
            const double guests = Guests(check);
            const Currency total = Total(check);
            const QString linesBefore = Lines(check);
            const Currency perGuest = PerGuest(check);
            SplitCheckLogic l;
            l.CheckId = check;
            if (!l.Load() || !l.NextCheck(false)) return;
            const long part = l.ToCheckId();
            const long item = PickOf(items);
            const SplitCheckLogic::Row row{item, One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {item}).toString(),
                                           One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {item}).toDouble()};
            steps << QStringLiteral("split line %1 of %2 to new %3 and combine").arg(item).arg(check).arg(part);
            // The item goes over with its full quantity, so the new check starts with whole lines
            // and no divided price.
            if (l.WriteMove(check, part, row, row.quantity) != 0) return;
            EXPECT_EQ(Guests(check) + Guests(part), guests) << "covers of the split";
            // At 0.75 a guest, a party of 4 is charged 3.00; divided into 3 and 1 it must still
            // come to 2.25 plus 0.75. Guests counted on both checks would be charged twice.
            EXPECT_EQ(PerGuest(check) + PerGuest(part), perGuest) << "charges per guest of the split";
            long created = 0;
            if (qv::checkops::CombineCheckLogic().Combine({check, part}, MealPeriodOf(check), created) ==
                qv::checkops::CombineCheckLogic::Result::Combined) {
                EXPECT_EQ(Guests(created), guests) << "covers of the combine";
                // The whole total is compared here, discounts, surcharges and extras included, and
                // not just the item money as in the plain combine. That works because the two
                // checks were one party a moment ago.
                EXPECT_EQ(Total(created), total) << "total of the combine: lines " << linesBefore.toStdString() << " became "
                                                 << Lines(created).toStdString();
            }
            break;
        }
        }
    }
    // The check's lines, for a failure message.
    QString Lines(long check)
    {
        // Voided lines are listed too. In SQLite a NULL in one of the columns makes the whole
        // entry NULL, and group_concat then skips that line.
        return One("SELECT group_concat(id||':'||ItemType||':'||Quantity||'x'||Price||'+'||Adjustment||':'||OrderItemStatus, ' ') "
                   "FROM P_CheckDtls WHERE CheckId=?",
                   {check})
            .toString();
    }
    // A negative number of guests counts as none, so that adding up two checks is not thrown off
    // by it.
    double Guests(long check) { return std::max(0.0, One("SELECT NumberOfGuest FROM P_Check WHERE id=?", {check}).toDouble()); }
    // What the check is charged per guest: the extras whose formula counts the guests.
    Currency PerGuest(long check)
    {
        // The joins run through the check's meal period, so a check whose period has no formula
        // gives 0. Only the first two slots are looked at, the ones that Prepare fills.
        return One("SELECT COALESCE(SUM(d.Price),0) FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId JOIN P_MealPeriodItem m "
                   "ON m.Service_Item_Id=c.service_item_id JOIN P_Formula f ON f.id=m.formula_id WHERE d.CheckId=? AND "
                   "d.ItemType='X' AND d.OrderItemStatus<>'V' AND ((d.ExtraId=1 AND f.Formula1 LIKE '%<NO_OF_GUEST>%') OR "
                   "(d.ExtraId=2 AND f.Formula2 LIKE '%<NO_OF_GUEST>%'))",
                   {check})
            .toCurrency();
    }

    // Reads the database only, so it can follow any step without changing what the next one finds.
    // It covers all checks that are not voided, not just the one the step worked on, so damage to
    // a neighbour shows as well.
    void ExpectTheRules()
    {
        qv::Recordset rs = qv::g().gConn->Query(QStringLiteral(
            "SELECT id,CheckStatus,ItemSubTotal,DiscountTotal,SurchargeTotal,ExtraTotal FROM P_Check WHERE CheckStatus<>'V'"));
        for (; !rs.eof(); rs.MoveNext()) {
            const long id = static_cast<long>(rs[0].toInt());
            qv::rules::CheckTotals t;
            // Ends this method only, on the first check whose totals cannot be read; RunSeed then
            // sees the failure and stops.
            ASSERT_TRUE(qv::rules::getTotals(t, id));
            const qv::rules::StoredTotals stored{rs[2].toCurrency(), rs[3].toCurrency(), rs[4].toCurrency(), rs[5].toCurrency()};
            EXPECT_EQ(stored, qv::rules::ToStored(t)) << "stored totals of check " << id;
            // The amount due is reached in two ways, from the stored columns and from the lines,
            // and both must agree.
            EXPECT_EQ(qv::rules::AmountDue(stored), t.Total) << "amount due of check " << id;
            if (rs[1].toString() == QLatin1String("C")) {
                const Currency paid =
                    One("SELECT COALESCE(SUM(Amount),0) FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V'", {id}).toCurrency();
                // Must match to the last digit: an overpayment is as wrong as a shortfall, and
                // voided payments do not count.
                EXPECT_EQ(paid, t.Total) << "payments of closed check " << id;
            }
        }
        // The formula extras of an open check are priced from its lines as they now stand.
        qv::Recordset ex = qv::g().gConn->Query(QStringLiteral(
            "SELECT d.CheckId,d.ExtraId,d.Price,c.service_item_id FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId "
            "WHERE c.CheckStatus='O' AND d.ItemType='X' AND d.OrderItemStatus<>'V'"));
        for (; !ex.eof(); ex.MoveNext()) {
            qv::rules::FormulaRecord rec;
            // The formula comes from the meal period the check has now, and ExtraId picks the slot
            // in it. An extra left over from an earlier period would thus be compared with the
            // wrong formula and fail.
            qv::rules::GetFormula(static_cast<long>(ex[3].toInt()), rec);
            QString name, formula;
            bool suppress = false;
            qv::rules::GetFormulaSlot(rec, name, formula, suppress, static_cast<int>(ex[1].toDouble()));
            EXPECT_EQ(ex[2].toCurrency(), qv::rules::getPriceFromFormula(formula, static_cast<long>(ex[0].toInt())))
                << "extra " << ex[1].toDouble() << " of check " << ex[0].toInt();
        }
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment WHERE Amount<0").toInt(), 0) << "a negative payment row";
        // The session keeps its figures in separate columns by kind of payment. Only their sum is
        // compared, so a payment filed under the wrong kind is not noticed here.
        const Currency figures = One("SELECT CalCashPaymentReceived+CalSlipsPaymentReceived+CalCCPaymentReceived FROM "
                                     "P_CashRegHistory WHERE id=?",
                                     {kSession})
                                     .toCurrency();
        const Currency payments =
            One("SELECT COALESCE(SUM(Amount),0) FROM qryValidPayment WHERE CashRegHistId=? AND PaymentStatus<>'V'", {kSession})
                .toCurrency();
        EXPECT_EQ(figures, payments) << "figures of the register session";
    }

    // Plays one seed on the floor as it stands. The rules are checked after each step, so the last
    // step in the log is the one that broke them.
    void RunSeed(unsigned seed, int stepCount)
    {
        rng.seed(seed);
        steps.clear();
        for (int i = 0; i < stepCount; ++i) {
            Step();
            ExpectTheRules();
            if (HasFailure()) {
                // To replay, start from the floor's seed and not from the failing one. With a
                // first seed of 1, seed 27 runs on the floor from seed 21, so
                // QV_MONEY_FIRST_SEED=21 and QV_MONEY_SEEDS=7 repeat it.
                ADD_FAILURE() << "seed " << seed << " (floor from seed " << floorSeed << "), steps:\n  " << steps.join(QStringLiteral("\n  ")).toStdString();
                return;
            }
        }
    }
};

TEST_F(MoneyProperty, EveryStepKeepsTheMoneyRules)
{
    const int seeds = EnvInt("QV_MONEY_SEEDS", 200);
    const int first = EnvInt("QV_MONEY_FIRST_SEED", 1);
    // A fresh floor for every few seeds: the floor's set-up costs more than a seed's steps, and
    // the seeds after the first of a group start from what the earlier ones left.
    constexpr int kSeedsPerFloor = 10;
    Prepare();
    floorSeed = first;
    // Stops at the first failing seed, since the seeds after it would start from a floor that is
    // already wrong.
    for (int s = first; s < first + seeds && !HasFailure(); ++s) {
        // The first seed is left out because its floor has just been prepared. Starting at 1, new
        // floors come at seeds 11, 21 and so on.
        if (s != first && (s - first) % kSeedsPerFloor == 0) {
            TearDown();
            SetUp();
            Prepare();
            floorSeed = s;
        }
        RunSeed(static_cast<unsigned>(s), 20);
    }
    // With few seeds an operation can be missed by chance, so short runs, such as the replay of a
    // failure, are let off. At 100 seeds of 20 steps each operation is drawn about 105 times, and
    // the rare cancel of a whole order still passes its draw about 35 times.
    if (seeds >= 100 && !HasFailure()) {
        for (int op = 0; op < kOperations; ++op) EXPECT_GT(reached[static_cast<size_t>(op)], 0) << "operation " << op << " never ran";
    }
}

} // namespace
