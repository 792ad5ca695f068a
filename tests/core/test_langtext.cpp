#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/Schema.h"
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
        l.Execute(
            QStringLiteral("INSERT OR REPLACE INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (990001, 'One', NULL, 'Three')"));
        l.Execute(
            QStringLiteral("INSERT OR REPLACE INTO RptLang (id, Lang1, Lang2, Lang3) VALUES (990002, 'Total\\nDue', 'x', 'y')"));
        // Rows the delivered names lack: Null names and a menu description.
        l.ExecuteScript(QStringLiteral(
            "INSERT INTO SystemFunctionGroup (FunctionGroupCode, FunctionGroupName, FunctionGroupName2, FunctionGroupName3)"
            " VALUES ('TGRP', 'Group', 'Group2', NULL);"
            "INSERT INTO SystemFunction (FunctionCode, SysMenuCode, FunctionName, FunctionName2, FunctionName3) VALUES"
            " ('TF1', 'TMENU1', 'Void check', 'Void2', 'Void3'), ('TF2', 'TMENU2', NULL, NULL, NULL);"
            "INSERT INTO SysRole (RoleCode, RoleNameLang1, RoleNameLang2, RoleNameLang3)"
            " VALUES ('TROLE', 'Cashier', 'Cashier2', 'Cashier3');"
            "INSERT INTO SysMenu (MenuCode, MenuDescription, MenuDescription2, MenuDescription3)"
            " VALUES ('TMENU2', 'Menu two', 'Menu two 2', 'Menu two 3');"));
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
        {0, 990001, "One"},  {1, 990001, "??"}, {2, 990001, "Three"}, {5, 990001, "One"},
        {-1, 990001, "One"}, {0, 990099, "?"},  {1, 305, "警告"},     {0, 305, "Warning"},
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

TEST_F(LangTexts, SeveralTextsInOneReadAreThoseReadOneByOne)
{
    const QList<long> numbers{990001, 990099, 305, 990001, 4140};
    for (const long index : {0L, 1L, 2L, 7L}) {
        qv::g().gLangIndex = index;
        const QHash<long, QString> texts = GetLangTexts(numbers);
        EXPECT_EQ(texts.size(), 4);
        for (const long n : numbers) EXPECT_EQ(texts.value(n), GetLangText(n)) << index << " " << n;
    }
    EXPECT_TRUE(user.shown.empty());
    qv::g().gLangIndex = 0;
    qv::g().gLangConn->Close();
    const QHash<long, QString> texts = GetLangTexts(numbers);
    EXPECT_EQ(texts.value(305, QStringLiteral("x")), QString());
    EXPECT_EQ(texts.value(990099, QStringLiteral("x")), QString());
    EXPECT_EQ(user.shown.size(), 1u); // said once, not once per text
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
        {"TMENU2", "NOPE", "Menu two"}, // no function row: the menu's description
        {"TMENU2", "", "Menu two"},     // function with a Null name: the menu's description
        {"TMENU1", "", "Void check"},
        {"", "TF1", "Void check"},
        {"", "TF2", "?"}, // Null name and no menu code: the menu lookup finds nothing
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
    c.Execute(QStringLiteral(
        "UPDATE sysinfo SET paraname='cust_udf4', paravalue='lower' WHERE paratype='UDF' AND paraname='CUST_UDF4'"));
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
    l.Execute(
        QStringLiteral("INSERT INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (990011, ?, ?, ?)"),
        {QStringLiteral("&s1 to &s2, &s10\\n&s"), QStringLiteral("&s1至&s2，&s10\\n&s"), QStringLiteral("&s1至&s2，&s10\\n&s")});
    const char* const expectPercent[] = {"A of B (C/D/E) A %S1", "B的A（C/D/E）A %S1", "B的A（C/D/E）A %S1"};
    const char* const expectAmp[] = {"x to y, ten\r\n!", "x至y，ten\r\n!", "x至y，ten\r\n!"};
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        const QString p = FillPercentMarks(GetLangText(990010), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                                                 QStringLiteral("D"), QStringLiteral("E")});
        EXPECT_EQ(p, QString::fromUtf8(expectPercent[lang]));
        QString amp = ExpandLineMarks(GetLangText(990011));
        amp = FillAmpMarks(amp, {QStringLiteral("x"), QStringLiteral("y"), QString(), QString(), QString(), QString(), QString(),
                                 QString(), QString(), QStringLiteral("ten")});
        amp = FillAmpMark(amp, QStringLiteral("!"));
        EXPECT_EQ(amp, QString::fromUtf8(expectAmp[lang]));
    }
}

