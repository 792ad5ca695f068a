// The guests' board, the listing the floor plan opens, and the waiting-list screen's commands
// without their windows: which tickets each shows, the board's layout, the period's notices.
#include "WaitingFixture.h"
#include "core/LangText.h"
#include "core/SqliteConnection.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"
#include "waitinglist/ListWaitingListLogic.h"
#include "waitinglist/WaitingListBoardLogic.h"
#include "waitinglist/WaitingRequestLogic.h"

#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

using namespace waitingtest;
using namespace qv::waitinglist;

namespace {

class BoardTest : public WaitingTest {
protected:
    WaitingListBoardLogic Board()
    {
        WaitingListBoardLogic b;
        EXPECT_TRUE(b.Open());
        EXPECT_TRUE(b.Refresh());
        return b;
    }
    static std::vector<QString> Shown(const BoardPanel& p)
    {
        std::vector<QString> out{p.current};
        for (const QString& n : p.next)
            if (!n.isEmpty()) out.push_back(n);
        return out;
    }
};

using V = std::vector<QString>;

TEST_F(BoardTest, EachPanelShowsItsBandsLowestOpenNumberThenTheNext)
{
    const WaitingListBoardLogic b = Board();
    ASSERT_EQ(b.QueueCount(), 3);
    EXPECT_EQ(b.Queues()[0].title, QStringLiteral("Small"));
    EXPECT_EQ(Shown(b.Panels()[0]), (V{"101", "102", "103"}));
    EXPECT_EQ(Shown(b.Panels()[1]), (V{"201", "202"}));
    EXPECT_EQ(Shown(b.Panels()[2]), (V{"301"}));
}

TEST_F(BoardTest, OnlyOpenUnassignedTicketsOfTheRunningPeriodsDatesCount)
{
    struct Case {
        const char* what;
        const char* sql;
        V small;
    } cases[] = {
        {"seated", "UPDATE P_WaitingList SET isAssigned=-1 WHERE id=1", {"102", "103"}},
        {"cancelled", "UPDATE P_WaitingList SET RecStatus='CANCEL' WHERE id=1", {"102", "103"}},
        {"left open yesterday", "UPDATE P_WaitingList SET AccountDate='2026-03-03 00:00:00' WHERE id=1", {"102", "103"}},
        {"of dinner", "UPDATE P_WaitingList SET service_item_id=2 WHERE id=1", {"102", "103"}},
        {"a lower number taken later", "UPDATE P_WaitingList SET QueueSequence=99 WHERE id=3", {"99", "101", "102"}},
        {"a number as stored", "UPDATE P_WaitingList SET QueueSequence=7 WHERE id=2", {"7", "101", "103"}},
    };
    for (const Case& c : cases) {
        qv::g().gConn->Begin();
        Exec(c.sql);
        const WaitingListBoardLogic b = Board();
        EXPECT_EQ(Shown(b.Panels()[0]), c.small) << c.what;
        qv::g().gConn->Rollback();
    }
}

// A meal period past midnight whose ticket numbers start again each day: the tickets of the
// evening are called before the lower numbers taken after midnight.
TEST_F(BoardTest, AfterMidnightTheEveningsTicketsAreCalledFirst)
{
    auto& s = qv::g();
    s.gPeriodStart = QDateTime(now.date(), QTime(11, 0));
    s.gPeriodEnd = QDateTime(now.date().addDays(1), QTime(2, 0));
    AddTicket(30, 100, 2, QTime(0, 10), false, kMain, kLunch, now.date().addDays(1));
    AddTicket(31, 101, 1, QTime(0, 20), false, kMain, kLunch, now.date().addDays(1));
    const WaitingListBoardLogic b = Board();
    EXPECT_EQ(Shown(b.Panels()[0]), (V{"101", "102", "103", "100", "101"}));
}

TEST_F(BoardTest, ElevenTicketsAtMostAndNoneLeavesThePanelEmpty)
{
    for (int k = 0; k < 12; ++k) AddTicket(100 + k, 150 + k, 2, QTime(12, 20));
    Exec("DELETE FROM P_WaitingList WHERE Covers BETWEEN 3 AND 4");
    const WaitingListBoardLogic b = Board();
    EXPECT_EQ(b.Panels()[0].current, QStringLiteral("101"));
    EXPECT_EQ(b.Panels()[0].next.back(), QStringLiteral("157")); // 102, 103, 150..157
    EXPECT_TRUE(b.Panels()[1].current.isEmpty());
    EXPECT_TRUE(std::all_of(b.Panels()[1].next.begin(), b.Panels()[1].next.end(), [](const QString& n) { return n.isEmpty(); }));
}

TEST_F(BoardTest, QueuesAndMealPeriodsAsTheBoardReadsThem)
{
    // A disabled queue has no panel; the editor's "--" is a queue without a name.
    Exec("UPDATE P_WaitingQueue SET isEnable=0 WHERE id=2");
    Exec("UPDATE P_WaitingQueue SET QueueName='--' WHERE id=3");
    WaitingListBoardLogic b = Board();
    ASSERT_EQ(b.QueueCount(), 2);
    EXPECT_EQ(b.Queues()[1].title, QString());
    EXPECT_EQ(Shown(b.Panels()[1]), (V{"301"}));
    // Each meal period once, by name; the running one chosen.
    ASSERT_EQ(b.MealPeriods().size(), 2u);
    EXPECT_EQ(b.MealPeriods()[0].name, QStringLiteral("Daily - Dinner"));
    EXPECT_EQ(b.MealPeriod(), kLunch);
    b.SelectPeriod(0);
    ASSERT_TRUE(b.Refresh());
    EXPECT_TRUE(b.Panels()[0].current.isEmpty());
    // A running period the list does not have: the first.
    qv::g().gCurrentPeriodId = 99;
    EXPECT_TRUE(b.Open());
    EXPECT_EQ(b.MealPeriod(), kDinner);
    // No meal period at all.
    Exec("DELETE FROM P_MealPeriodItem");
    EXPECT_FALSE(b.Open());
    EXPECT_TRUE(b.Refresh());
}

TEST_F(BoardTest, WithTableSharingOneUntitledPanelHoldsEveryParty)
{
    qv::g().gAllowTableSharing = true;
    const WaitingListBoardLogic b = Board();
    ASSERT_EQ(b.QueueCount(), 1);
    EXPECT_EQ(b.Queues()[0].title, QString());
    EXPECT_EQ(Shown(b.Panels()[0]), (V{"101", "102", "103", "201", "202", "301"}));
}

TEST(BoardLayout, PanelsFollowTheQueueCountAndTypeTheHeight)
{
    EXPECT_FALSE(LayoutBoard(1200, 800, 3, 7, false).valid);
    const BoardLayout none = LayoutBoard(1200, 800, 0, 7, true);
    EXPECT_TRUE(none.valid);
    EXPECT_FALSE(none.panelShown[0]);

    struct Case {
        int width, height, queues, shownNext;
    } cases[] = {{1200, 800, 1, 10}, {1200, 800, 2, 8}, {1920, 1080, 3, 8}};
    for (const Case& c : cases) {
        const BoardLayout l = LayoutBoard(c.width, c.height, c.queues, 7, true, 200, 150);
        SCOPED_TRACE(c.queues);
        EXPECT_EQ(l.frame.w, c.width);
        EXPECT_EQ(l.frame.h, c.height - 80); // 1200 twips for the title line and the foot
        EXPECT_EQ(l.restaurantNameX, c.width - 200 - 7);
        EXPECT_EQ(l.productY, c.height - 40);
        // The gaps between the panels come off their widths, so the last one ends inside the frame.
        const int panelW = (c.width - 7 * (c.queues - 1)) / c.queues;
        for (int i = 0; i < kBoardPanels; ++i) {
            const auto& p = l.panels[static_cast<std::size_t>(i)];
            EXPECT_EQ(l.panelShown[static_cast<std::size_t>(i)], i < c.queues);
            if (i >= c.queues) continue;
            EXPECT_EQ(p.frame.w, panelW);
            EXPECT_EQ(p.frame.x, i * (panelW + 7));
            EXPECT_LE(p.frame.x + p.frame.w, c.width);
            EXPECT_EQ(p.current.h, p.frame.h / 5);
            EXPECT_EQ(std::count(p.nextShown.begin(), p.nextShown.end(), true), c.shownNext);
            for (int k = 0; k < c.shownNext; ++k) {
                const BoardRect& r = p.next[static_cast<std::size_t>(k)];
                EXPECT_GE(r.x, 0);
                EXPECT_LE(r.x + r.w, p.frame.w);
                EXPECT_LE(r.y + r.h, p.frame.h) << k; // inside the panel
            }
        }
        const auto& p = l.panels[0];
        if (c.queues == 1) {
            // Two rows of five across the panel.
            EXPECT_EQ(p.next[0].y, p.next[4].y);
            EXPECT_EQ(p.next[5].y, p.next[0].y + p.next[0].h + 3);
            EXPECT_EQ(p.next[1].x, static_cast<int>(0.25 * panelW));
            EXPECT_EQ(p.next[6].x, p.next[1].x);
        } else {
            // Two columns of four, the right one starting 500 twips lower and flush right.
            EXPECT_EQ(p.next[0].x, p.next[3].x);
            EXPECT_NEAR(p.next[4].y - p.next[0].y, 33, 1);
            EXPECT_EQ(p.next[4].x + p.next[4].w, static_cast<int>(0.925 * panelW));
            EXPECT_GT(p.next[1].y, p.next[0].y + p.next[0].h);
        }
    }
    // The type grows with the height, never with the width.
    const BoardLayout small = LayoutBoard(1200, 600, 3, 7, true);
    const BoardLayout tall = LayoutBoard(1000, 1200, 3, 7, true);
    EXPECT_EQ(small.bigPoints, static_cast<int>(static_cast<int>(600 / 7.0) * 0.8));
    EXPECT_EQ(tall.bigPoints, static_cast<int>(static_cast<int>(1200 / 7.0) * 0.8));
    EXPECT_EQ(tall.smallPoints, static_cast<int>(std::lround(static_cast<int>(1200 / 7.0) * 0.5)));
    EXPECT_EQ(BoardFontRatio(560), 7);
}

// ---- the listing ----

TEST_F(BoardTest, TheListingHoldsTheOpenTicketsOfTheDateAndPeriodByNumber)
{
    // Dinner runs past midnight: its tickets of the next business day belong to the list too.
    AddTicket(11, 500, 2, QTime(22, 0), false, kMain, kDinner);
    AddTicket(12, 400, 2, QTime(1, 0), false, kMain, kDinner, now.date().addDays(1));
    AddTicket(13, 300, 2, QTime(19, 0), false, kMain, kDinner, now.date().addDays(2));
    AddTicket(14, 200, 2, QTime(19, 0), false, kMain, kDinner, now.date().addDays(-1));
    AddTicket(15, 100, 2, QTime(19, 0), false, kMain, kDinner);
    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=15");
    AddTicket(16, 150, 2, QTime(19, 0), false, kMain, kDinner);
    Exec("UPDATE P_WaitingList SET RecStatus='DELETED' WHERE id=16");
    struct Case {
        long period;
        std::vector<long> ids;
    } cases[] = {{kDinner, {12, 11}}, {kLunch, {1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        ListWaitingListLogic l;
        l.Open(now.date(), c.period);
        bool ok = false;
        std::vector<long> ids;
        for (const ListedTicket& t : l.Tickets(&ok)) ids.push_back(t.id);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ids, c.ids) << c.period;
    }
    ListWaitingListLogic l;
    l.Open(now.date(), kLunch);
    EXPECT_EQ(l.PeriodName(), QStringLiteral("Daily - Lunch"));
    EXPECT_EQ(l.DateText(), QStringLiteral("2026/03/04"));
    EXPECT_EQ(l.LastDate(), now.date());
}

// Dinner runs to 02:00 and it is 00:30: a party came at 23:00 and one after midnight, dated the
// new day. A ticket booked ahead for the next evening's dinner is dated that day as well, yet it
// is not waiting tonight: not in the queue, not called on the board, holding no table in the
// quote of a new ticket, and not in the night's listing.
TEST_F(BoardTest, ATicketBookedForTomorrowEveningIsNotWaitingTonight)
{
    auto& s = qv::g();
    const QDate evening = now.date();
    Exec("DELETE FROM P_WaitingList");
    SetNow(QDateTime(evening.addDays(1), QTime(0, 30)));
    s.gCurrentPeriodId = kDinner;
    s.gPeriodStart = QDateTime(evening, QTime(18, 0));
    s.gPeriodEnd = QDateTime(evening.addDays(1), QTime(2, 0));
    s.gPeriodNextDay = true;
    AddTicket(31, 101, 2, QTime(23, 0), false, kMain, kDinner, evening);
    AddTicket(32, 100, 2, QTime(0, 10), false, kMain, kDinner, evening.addDays(1));
    AddTicket(33, 102, 2, QTime(19, 0), false, kMain, kDinner, evening.addDays(1));
    Exec("UPDATE P_WaitingList SET isWalkin=0, WaitTableId=? WHERE id=33", {long{kT4}});
    Exec("UPDATE P_WaitingList SET WaitTableId=? WHERE id=31", {long{kT5}});

    // Before the list's refresh proposes tables of its own.
    WaitingRequestLogic dialog;
    dialog.p.actionMode = 0;
    dialog.p.serviceItemId = kDinner;
    dialog.p.numberEntered = QStringLiteral("2");
    dialog.Load();
    EXPECT_EQ(dialog.getCurrentWaitingId(), QString::number(kT5));

    WaitingListLogic list;
    list.Open(0, kDinner, evening);
    EXPECT_EQ(Ids(list.Tickets(0)), (std::vector<long>{31, 32}));
    EXPECT_EQ(Ids(list.RefreshAll(false)[0].tickets), (std::vector<long>{31, 32}));

    EXPECT_EQ(Shown(Board().Panels()[0]), (V{"101", "100"}));

    ListWaitingListLogic listing;
    listing.Open(evening, kDinner);
    std::vector<long> listed;
    for (const ListedTicket& t : listing.Tickets()) listed.push_back(t.id);
    EXPECT_EQ(listed, (std::vector<long>{32, 31}));
}

TEST_F(BoardTest, TheListingsCellsAndFlags)
{
    Exec("UPDATE P_WaitingList SET Title='Mr', Cust_Name='Tom', Cust_LastName='Ho', Contact_Phone1='5555 1234',"
         " Preference='Window', MarkFlag=8 WHERE id=2");
    ListWaitingListLogic l;
    l.Open(now.date(), kLunch);
    const std::vector<ListedTicket> rows = l.Tickets();
    ASSERT_EQ(rows.size(), 6u);
    const ListedTicket& t = rows[1];
    const QStringList cells = ListWaitingListLogic::Cells(t);
    ASSERT_EQ(cells.size(), 9);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], QStringLiteral("102"));
    EXPECT_EQ(cells[2], qv::rules::FormatCustName(QStringLiteral("Mr"), QStringLiteral("Tom"), QStringLiteral("Ho")));
    EXPECT_EQ(cells[3], QStringLiteral("1"));
    EXPECT_EQ(cells[4], bas_common::GetLangText(341)); // smoking
    EXPECT_EQ(cells[5], QStringLiteral("5555 1234"));
    EXPECT_EQ(cells[6], QStringLiteral("12:05 PM"));
    EXPECT_EQ(cells[7], QStringLiteral("2026/03/04 12:05 PM"));
    EXPECT_EQ(cells[8], QStringLiteral("Window"));
    EXPECT_EQ(ListWaitingListLogic::Cells(rows[0])[4], bas_common::GetLangText(342));
    // Only the waiting list's flags (7 to 9) show a picture.
    for (double flag : {0.0, 1.0, 6.0, 7.0, 8.0, 9.0}) {
        ListedTicket f;
        f.markFlag = flag;
        EXPECT_EQ(ListWaitingListLogic::FlagPicture(f).isEmpty(), flag < 7) << flag;
    }
    EXPECT_EQ(ListWaitingListLogic::FlagPicture(t), qv::rules::GetFlagColorKey(8));
}

