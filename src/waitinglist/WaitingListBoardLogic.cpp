/*
 * Supplies the waiting list board with the ticket numbers of each queue and with the pixel
 * geometry to draw them. Open loads the queues and meal periods and must run first; SelectPeriod
 * may change the period, and Refresh then reads the current ticket and those following it into
 * each panel. Without table sharing a panel shows one queue, limited by its range of covers; with
 * sharing a single panel shows all parties. LayoutBoard and BoardFontRatio keep no state and work
 * from their arguments alone.
 */
#include "waitinglist/WaitingListBoardLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "waitinglist/WaitingListLogic.h"

#include <algorithm>
#include <cmath>

namespace qv::waitinglist {

namespace {
const QString kModule = QStringLiteral("frmWaitingListBoard");

// The board's design measures are twips; the window works in pixels (15 twips each).
int Px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }
} // namespace

bool WaitingListBoardLogic::Open()
{
    sharing_ = g().gAllowTableSharing;
    queues_ = {};
    panels_ = {};
    queueCount_ = 0;
    if (sharing_) {
        queueCount_ = 1;
    } else {
        Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, QueueName, MinCovers, MaxCovers FROM P_WaitingQueue "
                                                                "WHERE isEnable <> 0 ORDER BY MaxCovers"),
                                                 {}, kModule, QStringLiteral("Form_Load"));
        // Ordered by MaxCovers, the queues for the smallest parties fill the panels first, and
        // queues beyond kBoardPanels are left out. A failed read leaves queueCount_ at 0, and
        // Refresh then only blanks the panels.
        for (; rs.IsOpen() && !rs.eof() && queueCount_ < kBoardPanels; rs.MoveNext()) {
            BoardQueue& q = queues_[static_cast<std::size_t>(queueCount_++)];
            q.id = static_cast<long>(rs["id"].toInt());
            q.title = rs["QueueName"].toString();
            if (q.title == QLatin1String("--")) q.title.clear(); // the editor's mark of a queue without a name
            q.minCovers = static_cast<int>(rs["MinCovers"].toInt());
            q.maxCovers = static_cast<int>(rs["MaxCovers"].toInt());
        }
    }
    // A meal period once, whatever the rows of its hours.
    periods_.clear();
    selected_ = -1;
    Recordset mp = bas_common::OpenRecordset(
        QStringLiteral("SELECT Service_Item_Id AS id, MIN(MealPeriodDesc) AS MealPeriodDesc FROM qryServiceDtls "
                       "WHERE Service_Item_Id IS NOT NULL GROUP BY Service_Item_Id ORDER BY 2, 1"),
        {}, kModule, QStringLiteral("Form_Load"));
    for (; mp.IsOpen() && !mp.eof(); mp.MoveNext()) {
        BoardMealPeriod p{static_cast<long>(mp["id"].toInt()), mp["MealPeriodDesc"].toString()};
        // Taken before push_back, the size is the index this period is about to get. When the
        // current period is not listed, selected_ stays -1 and the first period is taken below.
        if (p.id == g().gCurrentPeriodId) selected_ = static_cast<int>(periods_.size());
        periods_.push_back(p);
    }
    if (periods_.empty()) return false;
    if (selected_ < 0) selected_ = 0;
    return true;
}

long WaitingListBoardLogic::MealPeriod() const
{
    return selected_ >= 0 && selected_ < static_cast<int>(periods_.size()) ? periods_[static_cast<std::size_t>(selected_)].id : 0;
}

void WaitingListBoardLogic::SelectPeriod(int index)
{
    // An index outside the list keeps the present selection. The panels follow only with the next
    // Refresh.
    if (index >= 0 && index < static_cast<int>(periods_.size())) selected_ = index;
}

bool WaitingListBoardLogic::Refresh()
{
    const long period = MealPeriod();
    if (period <= 0) return true;
    // The waiting list's own conditions: open and unassigned tickets of the running meal
    // period's business dates, so a ticket left open days ago never stands at the head.
    bool ok = true;
    // All panels are walked, not just those with a queue, so numbers from an earlier state are
    // blanked.
    for (int j = 0; j < kBoardPanels; ++j) {
        BoardPanel& panel = panels_[static_cast<std::size_t>(j)];
        panel = {};
        if (j >= queueCount_) continue; // no queue: nothing to show
        Params p{period};
        QString sql = QStringLiteral("SELECT QueueSequence FROM P_WaitingList WHERE service_item_id=? AND isAssigned = 0 AND "
                                     "RecStatus = 'SET' AND ") +
                      RunningPeriodTickets(QString(), p);
        if (!sharing_) {
            const BoardQueue& q = queues_[static_cast<std::size_t>(j)];
            // BETWEEN includes both ends: with queues of 1 to 4 and 4 to 6 covers, a party of 4
            // stands in both panels. The two values are added last, because their question marks
            // come last.
            sql += QStringLiteral(" AND Covers BETWEEN ? AND ?");
            p.emplace_back(q.minCovers);
            p.emplace_back(q.maxCovers);
        }
        // Numbers that start again each day start again at midnight in a meal period that runs
        // past it: the parties of the evening's business date still come first.
        sql += QStringLiteral(" ORDER BY AccountDate, QueueSequence LIMIT 11");
        Recordset rs = RefreshRead(sql, p, kModule, QStringLiteral("RefreshQueue"));
        // A failed read leaves this panel blank and makes the result false, but the other panels
        // are still read.
        if (!rs.IsOpen()) {
            ok = false;
            continue;
        }
        // Row 0 is the current ticket and row k goes to next[k - 1], so the query's limit of 11
        // covers one current and ten following tickets.
        for (int k = 0; !rs.eof() && k <= kBoardNext; rs.MoveNext(), ++k) {
            const QString number = QString::number(rs["QueueSequence"].toInt());
            if (k == 0)
                panel.current = number;
            else
                panel.next[static_cast<std::size_t>(k - 1)] = number;
        }
    }
    return ok;
}

