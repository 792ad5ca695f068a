#include "kitchen/KitchenDSLogic.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "kitchen/KitchenListLogic.h"
#include "rules/OrderTickets.h"

#include <cstdlib>

namespace qv::kitchen {

namespace {
const QString kModule = QStringLiteral("frmKitchenDS");
}

QString FormatElapsed(long long seconds)
{
    long long a = std::llabs(seconds);
    QString text;
    if (a > 3600) {
        text = QString::number(a / 3600) + u'h';
        a %= 3600;
    }
    if (a <= 60) {
        text += QString::number(a) + u's';
    } else {
        text += QString::number(a / 60) + u'm';
        if (a % 60 != 0) text += QString::number(a % 60) + u's';
    }
    return text;
}

QString TicketText(const QString& text)
{
    constexpr qsizetype kLimit = 40;
    if (text.size() <= kLimit) return text;
    // The 41st character a blank: the first 40 end with a whole word.
    if (text[kLimit] == u' ') return text.left(kLimit).trimmed();
    const qsizetype blank = text.lastIndexOf(u' ', kLimit - 1);
    const QString whole = blank > 0 ? text.left(blank).trimmed() : QString();
    return whole.isEmpty() ? text.left(kLimit) : whole;
}

QString KitchenDSLogic::TicketsSql()
{
    // From the day's checks (by date), never the year's. An order is taken off ("R") once
    // nothing of it waits, and a line to make shows it again however it came: added to the still
    // open order at the register, or back with its check's void reverted. The "R" alone would
    // hide that line from the kitchen for good, as nothing clears the mark.
    return QStringLiteral(
        "SELECT c.id,c.CheckSerial,c.CheckCreationTime,c.OrderTicketNbr FROM P_Check c"
        " WHERE c.CheckDate=? AND c.CheckType='S' AND c.CheckStatus<>'V'"
        " AND EXISTS (SELECT 1 FROM P_CheckDtls d JOIN P_FoodItem i ON i.id=d.ItemId WHERE d.CheckId=c.id AND i.KitchenId=?"
        " AND d.ItemType IN ('B','F') AND d.OrderItemStatus NOT IN ('V','S') AND d.TotalReadyQuantity<d.Quantity)"
        " ORDER BY c.id LIMIT ?");
}

std::vector<Ticket> KitchenDSLogic::LoadTickets(long kitchenId, const QDate& businessDay) const
{
    const QString day = QDateTime(businessDay, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Recordset rs =
        bas_common::OpenRecordset(TicketsSql(), {day, kitchenId, kBoxesPerPage}, kModule, QStringLiteral("RefreshKitchenList"));
    std::vector<Ticket> tickets;
    for (const auto& r : rs.Rows()) {
        Ticket t;
        t.checkId = static_cast<long>(r[0].toInt());
        t.checkSerial = r[1].toString();
        t.creationTime = r[2].toDateTime();
        t.ticketNbr = static_cast<long>(r[3].toInt());
        tickets.push_back(t);
    }
    return tickets;
}

std::vector<TicketLine> KitchenDSLogic::TicketLines(long checkId, long kitchenId, float kitchenLangId) const
{
    const QString sql = QStringLiteral(
        "SELECT COALESCE(NULLIF(ParentId,0),id),CASE WHEN ItemType='I' THEN SubParentId+0.5 ELSE id END,ItemId,ItemType,"
        "Quantity,ItemLevel,KitchenId,DescriptionLang1,KitchenDescription,KitchenDescription2,id FROM qryCheckDtls4"
        " WHERE CheckId=? AND ItemType IN ('B','F','C','I','P') AND OrderItemStatus<>'V' ORDER BY 1,2,3");
    Recordset rs = bas_common::OpenRecordset(sql, {checkId}, kModule, QStringLiteral("DisplayCheckDtls"));
    std::vector<TicketLine> lines;
    for (const auto& r : rs.Rows()) {
        TicketLine l;
        l.thisKitchen = r[6].toInt() == kitchenId;
        l.lineId = static_cast<long>(r[10].toInt());
        l.storedQty = r[4].toDouble();
        l.quantity = r[4].toDouble() > 0 ? FormatQty(r[4].toDouble()) : QString();
        const QString kitchenText = r[2].toInt() > 0 ? (kitchenLangId == 1 ? r[8] : r[9]).toString() : QString();
        const QString text = kitchenText.isEmpty() ? r[7].toString() : kitchenText;
        l.text = QString(2 * static_cast<int>(r[5].toDouble()), u' ') +
                 (r[3].toString().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ? QStringLiteral("* ") : QString()) +
                 TicketText(text);
        lines.push_back(l);
    }
    return lines;
}

bool KitchenDSLogic::ReadyOrder(long checkId, long kitchenId, const std::vector<TicketLine>& shown, bool* changed)
{
    const QString proc = QStringLiteral("cmdReadyClick");
    if (changed) *changed = false;
    if (checkId == 0 || kitchenId == 0) return false;
    bool waiting = false;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        waiting = false;
        // Only the lines the cook saw, each while it still holds the quantity the ticket showed:
        // the display reloads once a minute, and a line added at the register meanwhile (or a
        // portion more) marked ready unseen would leave the display and never be made.
        for (const TicketLine& line : shown) {
            if (!line.thisKitchen || line.lineId == 0) continue;
            const auto marked = modDBRtn::SaveRecord(
                QStringLiteral("UPDATE P_CheckDtls SET ReadyTime=") + modSQLConv::SQLNow() +
                    QStringLiteral(",TotalReadyQuantity=Quantity,ToServeQuantity=Quantity-TotalServedQuantity,&s1"
                                   " WHERE id=? AND CheckId=? AND ItemType IN ('B','F') AND OrderItemStatus NOT IN ('V','S')"
                                   " AND TotalReadyQuantity<Quantity AND ABS(Quantity-?)<0.00005"
                                   " AND ItemId IN (SELECT id FROM P_FoodItem WHERE KitchenId=?)"),
                {line.lineId, checkId, line.storedQty, kitchenId}, kModule, proc);
            if (!marked.ok()) return false;
            // A line the cook made that the register moved to another order meanwhile still
            // waits there: the cook is told, or would take it for a new order and make it again.
            if (marked.rows == 0 && !waiting)
                waiting = bas_common::RecFound(
                    QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND CheckId<>? AND ItemType IN ('B','F')"
                                   " AND OrderItemStatus NOT IN ('V','S') AND TotalReadyQuantity<Quantity"),
                    {line.lineId, checkId}, kModule, proc);
        }
        waiting =
            waiting ||
            bas_common::RecFound(
                QStringLiteral(
                    "SELECT 1 FROM P_CheckDtls d JOIN P_FoodItem i ON i.id=d.ItemId WHERE d.CheckId=? AND i.KitchenId=?"
                    " AND d.ItemType IN ('B','F') AND d.OrderItemStatus NOT IN ('V','S') AND d.TotalReadyQuantity<d.Quantity"),
                {checkId, kitchenId}, kModule, proc);
        return rules::MarkOrderProcessed(checkId, kModule, proc).ok();
    });
    if (written && changed) *changed = waiting;
    return written;
}

std::vector<KitchenChoice> ActiveKitchens()
{
    // A kitchen made inactive takes no new items, yet cooks on for the items that still name it.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,KitchenName FROM P_Kitchen WHERE rec_status='A' OR id IN (SELECT KitchenId FROM P_FoodItem "
                       "WHERE rec_status='A') ORDER BY KitchenName"),
        {}, QStringLiteral("frmSelectKitchen"), QStringLiteral("Form_Load"));
    std::vector<KitchenChoice> list;
    for (const auto& r : rs.Rows()) list.push_back({static_cast<long>(r[0].toInt()), r[1].toString()});
    return list;
}

} // namespace qv::kitchen
