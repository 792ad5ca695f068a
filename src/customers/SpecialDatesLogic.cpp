/*
 * Reads a member's special dates and writes an edited list back as deletes, updates and inserts.
 * Save passes the list through WithKind, checks what remains, reads the stored ids afresh and then
 * lets those ids decide what happens to each row. Nothing is held between calls: the row ids in
 * the list are what ties an edited row to its stored one.
 */
#include "customers/SpecialDatesLogic.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QDate>
#include <set>

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("SpecialDatesLogic");
}

std::vector<SpecialDateRow> SpecialDatesLogic::Load(long custId)
{
    std::vector<SpecialDateRow> rows;
    auto rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.id, c.SpecialDateId, c.SpecialMM, c.SpecialDD, d.SpecialDateDesc, d.id"
                       "  FROM P_CustomerSpecialDate c LEFT JOIN P_SpecialDate d ON d.id = c.SpecialDateId"
                       " WHERE c.cust_id = ? ORDER BY c.SpecialMM, c.SpecialDD DESC, c.id"),
        {custId}, kModule, QStringLiteral("Load"));
    if (!rs.IsOpen()) return rows;
    // A blank line would look like a row to fill in, and a save would keep a date nobody sees.
    const QString removed = bas_common::GetLangText(45008);
    // The LEFT JOIN keeps a date whose kind is gone. Its d.id, column 5, is then null, which tells
    // it apart from an existing kind with an empty description.
    for (; !rs.eof(); rs.MoveNext())
        rows.push_back({static_cast<long>(rs[0].toInt()), static_cast<long>(rs[1].toInt()), static_cast<int>(rs[2].toInt()),
                        static_cast<int>(rs[3].toInt()), rs[5].isNull() ? removed : rs[4].toString()});
    return rows;
}

std::vector<SpecialDateRow> SpecialDatesLogic::WithKind(const std::vector<SpecialDateRow>& rows)
{
    std::vector<SpecialDateRow> kept;
    for (const auto& r : rows)
        if (r.specialDateId > 0) kept.push_back(r);
    return kept;
}

// 2000 is a leap year, so (2, 29) passes, while (2, 30) and (4, 31) fail.
bool SpecialDatesLogic::ValidDay(int month, int day) { return QDate(2000, month, day).isValid(); }

bool SpecialDatesLogic::Save(long custId, const std::vector<SpecialDateRow>& all)
{
    const std::vector<SpecialDateRow> rows = WithKind(all);
    std::set<long> kept;
    // The whole list is checked before the first write, so an invalid new row refuses the save
    // with nothing touched.
    for (const auto& r : rows) {
        if (r.specialDateId <= 0 || (r.id <= 0 && !ValidDay(r.month, r.day))) return false;
        if (r.id > 0) kept.insert(r.id);
    }
    auto stored = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CustomerSpecialDate WHERE cust_id = ?"), {custId},
                                            kModule, QStringLiteral("Save"));
    if (!stored.IsOpen()) return false;
    std::set<long> storedIds;
    for (; !stored.eof(); stored.MoveNext()) storedIds.insert(static_cast<long>(stored[0].toInt()));
    // With 4, 7 and 9 stored and a list holding 7 and a new row, 4 and 9 are deleted here, 7 is
    // updated below and the new row inserted. DeleteRecord reports success as 0.
    for (const long id : storedIds)
        if (!kept.count(id) &&
            modDBRtn::DeleteRecord(QStringLiteral("P_CustomerSpecialDate"), QStringLiteral("id = ?"), {id}) != 0)
            return false;
    for (const auto& r : rows) {
        modDBRtn::Columns c;
        c.add("SpecialDateId", r.specialDateId);
        c.add("SpecialMM", r.month);
        c.add("SpecialDD", r.day);
        // A row whose id is no longer stored for this member is inserted again under a new key.
        if (r.id > 0 && storedIds.count(r.id)) {
            Params p = c.values;
            p.push_back(r.id);
            p.push_back(custId);
            if (!modDBRtn::SaveRecord(
                     c.updateSql(QStringLiteral("P_CustomerSpecialDate"), QStringLiteral("id = ? AND cust_id = ?")), p, kModule,
                     QStringLiteral("Save"))
                     .ok())
                return false;
        } else {
            const long id = modDBRtn::GetPk(QStringLiteral("P_CustomerSpecialDate"));
            if (id <= 0) return false;
            c.add("id", id);
            c.add("cust_id", custId);
            if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_CustomerSpecialDate")), c.values, kModule,
                                      QStringLiteral("Save"))
                     .ok())
                return false;
        }
    }
    return true;
}

} // namespace qv::customers
