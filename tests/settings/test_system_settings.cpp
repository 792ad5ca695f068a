// The database-wide settings of the settings dialog: reading through the catalogue, the save
// of changed keys only in one transaction, the interlocks, membership and check digits,
// colours and the meal periods of the automatic period change.
#include "SettingsFixture.h"
#include "settings/CloseSettingsLogic.h"
#include "settings/ColorSettingsLogic.h"
#include "settings/SystemSettingsLogic.h"

using namespace qv::syssettings;

namespace {

const QStringList kPrinters = {QString(), QStringLiteral("Laser")};

class SystemSettings : public qvtest::SettingsTest {};

} // namespace

// Whatever a key holds (each form, blank, Null, a text of no form, an entry of no list) and
// whether or not it has a row: opening the dialog and pressing OK untouched writes nothing.
TEST_F(SystemSettings, AnUntouchedOkStoresEveryKeyAsItWas)
{
    // All ten values are tried on every key whatever its form, so a number key also meets "zz" and
    // a flag also meets a date pattern.
    const std::vector<qv::Value> stored = {qv::Value(QStringLiteral("Y")),    qv::Value(QStringLiteral("y")),
                                           qv::Value(QStringLiteral("True")), qv::Value(QStringLiteral("-1")),
                                           qv::Value(QStringLiteral("0")),    qv::Value(QStringLiteral("12")),
                                           qv::Value(QStringLiteral("")),     qv::Value::null(),
                                           qv::Value(QStringLiteral("zz")),   qv::Value(QStringLiteral("yyyy/mm/dd"))};
    for (const KeySpec& keyDef : Keys()) {
        const QString key = QString::fromLatin1(keyDef.key);
        for (const qv::Value& v : stored) {
            SetSys(key, v);
            // Taken before Load, so a write made while opening the dialog would show up as a
            // difference too, not just one made by SaveAll.
            const QStringList before = Snapshot();
            SystemSettingsLogic logic;
            ASSERT_TRUE(logic.Load(kPrinters));
            // A value may be shown differently from how it is stored without counting as changed:
            // a blank RESLIST_REF_SEC shows as 1, yet its row must stay blank.
            EXPECT_TRUE(logic.ChangedKeys().empty()) << keyDef.key;
            SaveOutcome outcome;
            ASSERT_TRUE(SaveAll(outcome, logic)) << keyDef.key;
            EXPECT_EQ(Snapshot(), before) << keyDef.key << " " << v.toString().toStdString();
        }
        // Without a row, saving must not create one. The row is not put back, so later keys in the
        // loop run with the earlier ones missing.
        Exec(QStringLiteral("DELETE FROM sysinfo WHERE paratype='SYS' AND paraname='%1'").arg(key));
        const QStringList before = Snapshot();
        SystemSettingsLogic logic;
        ASSERT_TRUE(logic.Load(kPrinters));
        SaveOutcome outcome;
        ASSERT_TRUE(SaveAll(outcome, logic));
        EXPECT_EQ(Snapshot(), before) << keyDef.key << " without a row";
    }
}

