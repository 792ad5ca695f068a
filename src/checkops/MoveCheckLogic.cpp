/*
 * Carries out the move of an open check to another table, from the prompt to the database write.
 * Load builds the prompt, ChooseVenue and ChooseTable record the target in members, and Confirm
 * acts on them. A venue has to be chosen before its table, because ChooseVenue resets the table.
 * The database is only read until Confirm, which moves the check and frees its old table in one
 * transaction.
 */
#include "checkops/MoveCheckLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "tables/TableMoves.h"

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("frmMoveCheck");
} // namespace

void MoveCheckLogic::Load()
{
    cancelForm_ = false;
    okEnabled_ = true;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT CheckSerial, service_item_id FROM P_Check WHERE id=?"),
                                             {CheckId}, kModule, QStringLiteral("Form_Load"));
    // Stays empty when no row has this id; the prompt is still built, and serviceItemId_ keeps its
    // earlier value.
    QString serial;
    if (!rs.eof()) {
        serial = rs["CheckSerial"].toString();
        serviceItemId_ = static_cast<long>(rs["service_item_id"].toInt());
    }
    prompt_ = bas_common::FillPercentMarks(bas_common::GetLangText(3565), {serial});
}

void MoveCheckLogic::ChooseVenue(long venueId)
{
    venueId_ = venueId;
    venueName_ = venueId != 0 ? bas_common::GetSingleValue(QStringLiteral("SELECT VenueName FROM P_Venue WHERE id=?"), {venueId},
                                                           kModule, QStringLiteral("cmdVenue_Click"))
                                    .toString()
                              : QString();
    // A table of the venue left behind must not be the one the check goes to.
    tableId_ = 0;
    tableName_.clear();
    okEnabled_ = false;
}

void MoveCheckLogic::ChooseTable(long tableId)
{
    tableId_ = tableId;
    tableName_ = tableId != 0 ? bas_common::GetSingleValue(QStringLiteral("SELECT TableName FROM P_Tables WHERE id=?"), {tableId},
                                                           kModule, QStringLiteral("cmdTable_Click"))
                                    .toString()
                              : QString();
    okEnabled_ = tableId != 0;
}

MoveCheckLogic::Result MoveCheckLogic::Confirm()
{
    // Reachable because Load enables OK while both ids may still be 0; returns before anything is
    // read or written.
    if (venueId_ == 0 || tableId_ == 0) {
        ui().ShowMsg(bas_common::GetLangText(4157), vbExclamation, QString(), 0);
        return Result::NotChosen;
    }
    cancelForm_ = false;
    // The check as it is now: another workstation may have settled, combined or moved it.
    const Value from = bas_common::GetSingleValue(
        QStringLiteral("SELECT table_id FROM qryTableCheckStatus WHERE id=? AND CheckStatus='O' AND table_id IS NOT NULL"),
        {CheckId}, kModule, QStringLiteral("DoMoveCheck"));
    bool moved = false;
    // With no matching row, moved stays false and no transaction is started.
    if (!from.isNothing()) {
        const long fromTable = static_cast<long>(from.toInt());
        // The order matters: the old table is freed only after the check has left it. For check 7
        // going from table 3 to 5, MoveListedCheck(7, 3, 5) runs first, then
        // FreeTableWithoutOpenCheck(3, 7); if either fails, the lambda returns false and neither
        // write is kept.
        moved = bas_common::RunInTransaction(kModule, QStringLiteral("DoMoveCheck"), [&] {
            return tables::MoveListedCheck(CheckId, fromTable, tableId_) == tables::MoveResult::Moved &&
                   tables::FreeTableWithoutOpenCheck(fromTable, CheckId);
        });
    }
    if (moved) {
        ui().ShowMsg(bas_common::GetLangText(3562), vbInformation, QString(), 0);
        return Result::Moved;
    }
    ui().ShowMsg(bas_common::GetLangText(3563), vbExclamation, QString(), 0);
    return Result::NotMoved;
}

} // namespace qv::checkops
