/*
 * Shows the three flags of one group, tracks the chosen one and lets their descriptions be edited.
 * Load decides the group and whether it is locked, reads its flags and then selects the record's
 * flag. ReadGroup fills flags_ for display and stored_ for the conflict test of a save, and both
 * are indexed by flag position. Editing runs from BeginEdit to a successful SaveDescriptions or a
 * Cancel, and the group cannot be switched in between.
 */
#include "tables/SelectFlagLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmSelectFlag");
constexpr long kChangedText = 90902;
} // namespace

void SelectFlagLogic::Load()
{
    cancelForm_ = false;
    editing_ = false;
    mayModify_ = CommonRoutines::FunctionAuthOK(QStringLiteral("CHFLAGDESC"), false, false);
    groupLocked_ = InitFlagType >= 0;
    group_ = InitFlagType >= 0 && InitFlagType < kGroups ? static_cast<int>(InitFlagType) : 0;
    if (InitFlag > 0) {
        const Value type = bas_common::GetSingleValue(QStringLiteral("SELECT FlagType FROM P_Flag WHERE id=?"),
                                                      {static_cast<double>(InitFlag)}, kModule, QStringLiteral("Form_Load"));
        // A record flagged in another group (a booking flag of the reservation manager seen
        // from the host stand) shows its own group, locked as the caller asked.
        if (!type.isNothing() && type.toInt() >= 0 && type.toInt() < kGroups) group_ = static_cast<int>(type.toInt());
    }
    // Must run before the selection below, since Choose takes the flag id from flags_.
    ReadGroup();
    option_ = kNoFlag;
    selectedFlag_ = 0;
    if (InitFlag > 0) {
        for (int i = 0; i < 3; ++i)
            if (flags_[static_cast<size_t>(i)].id > 0 && flags_[static_cast<size_t>(i)].id == static_cast<long>(InitFlag))
                Choose(i);
    }
    // Reached with no flag on the record, or with one that is not among the three positions of the
    // group read.
    if (option_ == kNoFlag) Choose(kNoFlag);
}

void SelectFlagLogic::SelectGroup(int group)
{
    if (editing_ || group < 0 || group >= kGroups) return;
    // In a locked group, picking the same group again is still accepted and re-reads its flags.
    if (groupLocked_ && group != group_) return;
    group_ = group;
    ReadGroup();
}

void SelectFlagLogic::ReadGroup()
{
    // Emptied first so that a position without a row keeps id 0, which SaveDescriptions skips.
    flags_ = {};
    stored_ = {};
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, FlagColor, FlagDescription, FlagImageName FROM P_Flag WHERE FlagType=? ORDER BY FlagColor"),
        {group_}, kModule, QStringLiteral("cboFlagTypeClick"));
    for (; !rs.eof(); rs.MoveNext()) {
        // Colours 1 to 3 become positions 0 to 2; a row with another colour is ignored. If two
        // rows share a colour, the later one read wins.
        const int i = static_cast<int>(rs["FlagColor"].toInt()) - 1;
        if (i < 0 || i >= 3) continue;
        Flag& f = flags_[static_cast<size_t>(i)];
        f.id = static_cast<long>(rs["id"].toInt());
        f.description = bas_common::NVL(rs["FlagDescription"], QString()).toString();
        f.imageName = rs["FlagImageName"].toString();
        stored_[static_cast<size_t>(i)] = rs["FlagDescription"].toString();
    }
}

void SelectFlagLogic::Choose(int option)
{
    if (option < 0 || option > kNoFlag) return;
    cancelForm_ = false;
    option_ = option;
    // An empty position has id 0, so choosing it gives the same result as no flag.
    selectedFlag_ = option == kNoFlag ? 0.0f : static_cast<float>(flags_[static_cast<size_t>(option)].id);
}

bool SelectFlagLogic::BeginEdit()
{
    if (!CanModify()) return false;
    editing_ = true;
    return true;
}

SelectFlagLogic::SaveResult SelectFlagLogic::SaveDescriptions(const std::array<QString, 3>& texts)
{
    if (!editing_) return SaveResult::Refused;
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdModifyDesc"), [&] {
        for (size_t i = 0; i < 3; ++i) {
            const Flag& f = flags_[i];
            if (f.id <= 0 || texts[i] == f.description) continue;
            // Written only while the description is still the one shown; a blank stays as read.
            QString sql = QStringLiteral("UPDATE P_Flag SET FlagDescription=?,&s1 WHERE id=? AND "
                                         "COALESCE(FlagDescription,'') = ? COLLATE BINARY");
            const auto r = modDBRtn::SaveRecord(sql, {texts[i], f.id, stored_[i]}, kModule, QStringLiteral("cmdModifyDesc"));
            if (!r.ok()) return false;
            // No row matched although the statement succeeded: the description is no longer the
            // one read, or the flag is gone. The marker lets the code after the transaction tell
            // this from a failed write, which ends as Refused without a message here.
            if (r.rows == 0) {
                changed = true;
                return false;
            }
        }
        return true;
    });
    if (ok) {
        editing_ = false;
        // Brings stored_ in line with the new texts, so that the next edit compares with what is
        // now in the database.
        ReadGroup();
        return SaveResult::Saved;
    }
    if (changed) {
        ui().ShowMsg(bas_common::GetLangText(kChangedText), vbExclamation, QString(), 0);
        // Refreshes stored_ too, so another save in the same edit is tested against the current
        // descriptions rather than failing again on the old ones.
        ReadGroup();
        return SaveResult::Changed;
    }
    return SaveResult::Refused;
}

} // namespace qv::tables