// The statements run on a connection while it lives, as the code wrote them: placeholders, no
// values. The engine reports each statement as it starts.
class StatementTrace {
public:
    explicit StatementTrace(qv::IConnection& conn) : db_(dynamic_cast<qv::SqliteConnection&>(conn).Handle())
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementTrace::Started, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;
    std::vector<QString> statements;

private:
    static int Started(unsigned, void* self, void* statement, void*)
    {
        static_cast<StatementTrace*>(self)->statements.push_back(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
    sqlite3* db_;
};

// The board's, the listing's and the screen's reads of a period's open tickets, as the code runs
// them, search the open tickets' index: none reads through the whole history of tickets.
TEST_F(BoardTest, NoReadOfTicketsScansTheYearsHistory)
{
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"board", [this] { Board(); }},
        {"listing",
         [this] {
             ListWaitingListLogic l;
             l.Open(now.date(), kLunch);
             l.Tickets();
         }},
        {"screen", [this] { Open().RefreshAll(); }},
    };
    for (const auto& [who, read] : readers) {
        SCOPED_TRACE(who);
        std::vector<QString> reads;
        {
            StatementTrace trace(*qv::g().gConn);
            read();
            for (const QString& sql : trace.statements)
                if (sql.contains(QLatin1String("P_WaitingList"), Qt::CaseInsensitive) && sql.contains(QLatin1String("AccountDate >=")) &&
                    sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                    reads.push_back(sql);
        }
        EXPECT_FALSE(reads.empty());
        for (const QString& sql : reads) {
            const qv::Params nulls(static_cast<std::size_t>(sql.count(u'?')), qv::Value::null());
            QString plan;
            const qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulls);
            for (const auto& r : rs.Rows()) plan += r.back().toString() + u'\n';
            EXPECT_TRUE(plan.contains(QLatin1String("ix_p_waitinglist_open_window"))) << qPrintable(sql) << "\n" << qPrintable(plan);
            static const QRegularExpression scan(QStringLiteral("SCAN (P_WaitingList|w)\\b"), QRegularExpression::CaseInsensitiveOption);
            EXPECT_FALSE(scan.match(plan).hasMatch()) << qPrintable(sql) << "\n" << qPrintable(plan);
        }
    }
}

