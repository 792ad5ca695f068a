// The move of one check to another table.
#include "checkops/MoveCheckLogic.h"
#include "tables/TablesFixture.h"

using namespace qv::checkops;
using namespace tablestest;

namespace {

// Runs the move of an open check to another table against a database seeded per test. A test loads
// the logic for one check, chooses a venue and then a table, confirms, and compares the result
// code and the message number shown with what the database now holds. Choosing has an order: the
// table choice opens only once a venue is set, and another venue drops the table. The booking and
// the status of both tables have to follow the check, and a refused or failed move must leave them
// in place.
class MoveCheck : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        // A booking on "2" whose check moves; another open check stays on "1".
        AddBooking({.id = 101, .tables = {3}, .tableStatus = "ORDERED", .member = kMember});
        // Check 31 shares table id 3 (the table named "2") and booking 101, so its move has to
        // carry both. Check 32 has no booking.
        AddCheck({.id = 31, .table = 3, .booking = 101, .member = kMember});
        AddCheck({.id = 32, .table = 1});
    }
    MoveCheckLogic Open(long check)
    {
        MoveCheckLogic l;
        // Load takes no argument, so the check id has to be set before it.
        l.CheckId = check;
        l.Load();
        return l;
    }
    // Counts booking 101's rows at one table. A move is proved by 1 at the new table and 0 at the
    // old one; a row copied instead of moved would give 1 at both.
    int64_t BookingRows(long table)
    {
        return Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=101 AND table_id=?"), {table});
    }
};

TEST_F(MoveCheck, PromptNamesTheCheck)
{
    const MoveCheckLogic l = Open(31);
    EXPECT_EQ(l.Prompt(), bas_common::FillPercentMarks(T(3565), {QStringLiteral("1031")}));
    EXPECT_EQ(l.ServiceItemId(), kLunch);
    // OK is enabled before anything is chosen, so Confirm itself has to refuse an incomplete
    // choice.
    EXPECT_TRUE(l.OkEnabled());
    EXPECT_FALSE(l.TableChoiceEnabled());
}

TEST_F(MoveCheck, OkNeedsAVenueAndATable)
{
    MoveCheckLogic l = Open(31);
    EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::NotChosen);
    EXPECT_TRUE(Shown(4157));
    l.ChooseVenue(kGarden);
    EXPECT_EQ(l.VenueName(), "Garden");
    EXPECT_TRUE(l.TableChoiceEnabled());
    EXPECT_FALSE(l.OkEnabled());
    l.ChooseTable(0); // the picker left without a table
    EXPECT_FALSE(l.OkEnabled());
    l.ChooseTable(5);
    EXPECT_EQ(l.TableName(), "T5");
    EXPECT_TRUE(l.OkEnabled());
    // Venue 0 withdraws the venue and closes the table choice again, although table 5 had been
    // chosen.
    l.ChooseVenue(0);
    EXPECT_FALSE(l.TableChoiceEnabled());
    EXPECT_FALSE(l.OkEnabled());
}

TEST_F(MoveCheck, AnotherVenueClearsTheTableChosen)
{
    MoveCheckLogic l = Open(31);
    l.ChooseVenue(kGarden);
    l.ChooseTable(5);
    l.ChooseVenue(kTerrace);
    EXPECT_EQ(l.TableId(), 0);
    EXPECT_FALSE(l.OkEnabled());
    // Confirm must show 4157 itself; clearing the list keeps an earlier message from passing for
    // it.
    user.shown.clear();
    EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::NotChosen);
    EXPECT_TRUE(Shown(4157));
    EXPECT_EQ(TableOf(31), 3);
}