// ---- layout ----

int BoardFontRatio(int clientHeightAtOpening)
{
    // At least 1, so that a very low window does not give a ratio of 0, by which a height cannot
    // be divided.
    return std::max(1, static_cast<int>(std::lround(clientHeightAtOpening / kBoardTicketDesignPoints)));
}

BoardLayout LayoutBoard(int clientWidth, int clientHeight, int queueCount, int fontRatio, bool loaded, int restaurantNameWidth,
                        int productWidth)
{
    BoardLayout l;
    if (!loaded) return l;
    l.valid = true;
    l.frame = {0, Px(630), clientWidth, clientHeight - Px(1200)};
    l.restaurantNameX = clientWidth - restaurantNameWidth - Px(100);
    l.productX = clientWidth - productWidth - Px(100);
    l.productY = clientHeight - Px(600);
    // The ratio comes from the height at opening and clientHeight is the present one, so the fonts
    // grow with the window: height 1080 and ratio 9 give 120, hence 96 and 60 points.
    const int whole = static_cast<int>(clientHeight / static_cast<double>(std::max(1, fontRatio)));
    l.bigPoints = static_cast<int>(whole * 0.8);
    l.smallPoints = static_cast<int>(std::lround(whole * 0.5));
    queueCount = std::clamp(queueCount, 0, kBoardPanels);
    if (queueCount == 0) return l;

    // The gaps between panels come off their widths: the last panel ends inside the frame.
    const int panelW = (l.frame.w - Px(100) * (queueCount - 1)) / queueCount;
    const int panelH = l.frame.h - Px(200);
    const int labelH = static_cast<int>(std::lround(panelH / 8.0));
    for (int i = 0; i < queueCount; ++i) {
        BoardPanelLayout& p = l.panels[static_cast<std::size_t>(i)];
        l.panelShown[static_cast<std::size_t>(i)] = true;
        const int left = i == 0 ? 0 : l.panels[static_cast<std::size_t>(i - 1)].frame.x + panelW + Px(100);
        p.frame = {left, 0, panelW, panelH};
        p.title = {Px(300), Px(100), panelW - Px(600), static_cast<int>(panelH * 0.09)};
        p.current = {Px(300), p.title.y + p.title.h, panelW - Px(600), panelH / 5};
        if (queueCount == 1) {
            // Ten following tickets in two rows of five.
            static constexpr double lefts[] = {0.1, 0.25, 0.4, 0.55, 0.7};
            const int top1 = static_cast<int>(0.55 * panelH);
            const int top2 = top1 + labelH + Px(50);
            // The left edges above lie 0.15 of the panel width apart, the same share as w, so a
            // wider label would run into its neighbour.
            const int w = static_cast<int>(0.15 * panelW);
            for (int k = 0; k < kBoardNext; ++k) {
                p.next[static_cast<std::size_t>(k)] = {static_cast<int>(lefts[k % 5] * panelW), k < 5 ? top1 : top2, w, labelH};
                p.nextShown[static_cast<std::size_t>(k)] = true;
            }
        } else {
            // Eight in two columns of four, the right one starting lower.
            const int w = static_cast<int>(0.4 * panelW);
            int leftTop = p.current.y + p.current.h + Px(500);
            int rightTop = p.current.y + p.current.h + Px(1000);
            for (int k = 0; k < 8; ++k) {
                const bool leftColumn = k < 4;
                // A reference, so the step at the end of the loop moves only this column. With a
                // client height of 1080, panelH is 987 and labelH 123: the left column starts at
                // 325, the right one at 359, and each row lies 124 lower.
                int& top = leftColumn ? leftTop : rightTop;
                const int x = leftColumn ? static_cast<int>(0.075 * panelW) : static_cast<int>(0.925 * panelW) - w;
                p.next[static_cast<std::size_t>(k)] = {x, top, w, labelH};
                p.nextShown[static_cast<std::size_t>(k)] = true;
                top += labelH + Px(10);
            }
        }
    }
    return l;
}

} // namespace qv::waitinglist