// ---- the screen's commands ----

TEST_F(BoardTest, OneReadPerListForAllTabsGivesEachTabWhatItsOwnReadsGive)
{
    Seat(900, kT2, QTime(12, 0), 45);
    Seat(901, kT3, QTime(11, 50), 90, 5);
    auto l = Open();
    const std::array<TabData, 3> all = l.RefreshAll();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        const TabData& d = all[static_cast<std::size_t>(tab)];
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(Ids(d.tickets), Ids(l.Tickets(tab)));
        EXPECT_EQ(Ids(d.freeTables), Ids(l.AvailTableRs(tab)));
        std::vector<long> occ, own;
        for (const auto& t : d.occupied) occ.push_back(t.tableId);
        for (const auto& t : l.TableStatusRS(tab)) own.push_back(t.tableId);
        EXPECT_EQ(occ, own);
        const TabData single = l.Refresh(tab);
        ASSERT_EQ(d.proposals.size(), single.proposals.size());
        for (std::size_t k = 0; k < d.proposals.size(); ++k) {
            EXPECT_EQ(d.proposals[k].tableId, single.proposals[k].tableId);
            EXPECT_EQ(d.proposals[k].wait, single.proposals[k].wait);
            EXPECT_FALSE(single.proposals[k].changed); // the shared read wrote them already
        }
    }
    EXPECT_FALSE(all[0].occupied.empty());
}