// What the dialog shows is what the running program reads from the same text.
TEST_F(SystemSettings, TheDialogReadsEachKeyAsTheProgramDoes)
{
    struct Case {
        const char* key;
        qv::Value stored;
        const char* shown;
    };
    // The same text reads differently by key: "-1" shows as True for SHOW_CUST_LASTNAME but stays
    // "-1" for INTERNET_ENABLE, and "True" gives N for MEMBERSHIP_NO_FIX_LENGTH, which takes Y.
    // Blank or Null can fall back to a default, such as 1 for RESLIST_REF_SEC and MM/dd/yy for
    // DATE_FORMAT.
    const Case cases[] = {
        {"SHOW_CUST_LASTNAME", qv::Value(QStringLiteral("-1")), "True"},
        {"SHOW_CUST_LASTNAME", qv::Value(QStringLiteral("False")), "False"},
        {"SHOW_CUST_LASTNAME", qv::Value(QStringLiteral("  ")), "True"}, // blank default
        {"MEMBERSHIP_NO_FIX_LENGTH", qv::Value(QStringLiteral("Y")), "Y"},
        {"MEMBERSHIP_NO_FIX_LENGTH", qv::Value(QStringLiteral("True")), "N"},
        {"SHOW_EXTRA", qv::Value::null(), "N"},
        {"INTERNET_ENABLE", qv::Value(QStringLiteral("-1")), "-1"},
        {"INTERNET_ENABLE", qv::Value(QStringLiteral("0")), "0"},
        {"RES_TABLESTAT_RESET_BY_PERIOD", qv::Value(QStringLiteral("true")), "True"},
        {"IDLE_LOGOUT_MIN", qv::Value(QStringLiteral("12")), "12"},
        {"MAX_KEEP_COUNT", qv::Value(QStringLiteral("25")), "25"},
        {"RESLIST_REF_SEC", qv::Value(QStringLiteral("")), "1"},
        {"DATE_FORMAT", qv::Value(QStringLiteral("yyyy/mm/dd")), "yyyy/mm/dd"},
        {"DATE_FORMAT", qv::Value::null(), "MM/dd/yy"},
        {"MEMBERSHIP_NO_FORMAT", qv::Value(QStringLiteral("999999")), "999999"},
        {"NEXT_MEMBERSHIP_NO", qv::Value(QStringLiteral("")), "0"},
        {"REPORT_PRINT_DEVICE", qv::Value(QStringLiteral("Old Inkjet")), "Old Inkjet"},
        {"ORDERMENU_SIZE", qv::Value(QStringLiteral("2")), "2"},
    };
    // Rows are not reset between cases, and Load takes the stored INTERNET_ENABLE over into the
    // program. The check after the loop therefore depends on the order of the two INTERNET_ENABLE
    // cases.
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SetSys(key, c.stored);
        SystemSettingsLogic logic;
        ASSERT_TRUE(logic.Load(kPrinters));
        EXPECT_EQ(logic.Text(key), QString::fromLatin1(c.shown)) << c.key << " " << c.stored.toString().toStdString();
        const auto* keyDef = FindKey(key);
        // A value outside its list is offered as an entry of its own (option buttons have none).
        if ((keyDef->form == Form::Number || keyDef->form == Form::List) && key != QLatin1String("ORDERMENU_SIZE")) {
            EXPECT_TRUE(logic.Entries(key).contains(logic.Text(key))) << c.key;
        }
    }
    EXPECT_TRUE(qv::g().gInternetEnable == false); // the last INTERNET_ENABLE case stored "0"
}

TEST_F(SystemSettings, OpeningTheDialogTakesTheRowsOverEvenWhenCancelled)
{
    // The global starts opposite to the row stored below, so only Load can have turned it on.
    // SaveAll is not called in this test, which is the cancelled dialog.
    qv::g().gInternetEnable = false;
    qv::g().gResetWaitingListTicketPerDay = true;
    SetSys(QStringLiteral("INTERNET_ENABLE"), QStringLiteral("-1"));
    SetSys(QStringLiteral("RESET_WAITINGLIST_TICKET_PER_DAY"), qv::Value::null());
    SystemSettingsLogic logic;
    ASSERT_TRUE(logic.Load(kPrinters));
    EXPECT_TRUE(qv::g().gInternetEnable);
    EXPECT_EQ(logic.Text(QStringLiteral("INTERNET_ENABLE")), QStringLiteral("-1"));
    // Null has no default for this key: the program's value shows and stays.
    EXPECT_TRUE(logic.Flag(QStringLiteral("RESET_WAITINGLIST_TICKET_PER_DAY")));
}

