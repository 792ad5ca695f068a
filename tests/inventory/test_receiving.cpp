// Receiving without a screen: the orders and lines offered, the quantity as typed, the
// questions before a receipt, and a line booked once even from two workstations.
#include "InventoryFixture.h"
#include "inventory/InvReceiveLogic.h"

using namespace inventory;
using Outcome = InvReceiveLogic::Outcome;

namespace {

class Receive : public inventorytest::InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=10,CostPerPackSizeQty=2 WHERE id=1");
        AddOrder(1, QStringLiteral("R-1"), QDate(2026, 3, 1));
        AddOrder(2, QString(), QDate(2026, 3, 2));
        AddLine(1, 1, 1, 5, 3);
        AddLine(2, 1, 2, 2, 12);
    }
    static double OnHand(long id) { return One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=?", {id}).toDouble(); }
    static ReceiveLine FirstLine() { return InvReceiveLogic::Lines(1).front(); }
};

TEST_F(Receive, OrdersAndLinesOfAVendor)
{
    const auto orders = InvReceiveLogic::Orders(1);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].text, QStringLiteral("1 - R-1"));
    EXPECT_EQ(orders[1].text, QStringLiteral("2"));
    EXPECT_TRUE(InvReceiveLogic::Orders(2).empty());
    EXPECT_TRUE(InvReceiveLogic::Lines(2).empty());
    const auto lines = InvReceiveLogic::Lines(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].amount, qv::Currency::fromUnits(24));
    EXPECT_FALSE(lines[0].received);
}

TEST_F(Receive, TheQuantityAsTyped)
{
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {{"1234.5", "1,234.50", 1234.5},
                 {"1,234.50", "1,234.50", 1234.5},
                 {"abc", ".00", 0},
                 {"5", "5.00", 5},
                 // A number past any double is no quantity: booked, it made the stock infinite.
                 {"1e999", ".00", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(InvReceiveLogic::QuantityText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(InvReceiveLogic::Quantity(QString::fromLatin1(c.typed)), c.value) << c.typed;
    }
}

TEST_F(Receive, AskedBeforeAndBookedOnce)
{
    EXPECT_EQ(InvReceiveLogic::Receive(FirstLine(), 0), Outcome::Invalid);
    EXPECT_TRUE(Said(3169));
    // No to the question writes nothing.
    user.shown.clear();
    EXPECT_EQ(InvReceiveLogic::Receive(FirstLine(), 5), Outcome::Cancelled);
    EXPECT_TRUE(Said(4494));
    EXPECT_FALSE(Said(4773));
    // A quantity other than ordered asks again.
    user.shown.clear();
    user.Answer(qv::vbYes);
    user.Answer(qv::vbNo);
    EXPECT_EQ(InvReceiveLogic::Receive(FirstLine(), 4), Outcome::Cancelled);
    EXPECT_TRUE(Said(4773));
    EXPECT_EQ(Count("P_POLine", QStringLiteral("IsReceived<>0")), 0);
    EXPECT_EQ(OnHand(1), 10);

    user.Answer(qv::vbYes);
    ASSERT_EQ(InvReceiveLogic::Receive(FirstLine(), 5), Outcome::Received);
    EXPECT_EQ(OnHand(1), 15);
    EXPECT_NEAR(One("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=1").toDouble(), 35.0 / 15.0, 1e-9);
    EXPECT_TRUE(FirstLine().received);
    EXPECT_EQ(FirstLine().receivedAmount, qv::Currency::fromUnits(15));
}

TEST_F(Receive, ALineReceivedAtAnotherWorkstationIsNotReceivedTwice)
{
    const QString path = dir.path() + QStringLiteral("/Quorvane134.mdb");
    Exec("VACUUM INTO ?", {path});
    qv::g().gConn = qv::OpenDatabase(path);
    const ReceiveLine shown = FirstLine(); // open on this screen
    Outcome o = Outcome::Failed;
    {
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("UPDATE P_POLine SET IsReceived=1,ReceivedQty=5 WHERE Id=1"),
                   QStringLiteral("UPDATE P_InventoryItem SET PackSizeQtyOnHand=PackSizeQtyOnHand+5 WHERE id=1")});
        user.Answer(qv::vbYes);
        o = InvReceiveLogic::Receive(shown, 5);
    }
    EXPECT_EQ(o, Outcome::AlreadyReceived);
    EXPECT_TRUE(Said(46002));
    EXPECT_EQ(OnHand(1), 15);
}

TEST_F(Receive, ALineDeletedWithItsOrderElsewhereIsNotSaidToBeReceived)
{
    const ReceiveLine shown = FirstLine();
    Exec("DELETE FROM P_POLine WHERE Id=1"); // its order deleted at another workstation
    user.Answer(qv::vbYes);
    EXPECT_EQ(InvReceiveLogic::Receive(shown, 5), Outcome::Gone);
    EXPECT_TRUE(Said(39001));
    EXPECT_FALSE(Said(46002));
    EXPECT_EQ(OnHand(1), 10);
}

// A quantity ordered changed elsewhere too: the receipt is final, and the shortfall question was
// asked (or not) against a quantity no longer ordered.
TEST_F(Receive, ALineGivenAnotherItemOrPriceElsewhereIsNotBookedUnseen)
{
    const char* const changes[] = {"UPDATE P_POLine SET InventoryItemId=2 WHERE Id=1",
                                   "UPDATE P_POLine SET Quantity=8 WHERE Id=1", "UPDATE P_POLine SET Price=4 WHERE Id=1"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        Exec("UPDATE P_POLine SET InventoryItemId=1,Price=3,Quantity=5,IsReceived=0 WHERE Id=1");
        const ReceiveLine shown = FirstLine();
        Exec(QString::fromLatin1(change)); // the line dialog at another workstation
        user.shown.clear();
        user.Answer(qv::vbYes);
        EXPECT_EQ(InvReceiveLogic::Receive(shown, 5), Outcome::Changed);
        EXPECT_TRUE(Said(39001));
        EXPECT_EQ(Count("P_POLine", QStringLiteral("IsReceived<>0")), 0);
        EXPECT_EQ(OnHand(1), 10);
        EXPECT_EQ(OnHand(2), 10);
        EXPECT_EQ(One("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=1").toDouble(), 2);
    }
    // Read again, the line is booked as it now stands.
    user.Answer(qv::vbYes);
    ASSERT_EQ(InvReceiveLogic::Receive(FirstLine(), 5), Outcome::Received);
    EXPECT_EQ(OnHand(1), 15);
    EXPECT_NEAR(One("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=1").toDouble(), 40.0 / 15.0, 1e-9);
}

} // namespace
