// The quick-service display: which orders it shows, their tickets, the elapsed times, the order
// ticket numbers that call them, and the kitchen chooser's list.
#include "KitchenFixture.h"
#include "kitchen/KitchenDSLogic.h"
#include "rules/Checks.h"
#include "rules/OrderTickets.h"
#include "rules/Voids.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::kitchen;

class KitchenDisplay : public kitchentest::KitchenTest {
protected:
    static void QsCheck(long id, const QString& day = QStringLiteral("2026-03-04 00:00:00"), const char* status = "O",
                        const qv::Value& proc = qv::Value::null(), long ticket = 0)
    {
        Exec("INSERT INTO P_Check "
             "(id,CheckSerial,CheckType,CheckStatus,CheckDate,OrderProcStatus,OrderTicketNbr,CheckCreationTime)"
             " VALUES (?,?,'S',?,?,?,?,'2026-03-04 11:30:00')",
             {id, QString::number(id), QString::fromLatin1(status), day, proc,
              ticket == 0 ? qv::Value::null() : qv::Value(ticket)});
    }
    std::vector<long> Shown(long kitchen = 1)
    {
        std::vector<long> ids;
        for (const auto& t : logic.LoadTickets(kitchen, QDate(2026, 3, 4))) ids.push_back(t.checkId);
        return ids;
    }
    // Ready as the cook presses it: on the ticket as the display read it just before.
    bool Ready(long check, long kitchen, bool* changed = nullptr)
    {
        return KitchenDSLogic::ReadyOrder(check, kitchen, logic.TicketLines(check, kitchen, 1), changed);
    }
    KitchenDSLogic logic;
};

TEST(FormatElapsed, CountsHoursMinutesAndSecondsWithoutASign)
{
    const std::pair<long long, const char*> cases[] = {{45, "45s"},   {60, "60s"},     {61, "1m1s"},     {120, "2m"},
                                                       {3600, "60m"}, {3630, "1h30s"}, {3725, "1h2m5s"}, {7200, "2h0s"},
                                                       {-61, "1m1s"}, {0, "0s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatElapsed(seconds), text) << seconds;
}

TEST(TicketText, ShowsAtMostFortyCharactersEndingWithAWholeWord)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Steak"), QStringLiteral("Steak")},
        {QString(40, u'a'), QString(40, u'a')},
        // The review's salmon: cut at 40 it read "... lemon butter an".
        {QStringLiteral("K-Grilled salmon fillet, lemon butter and fresh herbs"),
         QStringLiteral("K-Grilled salmon fillet, lemon butter")},
        // The 41st character is a blank: all of the first 40 are whole words.
        {QString(35, u'a') + QStringLiteral(" bcde fgh"), QString(35, u'a') + QStringLiteral(" bcde")},
        {QString(39, u'a') + QStringLiteral(" bc"), QString(39, u'a')},
        // One word longer than the limit cannot end whole: its first 40 characters.
        {QString(50, u'x'), QString(40, u'x')},
        {QStringLiteral("  ") + QString(50, u'x'), QStringLiteral("  ") + QString(38, u'x')},
        {QStringLiteral("香煎三文魚") + QString(40, u'排'),
         QStringLiteral("香煎三文魚") + QString(35, u'排')},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(TicketText(text), shown) << qPrintable(text);
}

TEST_F(KitchenDisplay, ShowsTheDaysLiveOrdersOfTheKitchenUpToTen)
{
    QsCheck(1, "2026-03-04 00:00:00", "O", qv::Value::null(), 7);
    QsCheck(2);                             // made ready, taken off
    QsCheck(3, "2026-03-04 00:00:00", "V"); // void
    QsCheck(4, "2026-03-03 00:00:00");      // yesterday
    QsCheck(5, "2026-03-04 00:00:00", "C"); // paid, still cooking
    QsCheck(6);                             // other kitchen only
    AddCheck(8);                            // a dine-in check
    for (long c : {1, 2, 3, 4, 5, 8}) Line(c, 101, "B", 1);
    Line(6, 103, "B", 1);
    ASSERT_TRUE(Ready(2, 1));
    EXPECT_EQ(Shown(), (std::vector<long>{1, 5}));
    EXPECT_EQ(Shown(2), (std::vector<long>{6}));
    const auto tickets = logic.LoadTickets(1, QDate(2026, 3, 4));
    EXPECT_EQ(tickets[0].ticketNbr, 7);
    EXPECT_EQ(tickets[1].ticketNbr, 0);
    EXPECT_EQ(tickets[0].creationTime, QDateTime(QDate(2026, 3, 4), QTime(11, 30)));
    for (long c = 10; c < 22; ++c) {
        QsCheck(c);
        Line(c, 101, "B", 1);
    }
    const auto many = Shown();
    ASSERT_EQ(many.size(), 10u);
    EXPECT_EQ(many.front(), 1);
    EXPECT_EQ(many.back(), 17);
}

TEST_F(KitchenDisplay, ReadyTakesTheOrderOffAndTheNextOneTakesItsBox)
{
    for (long c = 1; c <= 11; ++c) {
        QsCheck(c);
        Line(c, 101, "B", 1);
    }
    const long salad = Line(1, 103, "B", 2); // the first order has a line for the cold kitchen too
    ASSERT_EQ(Shown().size(), 10u);
    EXPECT_EQ(Shown().back(), 10);
    ASSERT_TRUE(Ready(1, 1));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), 2);
    EXPECT_EQ(shown.back(), 11);
    // Its hot line is ready; the cold kitchen still has it, so it is not taken off yet.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE CheckId=1 AND ItemId=101 AND TotalReadyQuantity=Quantity"
                  " AND ToServeQuantity=Quantity AND ReadyTime IS NOT NULL")
                  .toInt(),
              1);
    EXPECT_EQ(One("SELECT TotalReadyQuantity FROM P_CheckDtls WHERE id=?", {salad}).toDouble(), 0);
    EXPECT_TRUE(One("SELECT OrderProcStatus FROM P_Check WHERE id=1").isNull());
    EXPECT_EQ(Shown(2), (std::vector<long>{1}));
    ASSERT_TRUE(Ready(1, 2));
    EXPECT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=1").toString(), "R");
    EXPECT_TRUE(Shown(2).empty());
    // A failed write leaves the order as it was.
    Exec("CREATE TEMP TRIGGER refuse_proc BEFORE UPDATE OF OrderProcStatus ON P_Check BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(Ready(2, 1));
    Exec("DROP TRIGGER refuse_proc");
    EXPECT_EQ(One("SELECT TotalReadyQuantity FROM P_CheckDtls WHERE CheckId=2").toDouble(), 0);
    EXPECT_EQ(Shown().front(), 2);
}