TEST_F(SystemSettings, AChangedKeyIsStoredInItsFormAndReachesTheProgramAfterTheCommit)
{
    struct Case {
        const char* key;
        const char* value;
        const char* stored;
    };
    // 99'99 carries a quote that has to reach the row intact. The stamp count at the end is six
    // because there are six cases and each changes its key; a new case here raises it.
    const Case cases[] = {{"SHOW_EXTRA", "Y", "Y"},        {"SHOW_CUST_LASTNAME", "False", "False"},
                          {"INTERNET_ENABLE", "-1", "-1"}, {"MEMBERSHIP_NO_FORMAT", "99'99", "99'99"},
                          {"IDLE_LOGOUT_MIN", "25", "25"}, {"DATE_FORMAT", "dd/MM/yy", "dd/MM/yy"}};
    SystemSettingsLogic logic;
    ASSERT_TRUE(logic.Load(kPrinters));
    for (const Case& c : cases) logic.Set(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    EXPECT_FALSE(qv::g().gShowExtra); // not before the commit
    SaveOutcome outcome;
    ASSERT_TRUE(SaveAll(outcome, logic));
    for (const Case& c : cases) EXPECT_EQ(Sys(QString::fromLatin1(c.key)).toString(), QString::fromLatin1(c.stored)) << c.key;
    EXPECT_TRUE(qv::g().gShowExtra);
    EXPECT_FALSE(qv::g().gShowCustLastname);
    EXPECT_TRUE(qv::g().gInternetEnable);
    EXPECT_EQ(qv::g().gMembershipNoFormat, QStringLiteral(">99'99"));
    EXPECT_EQ(qv::g().gIdleLogoutMin, 25);
    EXPECT_EQ(qv::g().gDateFormat, QStringLiteral("dd/MM/yy"));
    // Only the changed rows carry the audit stamp.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE LastUpdated IS NOT NULL")).toInt(), 6);
}

TEST_F(SystemSettings, AKeyChangedElsewhereRollsEverythingBack)
{
    SystemSettingsLogic logic;
    ColorSettingsLogic colors;
    ASSERT_TRUE(logic.Load(kPrinters));
    ASSERT_TRUE(colors.Load(0));
    logic.SetFlag(QStringLiteral("SHOW_EXTRA"), true);
    logic.Set(QStringLiteral("DATE_FORMAT"), QStringLiteral("dd/MM/yy"));
    ASSERT_TRUE(colors.SetColor(0, QColor(Qt::red)));
    // This comes after Load and the edits, so the row no longer holds what the dialog read. The
    // snapshot follows it, because the other workstation's text must survive the rollback.
    SetSys(QStringLiteral("DATE_FORMAT"), QStringLiteral("MM/dd/yy ")); // another workstation
    const QStringList before = Snapshot();
    SaveOutcome outcome;
    // SHOW_EXTRA and the colour have no conflict of their own, but they share the transaction with
    // DATE_FORMAT and so must not be stored either.
    EXPECT_FALSE(SaveAll(outcome, logic, colors));
    EXPECT_TRUE(outcome.conflict);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(qv::g().gShowExtra);
    EXPECT_FALSE(SaveFailureText(outcome).isEmpty());
}

TEST_F(SystemSettings, AFailingWriteStoresNothing)
{
    SystemSettingsLogic logic;
    ColorSettingsLogic colors;
    CloseSettingsLogic close;
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Day');"
         "INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId) VALUES (1,1);"
         "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES (1,1,'Lunch');");
    ASSERT_TRUE(logic.Load(kPrinters));
    ASSERT_TRUE(colors.Load(0));
    ASSERT_TRUE(close.Load());
    logic.SetFlag(QStringLiteral("SHOW_EXTRA"), true);
    logic.SetFlag(QStringLiteral("MANUAL_DAY_CLOSE"), true);
    ASSERT_TRUE(colors.SetColor(1, QColor(Qt::blue)));
    close.SetAutoChange(0, true);
    logic.SetFlag(QStringLiteral("SHOW_SURCHARGE"), true);
    // RAISE(ABORT) makes any update of P_MealPeriodItem fail, while sysinfo can still be written.
    // The trigger comes after the loads and before the save, so only the save meets it; the
    // settings and the colour must then be undone with the refused tick.
    Exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON P_MealPeriodItem BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList before = Snapshot();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic, colors, close));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(One(QStringLiteral("SELECT isAutoChange FROM P_MealPeriodItem")).toInt(), 0);
    EXPECT_FALSE(qv::g().gShowExtra);
    EXPECT_FALSE(qv::g().gManualDayClose);
}

