// The workstation settings: print switches, kitchen switch, table methods, ticket printer and
// the next check number, which moves the check-number sequence.
#include "SettingsFixture.h"
#include "core/Registry.h"
#include "rules/Checks.h"
#include "settings/LSysInfoLogic.h"

#include <QFile>

using namespace qv::syssettings;

namespace {

// These tests drive LSysInfoLogic against the fixture's database and settings store. A typical one
// prepares rows, calls Load, changes values through the setters and hands the logic to SaveAll,
// then compares the stored rows with the qv::g() globals. Where a save must fail, a Snapshot taken
// just before it shows that no row moved, and the globals must keep their old values too. In the
// printer list, index 0 has no device, and 1 and 2 differ only in case.
const std::vector<QString> kPrinterNames = {QString(), QStringLiteral("Laser"), QStringLiteral("laser")};

class WorkstationSettings : public qvtest::SettingsTest {
protected:
    void SetPrn(const QString& name, const qv::Value& v)
    {
        // An UPDATE touches only a row that already exists. The value is bound, so a null Value
        // can be stored as NULL and not as text.
        qv::g().gConn->Execute(QStringLiteral("UPDATE l_sysinfo SET paravalue=? WHERE paratype='PRN' AND paraname=?"), {v, name});
    }
    bool Save(LSysInfoLogic& logic)
    {
        // The outcome is dropped here; tests that look at failed or conflict call SaveAll with
        // their own.
        SaveOutcome outcome;
        return SaveAll(outcome, logic);
    }
};

} // namespace

TEST_F(WorkstationSettings, PrintFlagsReadAsTheProgramReadsThem)
{
    struct Case {
        qv::Value stored;
        bool on;
    };
    // On may be spelt 1, -1 or true; empty text, 0 and NULL all mean off.
    const Case cases[] = {{qv::Value(QStringLiteral("")), false},    {qv::Value(QStringLiteral("1")), true},
                          {qv::Value(QStringLiteral("-1")), true},   {qv::Value(QStringLiteral("0")), false},
                          {qv::Value(QStringLiteral("true")), true}, {qv::Value::null(), false}};
    for (const Case& c : cases) {
        // The row has to change before Load, which reads it. Each case gets a new logic so that no
        // earlier value carries over.
        SetPrn(LSysInfoLogic::PreviewKey(4), c.stored);
        LSysInfoLogic logic;
        ASSERT_TRUE(logic.Load(kPrinterNames));
        EXPECT_EQ(logic.Preview(4), c.on) << c.stored.toString().toStdString();
        // The global already follows the stored row after loading, with no save in between.
        EXPECT_EQ(qv::g().gDinePrintPreviewWaitingList, c.on);
        // Untouched: nothing is written, the odd text stays.
        const QStringList before = Snapshot();
        ASSERT_TRUE(Save(logic));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(WorkstationSettings, SwitchedOffPrintingOffersNoPreviewAndChangesAreStored)
{
    LSysInfoLogic logic;
    ASSERT_TRUE(logic.Load(kPrinterNames));
    logic.SetDisable(8, true);
    logic.SetPreview(8, true);
    // Disabling takes away only the offer: the preview flag set above is kept and is still stored
    // as True below.
    EXPECT_FALSE(logic.PreviewEnabled(8));
    logic.SetKitchenSystem(true);
    logic.SetLocate(3, 7);
    ASSERT_TRUE(Save(logic));
    // A changed flag is written as the word True, not as 1 or -1.
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='QS_DISABLE_PRINT_INVOICE'")).toString(),
              QStringLiteral("True"));
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='QS_PRINT_PREVIEW_INVOICE'")).toString(),
              QStringLiteral("True"));
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='LOCATE_TABLE_BY_SETTLECHECK'")).toString(),
              QStringLiteral("3"));
    EXPECT_TRUE(qv::g().gQsDisablePrintInvoice);
    EXPECT_TRUE(qv::g().gEnableKitchenSystem);
    EXPECT_EQ(qv::g().gLocateTableBySettleCheck, 3);
}

TEST_F(WorkstationSettings, AChangeMadeAfterTheRowsCouldNotBeReadIsNotReportedAsSaved)
{
    // A table of the settings' name in the connection's own schema hides the rows while they load.
    Exec("CREATE TEMP TABLE l_sysinfo (id INTEGER)");
    LSysInfoLogic logic;
    // The hiding table has only an id column, so a query for paravalue fails outright where an
    // empty result would not.
    EXPECT_FALSE(logic.Load(kPrinterNames));
    // The real rows can be reached again from here, so the refusal below has to come from the
    // failed load that the logic remembers.
    Exec("DROP TABLE temp.l_sysinfo");
    const bool kitchen = qv::g().gEnableKitchenSystem;
    EXPECT_TRUE(Save(logic)); // untouched
    // Negating the current value makes this a real change whatever the default is.
    logic.SetKitchenSystem(!kitchen);
    const QStringList before = Snapshot();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(qv::g().gEnableKitchenSystem, kitchen);
}