TEST_F(BoardTest, ThePeriodsNoticeSaysWhyItIsNotInService)
{
    auto text = [](int id, std::initializer_list<QString> v) { return bas_common::FillAmpMarks(bas_common::GetLangText(id), v); };
    struct Case {
        const char* what;
        const char* sql;
        QString notice;
    } cases[] = {
        {"in service", "", QString()},
        {"starts later, no end", "UPDATE P_MealPeriodItem SET effective_from='2026-04-01 00:00:00' WHERE Service_Item_Id=1",
         text(3998, {QStringLiteral("2026/04/01")})},
        {"ended", "UPDATE P_MealPeriodItem SET effective_to='2026-03-01 00:00:00' WHERE Service_Item_Id=1",
         text(3999, {QStringLiteral("2026/03/01")})},
        {"a closed span",
         "UPDATE P_MealPeriodItem SET effective_from='2026-01-01 00:00:00', effective_to='2026-02-01 00:00:00' "
         "WHERE Service_Item_Id=1",
         text(4000, {QStringLiteral("2026/01/01"), QStringLiteral("2026/02/01")})},
        {"rests on Wednesdays", "UPDATE P_MealPeriodItem SET wed_rest=-1 WHERE Service_Item_Id=1", bas_common::GetLangText(4360)},
    };
    for (const Case& c : cases) {
        qv::g().gConn->Begin();
        if (*c.sql) Exec(c.sql);
        EXPECT_EQ(PeriodStatusText(kLunch), c.notice) << c.what;
        qv::g().gConn->Rollback();
    }
}

