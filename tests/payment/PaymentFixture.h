/*
 * Gives payment tests a seeded database and replaces the payment hooks with lambdas that record
 * what they were asked and answer from members a test sets. SetUp builds on RulesTest, installs
 * the lambdas and inserts the rows; TearDown resets the payment hooks first, because the lambdas
 * hold this fixture's address. A test scripts the answers, runs the code it checks, then compares
 * the recordings and the rows read back by the static helpers.
 */
#pragma once
// A cash desk: one open register session, two payment methods (a card and a voucher), an
// open dine-in check of 80 on two tables, the amount pad and the payment display scripted.
#include "payment/PaymentHooks.h"
#include "rules/RulesFixture.h"

#include <deque>
#include <optional>

namespace paymenttest {

using qv::Currency;

// The parse result is dereferenced without a test, so the text must be a valid amount with a
// decimal point.
inline Currency Cur(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class PaymentTest : public rulestest::RulesTest {
protected:
    static constexpr long kSession = 5;
    static constexpr long kCheck = 10;
    static constexpr long kCard = 1;
    static constexpr long kVoucher = 2;

    void SetUp() override
    {
        RulesTest::SetUp();
        // The table status is the real one here: settlement is judged by what the tables hold.
        qv::rules::hooks().SyncTableStatus.Remove();
        qv::payment::hooks() = qv::payment::PaymentHooks();
        auto& h = qv::payment::hooks();
        // Only register 2 has a session at first; any other register answers 0, which stands for
        // none.
        h.GetCashRegHistId.Install([this](long reg) {
            registersAsked.push_back(reg);
            return reg == 2 ? sessionOfRegister2 : 0L;
        });
        // Counts every offer, also a declined one. A choice moves the global register, so code
        // that runs afterwards sees the new one.
        h.SelectCashRegister.Install([this] {
            ++registerChoices;
            if (!chooseRegister) return false;
            qv::g().gCashRegisterId = *chooseRegister;
            return true;
        });
        // The preset is recorded before the answer is looked at, so padPresets also counts pads
        // that were cancelled. An empty queue acts as a cancel, which keeps an unscripted pad from
        // taking money.
        h.AmountPad.Install([this](Currency& amount) {
            padPresets.push_back(amount);
            if (padAnswers.empty()) return false;
            const auto a = padAnswers.front();
            padAnswers.pop_front();
            if (!a) return false;
            amount = *a;
            return true;
        });
        h.DisplayPayment.Install([this](const qv::payment::PaymentDisplay& d) { displays.push_back(d); });
        // The status is read while the receipt prints, so a test can tell whether the check was
        // already closed by then.
        qv::rules::hooks().PrintReceipt.Install([this](long c, bool) { receipts.push_back({c, CheckStatus(c)}); });

        // The ids must stay equal to kCard and kVoucher.
        Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod,isCreditCard,isSystem) VALUES (1,'Visa',-1,-1)");
        Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod,isCreditCard,isSystem) VALUES (2,'Voucher',0,0)");
        AddSession(kSession, 2);
        // It owes 80, the amount most cases tender against.
        AddDineInCheck(kCheck, "0010", {1, 2}, 80);
    }
    void TearDown() override
    {
        qv::payment::hooks() = qv::payment::PaymentHooks();
        RulesTest::TearDown();
    }

    // Status and cash-out date are written as a pair: 'I' with no date for an open session, 'O'
    // with a date for a closed one.
    static void AddSession(long id, long registerId, bool open = true)
    {
        Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus,CashOutDate) "
             "VALUES (?,?,7,'2026-03-04 08:00:00',?,?)",
             {id, registerId, open ? QStringLiteral("I") : QStringLiteral("O"),
              open ? qv::Value::null() : qv::Value(QStringLiteral("2026-03-04 11:00:00"))});
    }
    static void AddDineInCheck(long id, const char* serial, std::vector<long> tables, double total = 0, const char* status = "O")
    {
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,ItemSubTotal,ServerId) VALUES (?,?,'D',?,?,7)",
             {id, QString::fromLatin1(serial), QString::fromLatin1(status), total});
        for (long t : tables) {
            // The next key is the highest id plus one; COALESCE makes it 1 when the table is
            // empty.
            Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES ((SELECT COALESCE(MAX(id),0)+1 FROM "
                 "P_ResTableCheck),?,?)",
                 {t, id});
            // The table becomes ORDERED whatever status the check is given, so a closed check
            // needs its tables set separately.
            Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=?", {t});
        }
    }
    static QString CheckStatus(long id) { return One("SELECT CheckStatus FROM P_Check WHERE id=?", {id}).toString(); }
    // A column name cannot be bound as a parameter, so it is spliced into the text; pass literals
    // only.
    static Currency Figure(const char* column, long session)
    {
        return One(QStringLiteral("SELECT %1 FROM P_CashRegHistory WHERE id=?").arg(QString::fromLatin1(column)), {session})
            .toCurrency();
    }
    // The payment rows of a check in key order: "method amount tendered tips status session".
    static QStringList PaymentRows(long check)
    {
        QStringList out;
        // Cash has no method id and prints as 0: "0 80 100 0 C 5" is 80 paid in cash from 100
        // tendered, no tips, status C, session 5.
        qv::Recordset rs = qv::g().gConn->Query(
            "SELECT COALESCE(PayMethodId,0),Amount,TenderedAmount,Tips,PaymentStatus,CashRegHistId FROM P_Payment "
            "WHERE CheckID=? ORDER BY id",
            {check});
        // Each arg call fills the lowest markers left: %1 first, then %2 to %5 together, then %6.
        for (; !rs.eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(rs[0].toInt())
                       .arg(rs[1].toCurrency().toString(),
                            rs[2].isNothing() ? QStringLiteral("-") : rs[2].toCurrency().toString(),
                            rs[3].toCurrency().toString(), rs[4].toString())
                       .arg(rs[5].toInt());
        return out;
    }
    // Makes each insert or update that reaches a row of the table fail, while deletes still work.
    // Both triggers, fail_ and faili_, must be dropped before the table can be written again.
    void FailWritesOf(const char* table)
    {
        Exec(QStringLiteral("CREATE TEMP TRIGGER fail_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT,'injected'); END")
                 .arg(QString::fromLatin1(table)));
        Exec(QStringLiteral("CREATE TEMP TRIGGER faili_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT,'injected'); END")
                 .arg(QString::fromLatin1(table)));
    }

    long sessionOfRegister2 = kSession;
    std::optional<long> chooseRegister;
    int registerChoices = 0;
    std::vector<long> registersAsked;
    std::deque<std::optional<Currency>> padAnswers; // nullopt: cancelled
    std::vector<Currency> padPresets;
    std::vector<qv::payment::PaymentDisplay> displays;
    std::vector<std::pair<long, QString>> receipts; // check and its status when printed
};

} // namespace paymenttest