TEST_F(KitchenDisplay, AnOrderMadeReadyComesBackWhenItGetsALineToMake)
{
    QsCheck(1);
    Line(1, 101, "B", 1);
    ASSERT_TRUE(Ready(1, 1));
    ASSERT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=1").toString(), "R");
    EXPECT_TRUE(Shown().empty());
    // The guest adds to the still open order at the register: the kitchen has to make it.
    Line(1, 101, "B", 2);
    EXPECT_EQ(Shown(), (std::vector<long>{1}));
    EXPECT_TRUE(Shown(2).empty());
    ASSERT_TRUE(Ready(1, 1));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(KitchenDisplay, ReadyLeavesToMakeWhatTheTicketDidNotShow)
{
    QsCheck(1);
    const long steak = Line(1, 101, "B", 1);
    const long soup = Line(1, 102, "B", 1);
    const long salad = Line(1, 103, "B", 1);
    const auto ticket = logic.TicketLines(1, 1, 1); // what the cook has on the screen
    // Before the next reload the register adds a steak and a second soup to the open order.
    const long added = Line(1, 101, "B", 1);
    Exec("UPDATE P_CheckDtls SET Quantity=2 WHERE id=?", {soup});
    bool changed = false;
    ASSERT_TRUE(KitchenDSLogic::ReadyOrder(1, 1, ticket, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Col(steak, "TotalReadyQuantity").toDouble(), 1);
    EXPECT_EQ(Col(added, "TotalReadyQuantity").toDouble(), 0);
    EXPECT_EQ(Col(soup, "TotalReadyQuantity").toDouble(), 0);
    EXPECT_EQ(Col(salad, "TotalReadyQuantity").toDouble(), 0); // the cold kitchen's
    EXPECT_EQ(Shown(), (std::vector<long>{1}));
    EXPECT_TRUE(One("SELECT OrderProcStatus FROM P_Check WHERE id=1").isNull());
    // Once the cook has seen them, they are marked.
    ASSERT_TRUE(Ready(1, 1, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Col(added, "TotalReadyQuantity").toDouble(), 1);
    EXPECT_EQ(Col(soup, "ToServeQuantity").toDouble(), 2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Shown(2), (std::vector<long>{1}));
}

// The register moves a line of the order to another one (a split, or orders combined) while the
// cook has the ticket: the line is not marked where it now waits, and the cook is told, though
// nothing of the order the box showed is left to make.
TEST_F(KitchenDisplay, ReadyTellsOfALineMovedToAnotherOrderMeanwhile)
{
    QsCheck(1);
    QsCheck(2);
    const long steak = Line(1, 101, "B", 1);
    const long soup = Line(1, 102, "B", 1);
    const auto ticket = logic.TicketLines(1, 1, 1);
    Exec("UPDATE P_CheckDtls SET CheckId=2 WHERE id=?", {soup});
    bool changed = false;
    ASSERT_TRUE(KitchenDSLogic::ReadyOrder(1, 1, ticket, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Col(steak, "TotalReadyQuantity").toDouble(), 1);
    EXPECT_EQ(Col(soup, "TotalReadyQuantity").toDouble(), 0);
    EXPECT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=1").toString(), "R");
    EXPECT_EQ(Shown(), (std::vector<long>{2}));
    // A line shown that was cancelled or served meanwhile waits nowhere: nothing to tell.
    QsCheck(3);
    const long fries = Line(3, 101, "B", 1);
    const long salmon = Line(3, 102, "B", 1);
    const auto third = logic.TicketLines(3, 1, 1);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {salmon});
    ASSERT_TRUE(KitchenDSLogic::ReadyOrder(3, 1, third, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Col(fries, "TotalReadyQuantity").toDouble(), 1);
}

TEST_F(KitchenDisplay, ATicketKeepsEachItemWithWhatBelongsToIt)
{
    QsCheck(1);
    const long steak = Line(1, 101, "B", 2);
    Line(1, 103, "B", 1);
    Line(1, 0, "P", 1, "11:00", "ParentId=?,itemLevel=1,ItemName=?", {steak, QString(50, u'x')});
    Line(1, 0, "I", 0, "11:00", "ParentId=?,SubParentId=?,ItemName='Well done'", {steak, steak});
    Line(1, 101, "B", 1, "11:00", "OrderItemStatus='V'");
    const auto lines = logic.TicketLines(1, 1, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "K-Steak");
    EXPECT_EQ(lines[0].quantity, "2");
    EXPECT_TRUE(lines[0].thisKitchen);
    EXPECT_EQ(lines[1].text, "Well done"); // right after the line it notes
    EXPECT_EQ(lines[1].quantity, "");
    EXPECT_EQ(lines[2].text, "  * " + QString(40, u'x'));
    EXPECT_EQ(lines[2].quantity, "1");
    EXPECT_EQ(lines[3].text, "K-Salad");
    EXPECT_FALSE(lines[3].thisKitchen);                     // another kitchen's line, in black
    EXPECT_EQ(logic.TicketLines(1, 1, 2)[0].text, "Steak"); // no second kitchen description
}

TEST_F(KitchenDisplay, QuickServiceChecksAreCalledByADailyTicketNumber)
{
    long id1 = 0, id2 = 0;
    QString serial;
    ASSERT_TRUE(qv::rules::CreateNewQSCheck(id1, serial, 2));
    ASSERT_TRUE(qv::rules::CreateNewQSCheck(id2, serial, 2));
    const QDate day = bas_common::GetAccountDate();
    EXPECT_EQ(One("SELECT OrderTicketNbr FROM P_Check WHERE id=?", {id1}).toInt(), 1);
    EXPECT_EQ(One("SELECT OrderTicketNbr FROM P_Check WHERE id=?", {id2}).toInt(), 2);
    EXPECT_EQ(qv::rules::DrawOrderTicketNo(day.addDays(1)), 1); // a new day starts again
    EXPECT_EQ(qv::rules::DrawOrderTicketNo(day), 3);

    // Voiding the order takes it off the display as well.
    Line(id1, 101, "B", 1);
    user.pickAnswers = {4};
    ASSERT_TRUE(qv::rules::VoidCheckProc(id1, false));
    EXPECT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=?", {id1}).toString(), "R");
}

TEST_F(KitchenDisplay, TheChooserOffersEveryActiveKitchenByName)
{
    Exec("INSERT INTO P_Kitchen (id,KitchenName,rec_status) VALUES (3,'Bar','A'),(4,'Old','I')");
    for (int i = 0; i < 8; ++i)
        Exec("INSERT INTO P_Kitchen (id,KitchenName) VALUES (?,?)", {10 + i, QStringLiteral("Z%1").arg(i)});
    const auto kitchens = ActiveKitchens();
    ASSERT_EQ(kitchens.size(), 11u); // past the eight buttons of one page
    EXPECT_EQ(kitchens[0].name, "Bar");
    EXPECT_EQ(kitchens[1].name, "Cold");
    EXPECT_EQ(kitchens[2].name, "Hot");
}

TEST_F(KitchenDisplay, AnInactiveKitchenIsOfferedWhileActiveItemsStillCookThere)
{
    Exec("INSERT INTO P_Kitchen (id,KitchenName,rec_status) VALUES (4,'Old','I')");
    const auto offersOld = [] {
        for (const auto& k : ActiveKitchens())
            if (k.name == QLatin1String("Old")) return true;
        return false;
    };
    Exec("INSERT INTO P_FoodItem (id,ItemType,descriptionLang1,KitchenId,rec_status) VALUES (900,'F','Pie',4,'I')");
    EXPECT_FALSE(offersOld()); // an item no longer ordered sends it nothing
    Exec("UPDATE P_FoodItem SET rec_status='A' WHERE id=900");
    EXPECT_TRUE(offersOld());
}

} // namespace