TEST_F(MoveCheck, TheCheckAndItsBookingGoToTheNewTable)
{
    MoveCheckLogic l = Open(31);
    l.ChooseVenue(kTerrace);
    l.ChooseTable(7);
    EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::Moved);
    EXPECT_TRUE(Shown(3562));
    EXPECT_FALSE(l.CancelForm());
    EXPECT_EQ(TableOf(31), 7);
    EXPECT_EQ(BookingRows(7), 1);
    EXPECT_EQ(BookingRows(3), 0);
    EXPECT_EQ(Status(7), "ORDERED");
    EXPECT_TRUE(Free(3)); // left without an open check: free, not billed
}

TEST_F(MoveCheck, ATableWithAnotherOpenCheckStaysTaken)
{
    // Check 33 has no booking, so an open check alone must keep table 3 taken after 31 leaves.
    AddCheck({.id = 33, .table = 3});
    MoveCheckLogic l = Open(31);
    l.ChooseVenue(kGarden);
    l.ChooseTable(5);
    EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::Moved);
    EXPECT_EQ(Status(3), "ORDERED");
}

// Check 31 was opened at 11:30. A check paid at its table since then is its party's: those guests
// may still be seated, so the table stays billed; one paid before is an earlier party's.
TEST_F(MoveCheck, ATableWhereThePartyPaidAnotherCheckStaysBilled)
{
    struct Case {
        const char* what;
        const char* closed;
        bool billed;
    };
    for (const Case& c : {Case{"paid by the party", "2026-03-04 12:40:00", true},
                          Case{"paid by an earlier party", "2026-03-04 10:50:00", false}}) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh seed: the first one leaves check 31 at table 7 and check 33
        // already stored.
        TearDown();
        SetUp();
        // Opened at 10:00 in both cases, before check 31, so only the closing time can decide
        // between billed and free.
        AddCheck({.id = 33, .table = 3, .status = "C", .created = "2026-03-04 10:00:00"});
        Exec("UPDATE P_Check SET CloseCheckTime=? WHERE id=33", {QString::fromLatin1(c.closed)});
        MoveCheckLogic l = Open(31);
        l.ChooseVenue(kTerrace);
        l.ChooseTable(7);
        EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::Moved);
        EXPECT_EQ(TableOf(31), 7);
        if (c.billed) {
            EXPECT_EQ(Status(3), "BILLED");
        } else {
            EXPECT_TRUE(Free(3));
        }
    }
}

TEST_F(MoveCheck, ACheckGoneMeanwhileIsNotMoved)
{
    struct Case {
        const char* what;
        const char* elsewhere;
    };
    for (const Case& c :
         {Case{"settled", "UPDATE P_Check SET CheckStatus='C' WHERE id=31"}, Case{"deleted", "DELETE FROM P_Check WHERE id=31"},
          Case{"without a table", "DELETE FROM P_ResTableCheck WHERE CheckId=31"}}) {
        SCOPED_TRACE(c.what);
        MoveCheckLogic l = Open(31);
        l.ChooseVenue(kGarden);
        l.ChooseTable(5);
        // Written after the choices are made, so Confirm has to go by the stored check and not by
        // what the form holds.
        Exec(c.elsewhere);
        user.shown.clear();
        EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::NotMoved);
        EXPECT_TRUE(Shown(3563));
        EXPECT_FALSE(l.CancelForm());
        EXPECT_TRUE(Free(5));
        EXPECT_EQ(BookingRows(5), 0);
    }
}

TEST_F(MoveCheck, AFailedWriteMovesNothing)
{
    MoveCheckLogic l = Open(31);
    l.ChooseVenue(kGarden);
    l.ChooseTable(5);
    // Only updates of P_Tables are refused, yet the booking's row in P_TableReserved must also be
    // back at table 3: the move is written whole or not at all.
    RefuseUpdates("P_Tables");
    EXPECT_EQ(l.Confirm(), MoveCheckLogic::Result::NotMoved);
    EXPECT_EQ(TableOf(31), 3);
    EXPECT_EQ(BookingRows(3), 1);
    EXPECT_EQ(BookingRows(5), 0);
}

} // namespace
