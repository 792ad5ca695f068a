// The logical-printer maintenance's rules: controls by replication group, validation, the
// print queue a save writes, and writes that never overwrite another workstation's change.
#include "PrintingFixture.h"
#include "printing/MntPrinterLogic.h"

#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace qv::printing;

// Drives the printer maintenance logic against a test database and checks three things after each
// step: the returned result, the messages the user saw and the rows left in P_Printer. A test
// opens an entry with New or Edit, then ends it with Save or Cancel; Delete works on an id without
// opening an entry. The tests share one logic object per case, the fixture's recorded user and the
// global replication group, which some tests change midway. Printers 1 (Hot line, on HOT) and 2
// (on BAR) exist from the start.
class MntPrinter : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // This workstation has the queues HOT and TICKET, not BAR.
        logic.SetDeviceList({QString(), QStringLiteral("HOT"), QStringLiteral("TICKET")},
                            {QString(), QStringLiteral("HOT"), QStringLiteral("TICKET")});
    }
    // The picked value is an index into the device list: 0 is the empty entry, 1 HOT and 2 TICKET.
    // No value means the user left the list alone, which is not the same as picking entry 0.
    MntPrinterLogic::SaveResult Save(const QString& name, std::optional<int> picked)
    {
        return logic.Save(QStringLiteral("Printer name"), name, QStringLiteral("Print queue"), picked);
    }
    static QString DeviceOf(long id) { return One("SELECT DeviceName FROM P_Printer WHERE id=?", {id}).toString(); }
    MntPrinterLogic logic;
};