// Wednesday's dinner runs to 02:00: at 00:30 on Thursday it still serves Wednesday, whatever
// Thursday's dates and rest day say; a meal period not running goes by the calendar day.
TEST_F(BoardTest, PastMidnightTheRunningPeriodIsJudgedByTheDayItBegan)
{
    auto& s = qv::g();
    SetNow(QDateTime(QDate(2026, 3, 5), QTime(0, 30)));
    s.gCurrentPeriodId = kDinner;
    s.gPeriodStart = QDateTime(QDate(2026, 3, 4), QTime(18, 0));
    s.gPeriodEnd = QDateTime(QDate(2026, 3, 5), QTime(2, 0));
    struct Case {
        const char* what;
        const char* sql;
        long period;
        QString notice;
    } cases[] = {
        {"rests on Thursdays", "UPDATE P_MealPeriodItem SET thu_rest=-1", kDinner, QString()},
        {"its last day was Wednesday", "UPDATE P_MealPeriodItem SET effective_to='2026-03-04 00:00:00'", kDinner, QString()},
        {"rests on Wednesdays", "UPDATE P_MealPeriodItem SET wed_rest=-1", kDinner, bas_common::GetLangText(4360)},
        {"lunch, not running, rests on Thursdays", "UPDATE P_MealPeriodItem SET thu_rest=-1", kLunch,
         bas_common::GetLangText(4360)},
    };
    for (const Case& c : cases) {
        qv::g().gConn->Begin();
        Exec(c.sql);
        EXPECT_EQ(PeriodStatusText(c.period), c.notice) << c.what;
        qv::g().gConn->Rollback();
    }
}

TEST(WaitingListPaging, FiveRowsAtATimeThenTheEnd)
{
    // Nine tickets (ten grid rows with the header): from the third down to the eighth, from the
    // seventh to the last; up from the fourth to the first.
    struct Case {
        int row, count, down, up;
    } cases[] = {{2, 9, 7, 0}, {6, 9, 8, 1}, {3, 9, 8, 0}, {8, 9, 8, 3}, {0, 1, 0, 0}, {-1, 3, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PageDownRow(c.row, c.count), c.down) << c.row;
        EXPECT_EQ(PageUpRow(c.row), c.up) << c.row;
    }
}

TEST_F(BoardTest, TheGridHeadersNameTheirColumnsInEveryLanguage)
{
    struct Case {
        long id;
        int columns;
    } cases[] = {{3472, 25}, {4367, 10}, {4798, 9}};
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (const Case& c : cases) {
            const QString format = bas_common::GetLangText(c.id);
            EXPECT_EQ(format.split(u'|').size(), c.columns) << c.id << " language " << lang;
        }
    }
    qv::g().gLangIndex = 0;
}

} // namespace