// The delivered names, read through the lookups in each language.
TEST_F(LangTexts, DeliveredNamesOfFunctionsGroupsAndRoles)
{
    struct Case {
        long lang;
        const char* function;
        const char* group;
        const char* role;
    } cases[] = {
        {0, "Void check", "Operations", "Manager"},
        {1, "作廢帳單", "營業操作", "經理"},
        {2, "作废账单", "营业操作", "经理"},
    };
    for (const auto& c : cases) {
        qv::g().gLangIndex = c.lang;
        EXPECT_EQ(GetFunctionName(QString(), QStringLiteral("VOIDCHECK")), QString::fromUtf8(c.function)) << c.lang;
        EXPECT_EQ(GetFunctionGroupName(QStringLiteral("OPERATION")), QString::fromUtf8(c.group)) << c.lang;
        EXPECT_EQ(GetRoleName(QStringLiteral("MANAGER")), QString::fromUtf8(c.role)) << c.lang;
    }
    // A function guarding a menu entry is found by the entry's code as well.
    qv::g().gLangIndex = 0;
    EXPECT_EQ(GetFunctionName(QStringLiteral("DAYCLOSE"), QString()), QStringLiteral("Day close"));
    EXPECT_TRUE(user.shown.empty());
}

// Every function, group and role of the system database, for each system type, has a name in
// all three languages, and a function names the same menu entry in both databases.
TEST_F(LangTexts, EverySystemCodeHasItsNamesInEveryLanguage)
{
    auto& lang = *qv::g().gLangConn;
    struct Table {
        const char* sysSql;
        const char* langSql;
    } tables[] = {
        {"SELECT FunctionCode, SysMenuCode FROM P_SystemFunction",
         "SELECT FunctionName, FunctionName2, FunctionName3, SysMenuCode FROM SystemFunction WHERE FunctionCode=?"},
        {"SELECT FunctionGroupCode, NULL FROM P_SystemFunctionGroup",
         "SELECT FunctionGroupName, FunctionGroupName2, FunctionGroupName3, NULL FROM SystemFunctionGroup"
         " WHERE FunctionGroupCode=?"},
        {"SELECT RoleCode, NULL FROM P_SysRole",
         "SELECT RoleNameLang1, RoleNameLang2, RoleNameLang3, NULL FROM SysRole WHERE RoleCode=?"},
    };
    for (int systemType = 0; systemType <= 2; ++systemType) {
        auto sys = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*sys, qvtest::DbSourceDir(), systemType);
        for (const auto& t : tables) {
            qv::Recordset codes = sys->Query(QLatin1String(t.sysSql));
            ASSERT_FALSE(codes.eof()) << t.sysSql;
            for (; !codes.eof(); codes.MoveNext()) {
                const QString code = codes[0].toString();
                qv::Recordset names = lang.Query(QLatin1String(t.langSql), {code});
                ASSERT_FALSE(names.eof()) << systemType << " " << code.toStdString();
                for (int i = 0; i < 3; ++i)
                    EXPECT_FALSE(names[i].toString().trimmed().isEmpty()) << code.toStdString() << " language " << i;
                EXPECT_EQ(names[3].toString(), codes[1].toString()) << code.toStdString();
            }
        }
    }
}

// The login-group screen lists every function by its name in the current language: two
// functions of one name there could not be told apart when rights are given.
TEST_F(LangTexts, DeliveredFunctionNamesDifferInEveryLanguage)
{
    auto lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*lang, qvtest::DbSourceDir());
    for (const char* column : {"FunctionName", "FunctionName2", "FunctionName3"}) {
        qv::Recordset rs = lang->Query(QStringLiteral("SELECT %1, group_concat(FunctionCode, ', ') FROM SystemFunction"
                                                      " GROUP BY %1 COLLATE BINARY HAVING COUNT(*) > 1")
                                           .arg(QLatin1String(column)));
        for (; !rs.eof(); rs.MoveNext())
            ADD_FAILURE() << column << " \"" << rs[0].toString().toStdString() << "\": " << rs[1].toString().toStdString();
    }
}

