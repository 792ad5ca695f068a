/*
 * Reads the rows of P_WaitingQueue in two ways: as slots that place a party by its covers, and as
 * editor rows that hold their numbers as text. The slots are filled in order of party size, the
 * editor rows by queue id, so an index into one is no index into the other. An editing round runs
 * Load, changes to rows, Validate, then Save; Save doesn't call Validate itself. Both take their
 * numbers from the text through one parser, so what is checked is what is stored.
 */
#include "waitinglist/WaitingQueueLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QRegularExpression>

namespace qv::waitinglist {

namespace {
const QString kModule = QStringLiteral("frmWaitingQueue");

// Ten significant digits without trailing zeros: 2.0 gives "2", 2.5 gives "2.5".
QString Number(double v) { return QString::number(v, 'g', 10); }

// Blanks before the digits are skipped and what follows them is ignored: " 12a" gives 12. Text
// that starts otherwise gives 0, as "-5" does, and so do digits too large for a long.
long LeadingNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}
} // namespace

QueueSlots LoadQueueSlots(bool enabledOnly, bool* ok)
{
    QueueSlots slots{};
    QString sql = QStringLiteral("SELECT id, QueueName, MinCovers, MaxCovers, isEnable FROM P_WaitingQueue");
    if (enabledOnly) sql += QStringLiteral(" WHERE isEnable <> 0");
    // The order decides the slot: with enabledOnly and the smallest queue disabled, the next
    // larger one moves into slot 0.
    sql += QStringLiteral(" ORDER BY MaxCovers");
    Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, QStringLiteral("InitCombo-Service"));
    if (ok) *ok = rs.IsOpen();
    for (std::size_t i = 0; i < slots.size() && !rs.eof(); ++i, rs.MoveNext()) {
        slots[i].id = static_cast<long>(rs["id"].toInt());
        slots[i].name = rs["QueueName"].toString();
        slots[i].minCovers = rs["MinCovers"].toDouble();
        slots[i].maxCovers = rs["MaxCovers"].toDouble();
        slots[i].enabled = rs["isEnable"].toBool();
    }
    return slots;
}

QString QueueCaption(const QueueSlot& slot)
{
    return slot.name + QStringLiteral("  (") + Number(slot.minCovers) + u'-' + Number(slot.maxCovers) + u')';
}

// Both bounds belong to the band, and the lowest slot wins where bands overlap. The id test passes
// over unfilled slots, whose 0-0 band would otherwise hold covers of 0.
int SlotForCovers(const QueueSlots& slots, double covers)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].id > 0 && slots[i].minCovers <= covers && covers <= slots[i].maxCovers) return static_cast<int>(i);
    return -1;
}

void WaitingQueueLogic::Load()
{
    rows = {};
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, QueueName, isEnable, MinCovers, MaxCovers, TicketStartNumber FROM P_WaitingQueue ORDER BY id"),
        {}, kModule, QStringLiteral("FormLoad"));
    for (; !rs.eof(); rs.MoveNext()) {
        const long id = static_cast<long>(rs["id"].toInt());
        // The id becomes the array index below, so any other id would write outside the three
        // rows.
        if (id < 1 || id > 3) continue;
        QueueEditRow& r = rows[static_cast<std::size_t>(id - 1)];
        r.name = rs["QueueName"].toString();
        r.minCovers = QString::number(rs["MinCovers"].toInt());
        r.maxCovers = QString::number(rs["MaxCovers"].toInt());
        r.ticketStart = QString::number(rs["TicketStartNumber"].toInt());
        r.enabled = rs["isEnable"].toBool();
    }
}

QString WaitingQueueLogic::NormaliseNumber(const QString& text) { return QString::number(LeadingNumber(text)); }

int WaitingQueueLogic::DuplicateName(int i)
{
    for (int k = 0; k < 3; ++k) {
        if (k != i && rows[static_cast<std::size_t>(k)].name == rows[static_cast<std::size_t>(i)].name) return k;
        if (rows[static_cast<std::size_t>(k)].name.isEmpty()) rows[static_cast<std::size_t>(k)].name = QStringLiteral("--");
    }
    return -1;
}

WaitingQueueLogic::Problem WaitingQueueLogic::Validate() const
{
    for (int k = 0; k < 3; ++k) {
        const QueueEditRow& r = rows[static_cast<std::size_t>(k)];
        // Only the name depends on the queue being enabled; bounds and start number are checked
        // for disabled rows too.
        if (r.enabled && r.name.trimmed().isEmpty()) return {k, Field::Name, 0};
        if (LeadingNumber(r.minCovers) > LeadingNumber(r.maxCovers)) return {k, Field::MinCovers, 3651};
        // Tested before the number, since blank text parses as 0 and would get text 4843 instead
        // of the required-field warning.
        if (r.ticketStart.trimmed().isEmpty()) return {k, Field::TicketStart, 0};
        // Every caller reads a ticket number of 0 as no ticket written: a queue counting from 0
        // would issue a ticket told as refused, unprinted, and a walk-in could never join it.
        if (LeadingNumber(r.ticketStart) < 1) return {k, Field::TicketStart, 4843};
    }
    // Bands must rise with the id and share no covers: 1-2 then 2-4 is refused because 2 >= 2,
    // while 1-2 then 3-4 passes. Row 3 stands for no single row. Comparing neighbours is enough,
    // as each minimum is already known not to exceed its maximum.
    if (LeadingNumber(rows[0].maxCovers) >= LeadingNumber(rows[1].minCovers) ||
        LeadingNumber(rows[1].maxCovers) >= LeadingNumber(rows[2].minCovers))
        return {3, Field::None, 3652};
    return {};
}

bool WaitingQueueLogic::Save() const
{
    return bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [this] {
        for (int k = 0; k < 3; ++k) {
            const QueueEditRow& r = rows[static_cast<std::size_t>(k)];
            const long id = k + 1;
            modDBRtn::Columns c;
            c.add("QueueName", Value(r.name));
            c.add("MinCovers", Value(static_cast<int64_t>(LeadingNumber(r.minCovers))));
            c.add("MaxCovers", Value(static_cast<int64_t>(LeadingNumber(r.maxCovers))));
            c.add("TicketStartNumber", Value(static_cast<int64_t>(LeadingNumber(r.ticketStart))));
            c.add("isEnable", Value(r.enabled));
            const bool exists = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_WaitingQueue WHERE id=?"), {id}, kModule,
                                                     QStringLiteral("SaveDB"));
            QString sql;
            Params p = c.values;
            if (exists) {
                sql = c.updateSql(QStringLiteral("P_WaitingQueue"), QStringLiteral("id=?"));
                // Bound last, for the placeholder in the WHERE clause after the column values.
                p.emplace_back(id);
            } else {
                // Added only for an insert, so an update never sets the id; the values are then
                // copied again to include it.
                c.add("id", Value(static_cast<int64_t>(id)));
                sql = c.insertSql(QStringLiteral("P_WaitingQueue"));
                p = c.values;
            }
            // Returning false here ends the loop and makes the transaction fail as a whole.
            if (!modDBRtn::SaveRecord(sql, p, kModule, QStringLiteral("SaveDB")).ok()) return false;
        }
        return true;
    });
}

} // namespace qv::waitinglist
