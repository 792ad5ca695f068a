#include "core/LangText.h"
#include "support/TestSupport.h"

using namespace bas_common;

namespace {

class LangTexts : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        auto& l = *qv::g().gLangConn;
        l.Execute(QStringLiteral("INSERT OR REPLACE INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (990001, 'One', NULL, 'Three')"));
        l.Execute(QStringLiteral("INSERT OR REPLACE INTO RptLang (id, Lang1, Lang2, Lang3) VALUES (990002, 'Total\\nDue', 'x', 'y')"));
        // The name tables, where the delivered language database does not supply them yet.
        l.ExecuteScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS SystemFunctionGroup (FunctionGroupCode TEXT, FunctionGroupName TEXT, FunctionGroupName2 TEXT, FunctionGroupName3 TEXT);"
            "CREATE TABLE IF NOT EXISTS SystemFunction (FunctionCode TEXT, SysMenuCode TEXT, FunctionName TEXT, FunctionName2 TEXT, FunctionName3 TEXT);"
            "CREATE TABLE IF NOT EXISTS SysRole (RoleCode TEXT, RoleNameLang1 TEXT, RoleNameLang2 TEXT, RoleNameLang3 TEXT);"
            "CREATE TABLE IF NOT EXISTS SysMenu (MenuCode TEXT, MenuDescription TEXT, MenuDescription2 TEXT, MenuDescription3 TEXT);"
            "INSERT INTO SystemFunctionGroup VALUES ('TGRP', 'Group', 'Group2', NULL);"
            "INSERT INTO SystemFunction VALUES ('TF1', 'TMENU1', 'Void check', 'Void2', 'Void3');"
            "INSERT INTO SystemFunction VALUES ('TF2', 'TMENU2', NULL, NULL, NULL);"
            "INSERT INTO SysRole VALUES ('TROLE', 'Cashier', 'Cashier2', 'Cashier3');"
            "INSERT INTO SysMenu VALUES ('TMENU2', 'Menu two', 'Menu two 2', 'Menu two 3');"));
    }
};

} // namespace

TEST_F(LangTexts, ColumnByLanguageAndMarkers)
{
    struct Case {
        long index;
        long id;
        const char* expected;
    } cases[] = {
        {0, 990001, "One"}, {1, 990001, "??"}, {2, 990001, "Three"}, {5, 990001, "One"}, {-1, 990001, "One"},
        {0, 990099, "?"},   {1, 305, "警告"},  {0, 305, "Warning"},
    };
    for (const auto& c : cases) {
        qv::g().gLangIndex = c.index;
        EXPECT_EQ(GetLangText(c.id), QString::fromUtf8(c.expected)) << c.index << " " << c.id;
    }
    qv::g().gLangIndex = 0;
    EXPECT_EQ(GetRptText(990002), QStringLiteral("Total\r\nDue"));
    EXPECT_EQ(GetRptText(990099), QStringLiteral("?"));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(LangTexts, FailingLookupIsShownAndGivesBlank)
{
    qv::g().gLangConn->Close();
    EXPECT_EQ(GetLangText(305), QString());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].title, QStringLiteral("qvane134"));
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral(" - ")));
    EXPECT_THROW(GetRoleName(QStringLiteral("TROLE")), qv::DbError); // the role lookup lets it reach the caller
}