TEST_F(WorkstationSettings, TheTicketPrinterMatchesExactlyAndNoPrinterIsStoredEmpty)
{
    qv::registry::SaveSetting(qv::g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER"),
                              QStringLiteral("laser"));
    LSysInfoLogic logic;
    ASSERT_TRUE(logic.Load(kPrinterNames));
    // Index 2, not 1: a match that ignored case would stop at "Laser", which comes first.
    EXPECT_EQ(logic.TicketPrinterIndex(), 2);
    logic.SelectTicketPrinter(1);
    ASSERT_TRUE(Save(logic));
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER")),
              QStringLiteral("Laser"));

    // No printer installed: the list's only entry has no device.
    LSysInfoLogic none;
    ASSERT_TRUE(none.Load({QString()}));
    EXPECT_EQ(none.TicketPrinterIndex(), -1); // "Laser" is kept, not lost
    // Choosing the empty entry is a decision, unlike the -1 above, so it does overwrite the kept
    // "Laser".
    none.SelectTicketPrinter(0);
    ASSERT_TRUE(Save(none));
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER")), QString());
}

// A ticket printer that the settings store cannot keep fails the whole save, as a row would.
TEST_F(WorkstationSettings, ATicketPrinterThatCannotBeKeptSavesNothing)
{
    LSysInfoLogic logic;
    ASSERT_TRUE(logic.Load(kPrinterNames));
    // The store's folder would lie below a plain file: nothing can be written there.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The root moves only after Load, so reading works and it is the save that meets the failure.
    qv::registry::SetRootForTests(dir.filePath(QStringLiteral("blocker/registry")));
    logic.SelectTicketPrinter(1);
    // A second change, bound for the database, shows that the row is not written when the printer
    // fails.
    logic.SetDisable(0, true);
    const QStringList before = Snapshot();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(qv::g().gTicketPrinter.isEmpty());
    EXPECT_FALSE(qv::g().gDineDisablePrintReceipt);
}

TEST_F(WorkstationSettings, CheckNumbersAreNormalisedAsTheNumberingFormatsThem)
{
    struct Case {
        const char* typed;
        bool fix;
        float digits;
        const char* shown;
    };
    // Without fixed length, leading zeros go: 007 becomes 7. With it, 7 is padded to 0007, and
    // 12345 is not cut to 3 digits. Text counts as 0, fractions are dropped and a negative number
    // ends at 0.
    const Case cases[] = {{"007", false, 4, "7"},      {"7", true, 4, "0007"},   {"abc", true, 4, "0000"},
                          {"12345", true, 3, "12345"}, {"12.5", false, 4, "12"}, {"-1.5", false, 4, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(LSysInfoLogic::NormaliseCheckNo(QString::fromLatin1(c.typed), c.fix, c.digits), QString::fromLatin1(c.shown))
            << c.typed;
}

TEST_F(WorkstationSettings, ACheckNumberInUseOrAlreadyDrawnIsRefused)
{
    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (1,'0057'),(2,'0060');");
    // 57 and 0057 are the same number, already used. 58 has no row but lies below the highest
    // serial, 60, so it counts as drawn.
    for (const char* n : {"57", "0057", "58", "60"}) {
        LSysInfoLogic logic;
        ASSERT_TRUE(logic.Load(kPrinterNames));
        logic.SetNextCheckNo(QString::fromLatin1(n));
        // The message list grows over the loop, so each refusal is measured as exactly one more.
        const size_t shown = user.shown.size();
        EXPECT_FALSE(logic.ValidGeneral()) << n;
        ASSERT_EQ(user.shown.size(), shown + 1);
    }
}

TEST_F(WorkstationSettings, ASavedCheckNumberIsTheNextCheckDrawn)
{
    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (1,'0057');");
    LSysInfoLogic logic;
    ASSERT_TRUE(logic.Load(kPrinterNames));
    logic.SetNextCheckNo(QStringLiteral("0100"));
    ASSERT_TRUE(logic.ValidGeneral());
    ASSERT_TRUE(Save(logic));
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='NEXT_CHECK_NO'")).toString(),
              QStringLiteral("0100"));
    // The next draw gives the saved number itself, so the sequence must stand just before it: 100,
    // not 101.
    EXPECT_EQ(qv::rules::DrawCheckNo(), 100);
}

TEST_F(WorkstationSettings, ACheckDrawnMeanwhileRollsTheSaveBack)
{
    LSysInfoLogic logic;
    ASSERT_TRUE(logic.Load(kPrinterNames));
    logic.SetNextCheckNo(QStringLiteral("5"));
    logic.SetKitchenSystem(true);
    // The number is still free at this point, so only a second check during the save can find the
    // clash.
    ASSERT_TRUE(logic.ValidGeneral());
    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (1,'5');"); // another workstation
    const QStringList before = Snapshot();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.conflict);
    // The snapshot already holds the other workstation's check; only this save's own rows must be
    // absent.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(qv::g().gEnableKitchenSystem);
}
