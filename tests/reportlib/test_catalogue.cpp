// The report catalogue of the system database, its names in the language database and the
// report rights; the picker's lists by rights and system type; the text look-ups.
#include "ReportFixture.h"
#include "reportlib/ShowReportLogic.h"

#include <set>

namespace {

using namespace reporttest;

using Catalogue = ReportTest;

// 38 reports, RPT and two digits, each named in three languages, each a right of the REPORT
// group with the same id in the main database's function codes.
TEST_F(Catalogue, ReportsRightsAndNamesAgree)
{
    auto& s = qv::g();
    const qv::Recordset rs = s.gSysConn->Query(QStringLiteral("SELECT ReportId, ReportCode, ReportGroupid FROM ReportList"));
    ASSERT_EQ(rs.RecordCount(), 38);
    std::set<long long> groups;
    for (const auto& row : rs.Rows()) {
        const int id = static_cast<int>(row[0].toInt());
        const QString code = row[1].toString();
        EXPECT_TRUE(IsReportNumber(id)) << id;
        EXPECT_EQ(code, QStringLiteral("RPT%1").arg(id, 2, 10, QChar(u'0')));
        groups.insert(row[2].toInt());
        const qv::Recordset name = s.gLangConn->Query(
            QStringLiteral("SELECT ReportName, ReportName2, ReportName3 FROM ReportName WHERE reportcode = ?"), {code});
        ASSERT_FALSE(name.eof()) << code.toStdString();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(name[i].toString().isEmpty()) << code.toStdString();
        const qv::Recordset right = s.gSysConn->Query(
            QStringLiteral("SELECT f.id FROM P_SystemFunction f JOIN P_SystemFunctionGroup g ON g.id = f.FunctionGroupID "
                           "WHERE f.FunctionCode = ? AND g.FunctionGroupCode = 'REPORT'"),
            {code});
        ASSERT_FALSE(right.eof()) << code.toStdString();
        const qv::Recordset main =
            s.gConn->Query(QStringLiteral("SELECT FunctionCode FROM P_FunctionCode WHERE id = ?"), {right[0]});
        ASSERT_FALSE(main.eof());
        EXPECT_EQ(main[0].toString(), code);
        EXPECT_FALSE(s.gLangConn->Query(QStringLiteral("SELECT 1 FROM SystemFunction WHERE FunctionCode = ?"), {code}).eof());
    }
    EXPECT_EQ(groups, (std::set<long long>{1, 2, 3, 4}));
    EXPECT_EQ(s.gLangConn->Query(QStringLiteral("SELECT * FROM ReportGroup")).RecordCount(), 4);
}

// The picker lists what the login group may run, of the system type; group 0 lists nothing
// unless the user is the super user.
TEST_F(Catalogue, PickerListsByRightsAndSystemType)
{
    auto& s = qv::g();
    s.gConn->Execute(QStringLiteral("INSERT INTO P_LoginGroup (id, LoginGroupName, SysRoleID, isSuperUser) VALUES (2, 'Managers', 2, 0)"));
    for (int id : {5001, 5031, 5035})
        s.gConn->Execute(QStringLiteral("INSERT INTO P_LoginGroupDtl (LoginGroupId, FunctionID, IsAllowModify) VALUES (2, ?, -1)"),
                         {static_cast<long long>(id)});
    struct Case {
        long loginGroup;
        bool super;
        int systemType;
        long group;
        std::vector<int> expected; // empty with noRights: nothing at all
        bool noRights;
    };
    const Case cases[] = {
        {2, false, qv::enReservation, 0, {1, 31, 35}, false},
        {2, false, qv::enDineIn, 0, {1, 35}, false}, // 31 is for the reservation type only
        {2, false, qv::enReservation, 4, {35}, false},
        {3, false, qv::enReservation, 0, {}, true}, // a group without report rights
        {0, false, qv::enReservation, 0, {}, true},
        {-1, false, qv::enReservation, 0, {}, true},
    };
    for (const Case& c : cases) {
        RptSettings st = Settings(c.loginGroup, c.super);
        st.SystemType = c.systemType;
        RptContext ctx(st);
        ASSERT_TRUE(ctx.Open());
        ShowReportLogic logic(ctx);
        std::vector<int> ids;
        for (const auto& e : logic.Reports(c.group)) ids.push_back(e.reportId);
        EXPECT_EQ(ids, c.expected) << c.loginGroup << " " << c.systemType;
        EXPECT_EQ(logic.NoRights(), c.noRights);
    }
    // The super user sees every report of the type: 36 on a dine-in system (not 31, 33), 38 with bookings.
    RptSettings st = Settings(0, true);
    st.SystemType = qv::enDineIn;
    RptContext dine(st);
    ASSERT_TRUE(dine.Open());
    EXPECT_EQ(ShowReportLogic(dine).Reports(0).size(), 36u);
    st.SystemType = qv::enReservation;
    RptContext resv(st);
    ASSERT_TRUE(resv.Open());
    EXPECT_EQ(ShowReportLogic(resv).Reports(0).size(), 38u);
}

TEST_F(Catalogue, GroupsComeFirstWithAll)
{
    RptContext ctx(Settings());
    ASSERT_TRUE(ctx.Open());
    const auto groups = ShowReportLogic(ctx).Groups();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].id, 0);
    EXPECT_EQ(groups[0].name, QStringLiteral("--- All ---"));
    EXPECT_EQ(groups[1].name, QStringLiteral("Sales"));
}