TEST_F(SystemSettings, AChangeMadeAfterTheRowsCouldNotBeReadIsNotReportedAsSaved)
{
    // A table of the settings' name in the connection's own schema hides the rows while they load.
    Exec("CREATE TEMP TABLE sysinfo (id INTEGER)");
    SystemSettingsLogic logic;
    EXPECT_FALSE(logic.Load(kPrinters));
    // The temp prefix limits the drop to the hiding table. From here the real rows can be read
    // again, so the refusal further down has to come from the logic remembering that its Load
    // failed.
    Exec("DROP TABLE temp.sysinfo");
    const bool extra = qv::g().gShowExtra;
    // Untouched, OK closes as ever.
    SaveOutcome outcome;
    EXPECT_TRUE(SaveAll(outcome, logic));
    logic.SetFlag(QStringLiteral("SHOW_EXTRA"), !extra);
    const QStringList before = Snapshot();
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(qv::g().gShowExtra, extra);
}

TEST_F(SystemSettings, EachInterlockFollowsItsSource)
{
    struct Case {
        const char* source;
        const char* value;
        const char* target;
        Rule::Aspect aspect;
        bool expected;
    };
    // Several rules enable a control when its source is on, but SHOW_SETTLE_CHECK_LAYOUT and
    // MANUAL_PERIOD_CLOSE work the other way and disable theirs. For MEMBERSHIP_NO_FORMAT the text
    // decides: 999999 allows automatic numbers, AAAAAA does not.
    const Case cases[] = {
        {"SHOW_CUST_LASTNAME", "False", "ckLastNameFirst", Rule::Enabled, false},
        {"SHOW_CUST_LASTNAME", "True", "ckLastNameFirst", Rule::Enabled, true},
        {"SHOW_SETTLE_CHECK_LAYOUT", "True", "ckPrintInvoiceRequestCheck", Rule::Enabled, false},
        {"AUTO_NOSHOW_MGT", "False", "cboKeepCounts", Rule::Enabled, false},
        {"AUTO_NOSHOW_MGT", "True", "cboPassInterval", Rule::Enabled, true},
        {"CHECK_NO_FIX_LENGTH", "N", "txtCheckNoDigits", Rule::Enabled, false},
        {"CHECK_NO_FIX_LENGTH", "Y", "txtCheckNoDigits", Rule::Enabled, true},
        {"MANUAL_DAY_CLOSE", "False", "ckResTableStatDayClose", Rule::Enabled, false},
        {"MANUAL_PERIOD_CLOSE", "True", "lvPeriod", Rule::Enabled, false},
        {"MANUAL_PERIOD_CLOSE", "False", "lvPeriod", Rule::Enabled, true},
        {"INTERNET_ENABLE", "0", "tab_5", Rule::Enabled, false},
        {"INTERNET_ENABLE", "-1", "tab_5", Rule::Enabled, true},
        {"AUTO_DEPLETE_INVENTORY", "False", "optDepleteWhen_1", Rule::Enabled, false},
        {"MEMBERSHIP_NO_FORMAT", "AAAAAA", "ckAutoGenMbrNum", Rule::Enabled, false},
        {"MEMBERSHIP_NO_FORMAT", "999999", "ckAutoGenMbrNum", Rule::Enabled, true},
    };
    for (const Case& c : cases) {
        // A new logic for each case, with nothing saved, keeps one case's value from reaching the
        // next. RuleHolds answers from the edited value, before any save.
        SystemSettingsLogic logic;
        ASSERT_TRUE(logic.Load(kPrinters));
        logic.Set(QString::fromLatin1(c.source), QString::fromLatin1(c.value));
        EXPECT_EQ(logic.RuleHolds(QString::fromLatin1(c.target), c.aspect), c.expected) << c.source << "=" << c.value;
    }
}