TEST_F(LangTexts, NamesOfFunctionsGroupsRolesAndMenus)
{
    struct Case {
        const char* menu;
        const char* function;
        const char* expected;
    } cases[] = {
        {"", "", "??"},
        {"", "NOPE", "?"},
        {"TMENU2", "NOPE", "Menu two"},  // no function row: the menu's description
        {"TMENU2", "", "Menu two"},      // function with a Null name: the menu's description
        {"TMENU1", "", "Void check"},
        {"", "TF1", "Void check"},
        {"", "TF2", "?"},                // Null name and no menu code: the menu lookup finds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFunctionName(QLatin1String(c.menu), QLatin1String(c.function)), QLatin1String(c.expected))
            << c.menu << "/" << c.function;
    EXPECT_EQ(GetFunctionGroupName(QStringLiteral("TGRP")), QStringLiteral("Group"));
    qv::g().gLangIndex = 2;
    EXPECT_EQ(GetFunctionGroupName(QStringLiteral("TGRP")), QStringLiteral("??"));
    EXPECT_EQ(GetRoleName(QStringLiteral("TROLE")), QStringLiteral("Cashier3"));
    EXPECT_EQ(GetMenuDescription(QStringLiteral("NOPE")), QStringLiteral("?"));
}

TEST_F(LangTexts, CaptionCacheFollowsTheLanguage)
{
    LoadLangCaptions();
    auto& s = qv::g();
    EXPECT_EQ(s.gLangCap305, QStringLiteral("Warning"));
    EXPECT_EQ(s.gLangCap3034b, GetLangText(3034));
    EXPECT_EQ(s.gLangCap265a, GetLangText(265) + QStringLiteral("1"));
    EXPECT_EQ(s.gLangCap636_669, GetLangText(636) + QStringLiteral("\r\n") + GetLangText(669));
    EXPECT_EQ(GetResvStatusText(QStringLiteral("NOSHOW")), QStringLiteral("No-show"));
    EXPECT_EQ(GetResvStatusText(QStringLiteral("noshow")), QStringLiteral("noshow"));
    EXPECT_EQ(GetResvStatusText(QStringLiteral("WHATEVER")), QStringLiteral("WHATEVER"));

    s.gLangIndex = 1;
    LoadLangCaptions();
    EXPECT_EQ(s.gLangCap305, QStringLiteral("警告"));
    EXPECT_EQ(GetResvStatusText(QStringLiteral("SEATED")), QStringLiteral("已入座"));
}

TEST_F(LangTexts, FieldLabels)
{
    auto& c = *qv::g().gConn;
    c.Execute(QStringLiteral("UPDATE sysinfo SET paravalue='Allergies' WHERE paratype='UDF' AND paraname='RESV_UDF2'"));
    c.Execute(QStringLiteral("UPDATE sysinfo SET paravalue=NULL WHERE paratype='UDF' AND paraname='CUST_UDF3'"));
    // Names are matched exactly: a lower-case name is another name.
    c.Execute(QStringLiteral("UPDATE sysinfo SET paraname='cust_udf4', paravalue='lower' WHERE paratype='UDF' AND paraname='CUST_UDF4'"));
    qv::g().gUdfCust3 = QStringLiteral("old");
    LoadUdfLabels();
    EXPECT_EQ(qv::g().gUdfResv2, QStringLiteral("Allergies"));
    EXPECT_EQ(qv::g().gUdfCust3, QString());
    EXPECT_EQ(qv::g().gUdfCust4, QString());
}

// Each placeholder form filled in each language; every occurrence, case-sensitively.
TEST_F(LangTexts, PlaceholderFormsInEveryLanguage)
{
    auto& l = *qv::g().gLangConn;
    l.Execute(QStringLiteral("INSERT INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (990010, ?, ?, ?)"),
              {QStringLiteral("%s1 of %s2 (%s3/%s4/%s5) %s1 %S1"), QStringLiteral("%s2的%s1（%s3/%s4/%s5）%s1 %S1"),
               QStringLiteral("%s2的%s1（%s3/%s4/%s5）%s1 %S1")});
    l.Execute(QStringLiteral("INSERT INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (990011, ?, ?, ?)"),
              {QStringLiteral("&s1 to &s2, &s10\\n&s"), QStringLiteral("&s1至&s2，&s10\\n&s"),
               QStringLiteral("&s1至&s2，&s10\\n&s")});
    const char* const expectPercent[] = {"A of B (C/D/E) A %S1", "B的A（C/D/E）A %S1", "B的A（C/D/E）A %S1"};
    const char* const expectAmp[] = {"x to y, ten\r\n!", "x至y，ten\r\n!", "x至y，ten\r\n!"};
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        const QString p = FillPercentMarks(GetLangText(990010), {QStringLiteral("A"), QStringLiteral("B"),
                                                                 QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
        EXPECT_EQ(p, QString::fromUtf8(expectPercent[lang]));
        QString amp = ExpandLineMarks(GetLangText(990011));
        amp = FillAmpMarks(amp, {QStringLiteral("x"), QStringLiteral("y"), QString(), QString(), QString(), QString(),
                                 QString(), QString(), QString(), QStringLiteral("ten")});
        amp = FillAmpMark(amp, QStringLiteral("!"));
        EXPECT_EQ(amp, QString::fromUtf8(expectAmp[lang]));
    }
}