TEST_F(MntPrinter, TheReplicationGroupDecidesWhatCanBeChanged)
{
    using M = PrinterMode;
    struct Case {
        M mode;
        double group;
        bool rows;
        PrinterControls expected; // name, device, save, cancel, add, remove, edit, list
    };
    // Viewing never opens the entry fields, and editing or adding closes the list and its buttons.
    // Group 2 may edit but not add or remove, and may change only the queue; group 1 may change
    // only the name; 99 and 5 may change both. Without rows, remove and edit go off, while add
    // still follows the group.
    const Case cases[] = {
        {M::Viewing, 99, true, {false, false, false, false, true, true, true, true}},
        {M::Viewing, 2, true, {false, false, false, false, false, false, true, true}},
        {M::Viewing, 99, false, {false, false, false, false, true, false, false, true}},
        {M::Viewing, 2, false, {false, false, false, false, false, false, false, true}},
        {M::Editing, 1, true, {true, false, true, true, false, false, false, false}},
        {M::Adding, 1, true, {true, false, true, true, false, false, false, false}},
        {M::Editing, 2, true, {false, true, true, true, false, false, false, false}},
        {M::Editing, 99, true, {true, true, true, true, false, false, false, false}},
        {M::Adding, 5, false, {true, true, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, since the checks below are the same for all of them.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " group " << c.group << " rows " << c.rows);
        const PrinterControls got = PrinterEnableMatrix(c.mode, c.group, c.rows);
        const PrinterControls& e = c.expected;
        EXPECT_EQ(got.name, e.name);
        EXPECT_EQ(got.device, e.device);
        EXPECT_EQ(got.save, e.save);
        EXPECT_EQ(got.cancel, e.cancel);
        EXPECT_EQ(got.add, e.add);
        EXPECT_EQ(got.remove, e.remove);
        EXPECT_EQ(got.edit, e.edit);
        EXPECT_EQ(got.list, e.list);
    }
}

TEST_F(MntPrinter, ANewPrinterIsSavedWithThePickedQueueAndOnlyThenReportedSaved)
{
    // Index 1 must store HOT, the entry's queue name, and not the index. The apostrophe in the
    // name would break a statement built by plain quoting.
    logic.New();
    EXPECT_EQ(Save(QStringLiteral("Pass's printer"), 1), MntPrinterLogic::SaveResult::Saved);
    const long id = logic.LastSavedId();
    // The two printers already there hold ids 1 and 2, so the new row gets 3.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(One("SELECT PrinterName FROM P_Printer WHERE id=?", {id}).toString(), QStringLiteral("Pass's printer"));
    EXPECT_EQ(DeviceOf(id), QStringLiteral("HOT"));
    EXPECT_TRUE(Shown(3171));
    EXPECT_EQ(logic.Mode(), PrinterMode::Viewing);
    // The list must hold the new printer right after the save, without the caller loading it
    // again.
    EXPECT_EQ(logic.List().back().name, QStringLiteral("Pass's printer"));
}

TEST_F(MntPrinter, NamesMustBeGivenAndUniqueButAPrinterMayKeepItsOwn)
{
    logic.New();
    // A name of blanks counts as no name. The refused entry stays open, so the next Save goes on
    // with it without another New.
    EXPECT_EQ(Save(QStringLiteral("  "), 1), MntPrinterLogic::SaveResult::Invalid);
    EXPECT_EQ(logic.LastInvalid(), MntPrinterLogic::Invalid::Name);
    EXPECT_TRUE(Shown(340));
    user.shown.clear();
    // Differs from printer 1's "Hot line" only in case, so names are compared without regard to
    // it.
    EXPECT_EQ(Save(QStringLiteral("hot LINE"), 1), MntPrinterLogic::SaveResult::Invalid);
    EXPECT_EQ(logic.LastInvalid(), MntPrinterLogic::Invalid::Duplicate);
    EXPECT_TRUE(Shown(3172));
    // Still the two printers from the start: neither refused save left a row.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Printer").toInt(), 2);

    // The duplicate check has to leave out the record being edited, or no printer could be saved
    // under its unchanged name.
    logic.Edit(*logic.Find(1));
    EXPECT_EQ(Save(QStringLiteral("Hot line"), std::nullopt), MntPrinterLogic::SaveResult::Saved);
}

TEST_F(MntPrinter, TheStoredQueueStaysUnlessAnotherIsPicked)
{
    // BAR is not on this workstation: the list shows the empty entry, the save keeps BAR.
    const auto bar = logic.Find(2);
    ASSERT_TRUE(bar);
    // Index 0 is also what an unknown queue maps to. A save that stored whatever the list displays
    // would therefore wipe BAR, which is why an untouched list is passed as no value.
    EXPECT_EQ(logic.DeviceIndex(bar->device), 0);
    logic.Edit(*bar);
    EXPECT_EQ(Save(QStringLiteral("Bar counter"), std::nullopt), MntPrinterLogic::SaveResult::Saved);
    EXPECT_EQ(DeviceOf(2), QStringLiteral("BAR"));
    // A group-1 site maps no queue and so never blanks one.
    Exec("INSERT INTO S_ReplicationTable (TableName,RepGroupId) VALUES ('P_Printer',1)");
    qv::g().gRepGroupId = 1;
    // The record is looked up again before each edit, so that the edit starts from what the last
    // save wrote; a stale one could be taken for a change made elsewhere.
    logic.Edit(*logic.Find(2));
    EXPECT_EQ(Save(QStringLiteral("Bar"), std::nullopt), MntPrinterLogic::SaveResult::Saved);
    EXPECT_EQ(DeviceOf(2), QStringLiteral("BAR"));
    // Picking the empty entry on purpose clears it where no queue is required.
    qv::g().gRepGroupId = 99;
    logic.Edit(*logic.Find(2));
    // The same entry 0 that was only displayed before is now picked, and so it replaces BAR.
    EXPECT_EQ(Save(QStringLiteral("Bar"), 0), MntPrinterLogic::SaveResult::Saved);
    EXPECT_EQ(DeviceOf(2), QString());
}

TEST_F(MntPrinter, TheNoPrinterEntryIsNeverStoredAsAQueue)
{
    // The first list holds the texts shown, the second the queue names stored, matched by
    // position. Entry 0 shows a notice but stands for an empty name, and that empty name is what
    // must reach the table.
    logic.SetDeviceList({QStringLiteral("(No Printer Installed)")}, {QString()});
    logic.New();
    EXPECT_EQ(Save(QStringLiteral("Pass"), 0), MntPrinterLogic::SaveResult::Saved);
    EXPECT_EQ(DeviceOf(logic.LastSavedId()), QString());
}

TEST_F(MntPrinter, ASiteOutsideGroupsOneAnd99MustNameTheQueue)
{
    qv::g().gRepGroupId = 5;
    EXPECT_TRUE(logic.DeviceRequired());
    logic.New();
    // The name is valid, so only the empty queue can cause the refusal. In group 99 the same pick
    // is accepted.
    EXPECT_EQ(Save(QStringLiteral("Pass"), 0), MntPrinterLogic::SaveResult::Invalid);
    EXPECT_EQ(logic.LastInvalid(), MntPrinterLogic::Invalid::Device);
    // The requirement follows the global at the time of the call; the logic object does not need
    // to be set up again.
    qv::g().gRepGroupId = 1;
    EXPECT_FALSE(logic.DeviceRequired());
}

TEST_F(MntPrinter, APrinterChangedOnAnotherWorkstationIsNotOverwritten)
{
    // Edit takes the record as it was before the update below, which goes straight to the table as
    // another workstation's save would.
    logic.Edit(*logic.Find(1));
    Exec("UPDATE P_Printer SET DeviceName='TICKET', LastUpdated='2026-03-04 18:31:00' WHERE id=1");
    EXPECT_EQ(Save(QStringLiteral("Grill"), 1), MntPrinterLogic::SaveResult::Conflict);
    EXPECT_TRUE(Shown(96003));
    EXPECT_FALSE(Shown(3171));
    // Both columns are checked because the refused save carried a new name and another queue,
    // Grill and HOT; neither may get through.
    EXPECT_EQ(DeviceOf(1), QStringLiteral("TICKET"));
    EXPECT_EQ(One("SELECT PrinterName FROM P_Printer WHERE id=1").toString(), QStringLiteral("Hot line"));
}

TEST_F(MntPrinter, AFailedWriteIsNotReportedAsSaved)
{
    // The trigger makes SQLite abort the insert itself, so validation passes and the failure comes
    // from the write. Being temporary, it goes away with the connection.
    Exec("CREATE TEMP TRIGGER fail_printer BEFORE INSERT ON P_Printer BEGIN SELECT RAISE(ABORT,'disk full'); END");
    logic.New();
    EXPECT_EQ(Save(QStringLiteral("Pass"), 1), MntPrinterLogic::SaveResult::Failed);
    EXPECT_FALSE(Shown(3171));
    // The entry stays open after a failure, so what was typed can be saved again.
    EXPECT_EQ(logic.Mode(), PrinterMode::Adding);
}

TEST_F(MntPrinter, CancelOffersToSaveAndAlwaysReturnsToViewing)
{
    logic.New();
    user.Answer(qv::vbYes);
    // Yes runs the save with the values handed in, here entry 2, TICKET. The return value tells
    // whether the entry was saved, not whether it was closed.
    EXPECT_TRUE(logic.Cancel(QStringLiteral("Printer name"), QStringLiteral("Pass"), QStringLiteral("Print queue"), 2));
    EXPECT_TRUE(Shown(3170));
    EXPECT_EQ(DeviceOf(3), QStringLiteral("TICKET"));
    EXPECT_EQ(logic.Mode(), PrinterMode::Viewing);

    logic.Edit(*logic.Find(1));
    user.Answer(qv::vbNo);
    // No drops the new name and the new queue, yet the mode still goes back to viewing.
    EXPECT_FALSE(logic.Cancel(QStringLiteral("Printer name"), QStringLiteral("Renamed"), QStringLiteral("Print queue"), 2));
    EXPECT_EQ(One("SELECT PrinterName FROM P_Printer WHERE id=1").toString(), QStringLiteral("Hot line"));
    EXPECT_EQ(logic.Mode(), PrinterMode::Viewing);
}

TEST_F(MntPrinter, ADeleteNeedsTheTypedConfirmation)
{
    Exec("INSERT INTO P_Printer (id,PrinterName,DeviceName) VALUES (3,'Spare','TICKET')"); // no item prints there
    // The answers are used up in order: the first Delete is declined and leaves the row, the
    // second is confirmed and removes it.
    user.safeConfirmAnswers = {false, true};
    EXPECT_FALSE(logic.Delete(3));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Printer WHERE id=3").toInt(), 1);
    EXPECT_TRUE(logic.Delete(3));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Printer WHERE id=3").toInt(), 0);
    ASSERT_EQ(user.safeConfirmAsked.size(), 2u);
    EXPECT_EQ(user.safeConfirmAsked[0], bas_common::GetLangText(302));
}

TEST_F(MntPrinter, APrinterItemsUseIsNotDeleted)
{
    // The bar's items print on printer 2.
    ASSERT_GT(One("SELECT COUNT(*) FROM P_FoodItem WHERE PrinterId=2").toInt(), 0);
    // The refused Delete must not use this answer; it is still waiting for the second Delete at
    // the end.
    user.safeConfirmAnswers = {true};
    EXPECT_FALSE(logic.Delete(2));
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(37003));
    // The check for items comes before the confirmation, so the user is not asked to confirm a
    // delete that cannot happen.
    EXPECT_TRUE(user.safeConfirmAsked.empty());
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Printer WHERE id=2").toInt(), 1);
    // Free again once the item prints elsewhere.
    Exec("UPDATE P_FoodItem SET PrinterId=1 WHERE PrinterId=2");
    EXPECT_TRUE(logic.Delete(2));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Printer WHERE id=2").toInt(), 0);
}

} // namespace