TEST_F(SystemSettings, ServingBeforeCloseDecidesWhenStockIsDepleted)
{
    SystemSettingsLogic logic;
    ASSERT_TRUE(logic.Load(kPrinters));
    logic.SetFlag(QStringLiteral("AUTO_DEPLETE_INVENTORY"), true);
    logic.SetFlag(QStringLiteral("ALL_SERVE_BEFORE_CHECK"), true);
    logic.SelectDepletion(0);
    EXPECT_TRUE(logic.RuleHolds(QStringLiteral("optDepleteWhen_0"), Rule::Enabled));
    // Clearing this flag does two things: it disables option 0 and moves the choice made by
    // SelectDepletion(0) from serving to check close, so the disabled option does not stay
    // selected.
    logic.SetFlag(QStringLiteral("ALL_SERVE_BEFORE_CHECK"), false);
    EXPECT_FALSE(logic.RuleHolds(QStringLiteral("optDepleteWhen_0"), Rule::Enabled));
    EXPECT_TRUE(logic.Flag(QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")));
    EXPECT_FALSE(logic.Flag(QStringLiteral("DEPLETE_INV_WHEN_SERVE")));
    logic.SetFlag(QStringLiteral("ALL_SERVE_BEFORE_CHECK"), true); // the choice stays
    EXPECT_TRUE(logic.Flag(QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")));
}

TEST_F(SystemSettings, BothDepletionFlagsSetShowDepletionAtCheckClose)
{
    // The two flags are alternatives, yet both rows can hold True. Load settles it by keeping the
    // check-close flag and dropping the serve flag in what it shows.
    SetSys(QStringLiteral("DEPLETE_INV_WHEN_SERVE"), QStringLiteral("True"));
    SetSys(QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK"), QStringLiteral("True"));
    SystemSettingsLogic logic;
    ASSERT_TRUE(logic.Load(kPrinters));
    EXPECT_FALSE(logic.Flag(QStringLiteral("DEPLETE_INV_WHEN_SERVE")));
    EXPECT_TRUE(logic.Flag(QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")));
}

TEST_F(SystemSettings, MembershipNumbersFollowTheirFormat)
{
    // A format of nine digit places is too long and one of eight fits. Ten letter places pass, so
    // the limit is not on length alone.
    EXPECT_TRUE(FormatTooLong(QStringLiteral("999999999")));
    EXPECT_FALSE(FormatTooLong(QStringLiteral("99999999")));
    EXPECT_FALSE(FormatTooLong(QStringLiteral("AAAAAAAAAA")));
    // FilterFormatKey returns the character to enter, or a null one to refuse the key. Lower case
    // is raised, so a becomes A, while b and 8 are refused. A format stops at 16 characters: the
    // sixteenth 9 is accepted and the seventeenth refused.
    EXPECT_EQ(FilterFormatKey(QString(), u'a'), QChar(u'A'));
    EXPECT_EQ(FilterFormatKey(QString(), u'?'), QChar(u'?'));
    EXPECT_TRUE(FilterFormatKey(QString(), u'b').isNull());
    EXPECT_TRUE(FilterFormatKey(QString(), u'8').isNull());
    EXPECT_TRUE(FilterFormatKey(QString(16, u'9'), u'9').isNull());
    EXPECT_EQ(FilterFormatKey(QString(15, u'9'), u'9'), QChar(u'9'));
    struct Case {
        const char* format;
        bool fix;
        const char* next;
        const char* shown;
    };
    // With a fixed length, a number is padded with zeros to the width of a digit format, so 42
    // under 999999 gives 000042; without it, leading zeros go, so 000042 gives 42 and blank gives
    // 0. A letter format does not pad (0042 stays), and a number longer than its format is not cut
    // (12345 under 999).
    const Case cases[] = {{"999999", true, "42", "000042"}, {"999999", false, "000042", "42"}, {"AAAAAA", false, "000042", "42"},
                          {"AAAAAA", false, "", "0"},       {"AAAAAA", true, "0042", "0042"},  {"999", true, "12345", "12345"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatNextMembershipNo(QString::fromLatin1(c.format), c.fix, QString::fromLatin1(c.next)),
                  QString::fromLatin1(c.shown))
            << c.format << " " << c.next;
}

TEST_F(SystemSettings, TheNextMembershipNumberMustBeFreeOnlyWhileItIsHandedOut)
{
    Exec("INSERT INTO P_Customer (cust_id, membership_no) VALUES (1,'000042');");
    SystemSettingsLogic logic;
    ASSERT_TRUE(logic.Load(kPrinters));
    logic.Set(QStringLiteral("MEMBERSHIP_NO_FORMAT"), QStringLiteral("999999"));
    logic.Set(QStringLiteral("NEXT_MEMBERSHIP_NO"), QStringLiteral("000042"));
    // 000042 belongs to a customer, but with automatic numbering off it is not handed out, so it
    // counts as free. Turning numbering on makes the same number a clash, and 000043 settles it.
    // All of this is judged on the edited values, before any save.
    logic.SetFlag(QStringLiteral("MEMBERSHIP_NO_AUTO_GENERATE"), false);
    EXPECT_TRUE(logic.NextMembershipNoFree());
    logic.SetFlag(QStringLiteral("MEMBERSHIP_NO_AUTO_GENERATE"), true);
    EXPECT_FALSE(logic.NextMembershipNoFree());
    logic.Set(QStringLiteral("NEXT_MEMBERSHIP_NO"), QStringLiteral("000043"));
    EXPECT_TRUE(logic.NextMembershipNoFree());
}

TEST_F(SystemSettings, CheckDigitsStayBetweenThreeAndTwelve)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool valid;
    };
    // Normalising and range checking are separate: 2 and 13 come back unchanged and fail the
    // range, not clamped to 3 or 12. The text abc becomes 0 and so fails too, 007 loses its zeros,
    // and 7.5 is kept and passes.
    const Case cases[] = {{"2", "2", false},   {"3", "3", true},     {"12", "12", true}, {"13", "13", false},
                          {"abc", "0", false}, {"7.5", "7.5", true}, {"007", "7", true}};
    for (const Case& c : cases) {
        const QString shown = NormaliseDigits(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(DigitsInRange(shown), c.valid) << c.typed;
    }
}

TEST_F(SystemSettings, EachEditionShowsItsTabs)
{
    // Hidden tabs and hidden frames are separate sets: edition 0 hides no tab yet still hides
    // fraPrint, which edition 2 shows.
    EXPECT_EQ(LayoutFor(2).hiddenTabs, (std::set<int>{7, 8}));
    EXPECT_TRUE(LayoutFor(2).shown.count(QStringLiteral("fraPrint")));
    EXPECT_EQ(LayoutFor(1).hiddenTabs, (std::set<int>{0, 1, 2, 3, 5, 7}));
    EXPECT_TRUE(LayoutFor(1).hidden.count(QStringLiteral("fraInet")));
    EXPECT_TRUE(LayoutFor(0).hiddenTabs.empty());
    EXPECT_TRUE(LayoutFor(0).hidden.count(QStringLiteral("fraPrint")));
}

TEST_F(SystemSettings, ColoursPerEditionWithBlackAndReservedRefused)
{
    ColorSettingsLogic reservation;
    ASSERT_TRUE(reservation.Load(2));
    QStringList keys;
    for (const auto& e : reservation.Entries()) keys << e.key;
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"TABLE_ARRIVED", "TABLE_ASSIGNED", "TABLE_AVAILABLE", "TABLE_BLOCKED", "TABLE_SEATED"}));

    // This must come before dineIn loads. It leaves a row with a lower-case name and no value,
    // which must still be one of the eight entries, keep its caption and read as white.
    Exec("UPDATE sysinfo SET paraname='table_ordered', paravalue=NULL WHERE paraname='TABLE_ORDERED';");
    ColorSettingsLogic dineIn;
    ASSERT_TRUE(dineIn.Load(0));
    ASSERT_EQ(dineIn.Entries().size(), 8u);
    int reserved = -1, ordered = -1, blocked = -1;
    for (int i = 0; i < 8; ++i) {
        if (dineIn.Entries()[static_cast<size_t>(i)].key == QLatin1String("TABLE_BLOCKED")) blocked = i;
        EXPECT_NE(dineIn.Entries()[static_cast<size_t>(i)].key, QStringLiteral("TABLE_SEATED"));
        if (dineIn.Entries()[static_cast<size_t>(i)].key == QLatin1String("TABLE_RESERVED")) reserved = i;
        if (dineIn.Entries()[static_cast<size_t>(i)].key == QLatin1String("table_ordered")) ordered = i;
    }
    ASSERT_GE(ordered, 0);
    EXPECT_EQ(dineIn.Entries()[static_cast<size_t>(ordered)].captionId, 3349); // lower-case key still named
    EXPECT_EQ(dineIn.Color(ordered), QColor(Qt::white));                       // blank is white
    // The stored number has red in its lowest byte: 255 is pure red, and 16711680 = 255 * 65536 is
    // pure blue.
    EXPECT_EQ(ColorSettingsLogic::ToColor(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(ColorSettingsLogic::ToColor(QStringLiteral("16711680")), QColor(0, 0, 255));
    // Black is refused on an entry that takes other colours, and TABLE_RESERVED refuses even
    // green. Neither call may leave an edit behind: the last count expects stamps on the two
    // accepted colours only.
    EXPECT_FALSE(dineIn.SetColor(ordered, QColor(0, 0, 0)));
    EXPECT_FALSE(dineIn.SetColor(reserved, QColor(Qt::green)));
    ASSERT_TRUE(dineIn.SetColor(ordered, QColor(0, 0, 255)));
    ASSERT_TRUE(dineIn.SetColor(blocked, QColor(1, 2, 3)));
    SaveOutcome outcome;
    ASSERT_TRUE(SaveAll(outcome, dineIn));
    // Read back under the lower-case name, so the save must keep the spelling it found. Blue, 255
    // in the third byte, is stored as 16711680.
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='table_ordered'")).toString(),
              QStringLiteral("16711680"));
    EXPECT_EQ(qv::g().gColorTableBlocked, 1 + 2 * 256 + 3 * 65536); // the floor plans' colours follow
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paratype='COLOR' AND LastUpdated IS NOT NULL")).toInt(), 2);
}

TEST_F(SystemSettings, TheAutomaticPeriodsAreTheActiveOnesByNameAndOnlyChangedTicksAreWritten)
{
    // Supper is inserted first but sorts after Breakfast, and Old is ticked but has status D, so
    // two periods are left. A tick is stored as -1.
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Day');"
         "INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId) VALUES (1,1);"
         "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, isAutoChange, rec_status) VALUES"
         " (1,1,'Supper',0,'A'),(2,1,'Breakfast',-1,'A'),(3,1,'Old',-1,'D');");
    CloseSettingsLogic close;
    ASSERT_TRUE(close.Load());
    ASSERT_EQ(close.Periods().size(), 2u);
    EXPECT_EQ(close.Periods()[0].desc, QStringLiteral("Day - Breakfast"));
    EXPECT_TRUE(close.Periods()[0].autoChange);
    EXPECT_FALSE(close.Periods()[1].autoChange);
    // Index 1 is the position in the sorted list, which is Supper with Service_Item_Id 1.
    // Breakfast's tick is unchanged, so its row is not written and the count of stamped rows is 1.
    close.SetAutoChange(1, true);
    SaveOutcome outcome;
    ASSERT_TRUE(SaveAll(outcome, close));
    EXPECT_EQ(One(QStringLiteral("SELECT isAutoChange FROM P_MealPeriodItem WHERE Service_Item_Id=1")).toInt(), -1);
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_MealPeriodItem WHERE LastUpdated IS NOT NULL")).toInt(), 1);
}