// A text missing is "?", an empty one "??"; the label language picks the column, any other
// value the first.
TEST_F(Catalogue, LookUpsInTheLabelLanguage)
{
    auto& s = qv::g();
    s.gLangConn->Execute(QStringLiteral("INSERT INTO SysLang (id, Lang1, Lang2, Lang3) VALUES (50990, 'One', NULL, 'Three')"));
    struct Case {
        int language;
        long id;
        QString expected;
    };
    const Case cases[] = {{0, 50990, "One"}, {1, 50990, "??"}, {2, 50990, "Three"}, {5, 50990, "One"}, {0, 50991, "?"}};
    for (const Case& c : cases) {
        RptSettings st = Settings();
        st.LabelLanguage = c.language;
        RptContext ctx(st);
        ASSERT_TRUE(ctx.Open());
        EXPECT_EQ(ctx.GetRptLangText(c.id), c.expected) << c.language << " " << c.id;
    }
    RptSettings st = Settings();
    st.LabelLanguage = langSimpChinese;
    RptContext ctx(st);
    ASSERT_TRUE(ctx.Open());
    EXPECT_EQ(ctx.GetReportNameText(QStringLiteral("RPT39")), QStringLiteral("采购单"));
    EXPECT_EQ(ctx.GetReportGroupName(4), QStringLiteral("存货"));
    EXPECT_EQ(ctx.GetReportName(39), QStringLiteral("采购单"));
    EXPECT_EQ(ctx.GetReportName(10), QStringLiteral("???"));
    EXPECT_EQ(ctx.GetReportNameText(QStringLiteral("x' OR '1'='1")), QStringLiteral("?"));
}

TEST_F(Catalogue, NullToDefaultAndCaptions)
{
    EXPECT_EQ(RptNVL(qv::Value::null(), qv::Value(QStringLiteral("d"))).toString(), QStringLiteral("d"));
    EXPECT_EQ(RptNVL(qv::Value(QString()), qv::Value(QStringLiteral("d"))).toString(), QStringLiteral("d"));
    EXPECT_EQ(RptNVL(qv::Value(QStringLiteral("  ")), qv::Value(QStringLiteral("d"))).toString(), QStringLiteral("  "));
    EXPECT_EQ(RptNVL(qv::Value(0LL), qv::Value(QStringLiteral("d"))).toInt(), 0);
    EXPECT_EQ(GetItemTypeDesc(QStringLiteral("g")), QString());
    EXPECT_EQ(GetItemTypeDesc(QStringLiteral("C")), QStringLiteral("Combo meal"));
    EXPECT_EQ(GetPriceModeDesc(QStringLiteral("M")), QStringLiteral("Enter price"));
}

} // namespace