// Each Chinese interface says one word for one thing on every screen and print-out. In
// Traditional Chinese a check is 帳單 (never 賬單), the language switch 切換語言 (never 轉換語言),
// a table 餐桌 (never 枱), a printer 印表機 (never 打印機). In both, a cashier signs a register in
// and out (簽入, 簽出), as the menu says, never 簽到 or 簽退 (checking in to work), and a modifier
// is 附加項, as its set-up screens say, never 食品選項, 附加選項 or 調味項目; the waiting list is
// 候位 throughout, as its screens say, never 輪候. In Simplified Chinese a walk-in is 即场, as in
// Traditional, never 现场. Change given back is 找零, as the receipts print it, never 找續 or 找贖.
// Simplified Chinese uses its own words where they differ from the Traditional ones it was
// written from: 上传, 保存, 默认, 连接, 文件 (never 上载, 储存, 预设, 连线, 档案), and quotes with
// “” (never 「」).
TEST_F(LangTexts, ChineseTextsUseOneWordEach)
{
    auto& lang = *qv::g().gLangConn;
    // Each column without its language digit.
    const char* const columns[] = {"SysLang.Lang",
                                   "RptLang.Lang",
                                   "SystemFunctionGroup.FunctionGroupName",
                                   "SystemFunction.FunctionName",
                                   "SysRole.RoleNameLang",
                                   "SysMenu.MenuDescription",
                                   "ReportName.ReportName",
                                   "ReportGroup.ReportGroupName"};
    const struct {
        char digit;
        std::vector<const char*> avoided;
    } languages[] = {
        {'2', {"賬", "轉換語言", "枱", "打印機", "簽到", "簽退", "食品選項", "附加選項", "調味項目", "輪候", "找續", "找贖"}},
        {'3',
         {"签到", "签退", "食品选项", "附加选项", "调味项目", "轮候", "现场", "找续", "找赎", "上载", "储存", "预设", "连线",
          "档案", "「"}},
    };
    for (const auto& language : languages) {
        for (const char* column : columns) {
            const QStringList parts = (QString::fromLatin1(column) + QLatin1Char(language.digit)).split(u'.');
            for (const char* word : language.avoided) {
                qv::Recordset rs = lang.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(parts[1], parts[0]),
                                              {u'%' + QString::fromUtf8(word) + u'%'});
                for (; !rs.eof(); rs.MoveNext())
                    ADD_FAILURE() << parts.join(u'.').toStdString() << ": " << rs[0].toString().toStdString();
            }
        }
    }
}

// Every text the caption cache holds is delivered in each language: none shows a marker.
TEST_F(LangTexts, CaptionCacheHasNoMissingTexts)
{
    auto& s = qv::g();
    for (long lang = 0; lang < 3; ++lang) {
        s.gLangIndex = lang;
        LoadLangCaptions();
        std::vector<std::pair<long, QString>> captions;
#define QV_COLLECT_CAPTION(n) captions.emplace_back(n, s.gLangCap##n);
        QV_LANG_CAPTIONS(QV_COLLECT_CAPTION)
#undef QV_COLLECT_CAPTION
        captions.emplace_back(265, s.gLangCap265a.chopped(1));
        captions.emplace_back(636669, s.gLangCap636_669);
        for (const auto& row : s.gResvStatus) captions.emplace_back(0, row[0]);
        for (const auto& [n, text] : captions) {
            EXPECT_FALSE(text.trimmed().isEmpty()) << "text " << n << " language " << lang;
            EXPECT_FALSE(text.startsWith(u'?')) << "text " << n << " language " << lang;
        }
    }
    EXPECT_TRUE(user.shown.empty());
}

// The keys many dialogs share are captioned in the screen's language: no English "OK" or "Clr"
// on a Chinese screen.
TEST_F(LangTexts, CommonKeysAreCaptionedInTheCurrentLanguage)
{
    using qv::CommonKey;
    struct Case {
        long lang;
        const char* ok;
        const char* cancel;
        const char* clear;
    } cases[] = {
        {0, "OK", "Cancel", "Clear"},
        {1, "確定", "取消", "清除"},
        {2, "确定", "取消", "清除"},
    };
    for (const auto& c : cases) {
        qv::g().gLangIndex = c.lang;
        EXPECT_EQ(qv::CommonCaption(CommonKey::Ok), QString::fromUtf8(c.ok)) << c.lang;
        EXPECT_EQ(qv::CommonCaption(CommonKey::Cancel), QString::fromUtf8(c.cancel)) << c.lang;
        EXPECT_EQ(qv::CommonCaption(CommonKey::Clear), QString::fromUtf8(c.clear)) << c.lang;
    }
    qv::g().gLangIndex = 0;
}
