/*
 * Runs the list, new, save and delete cycle of one code table, turning the page's description into
 * the statements and settings that a MaintenanceLogic works with. Load sets the messages and reads
 * the list; Current and ForNew then fill a RefRecord for the editor, and Save turns it back into
 * columns. Delete adds the page's own rules: live data refuses it, and history turns it into a
 * change of status. The list's current row is the state they share, so Load comes before a record
 * is read or stored.
 */
#include "reffiles/RefPageLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace reffiles {

namespace {
// "Choose a serve sequence from 1 to 9."
constexpr long kTextServeSequence = 39003;
constexpr long kTextDuplicate = 4026;
constexpr long kTextDeleteFailed = 3261;
constexpr long kTitleCannotDelete = 2035;
const QString kModule = QStringLiteral("frmMntRefFiles");

qv::MaintenanceLogic::Definition DefinitionOf(const PageDesc& p)
{
    qv::MaintenanceLogic::Definition d;
    d.table = p.table;
    d.keyColumn = p.keyColumn;
    d.nameColumn = p.nameColumn;
    d.select = ListSql(p);
    d.moduleName = kModule;
    // A retired row is gone for the user: its name may be given again.
    if (!p.historyUse.isEmpty()) d.duplicateScope = RetiredLeftOut();
    return d;
}

// Reads a stored or chosen sequence as a whole number; text that is no number and anything outside
// 1 to 9 give 0, so " 3 " gives 3 and "10" gives 0.
int ServeSequence(const qv::Value& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 9 ? n : 0;
}
} // namespace

// The description is held by reference and must outlive this object, as the entries of Pages() do.
RefPageLogic::RefPageLogic(const PageDesc& page) : page_(page), list_(DefinitionOf(page)) {}

QString RefPageLogic::NameCaption(long systemType) const
{
    // The reservation caption replaces the label only where label and tab share one text: payment
    // methods (3252 for both) get 4004 there, while a page with a label of its own keeps it.
    const long text =
        systemType == kReservation && page_.tabTextReservation != 0 && page_.nameLabelText == page_.tabText
            ? page_.tabTextReservation
            : page_.nameLabelText;
    return bas_common::GetLangText(text);
}

bool RefPageLogic::Load(long systemType)
{
    auto& m = list_.Msgs();
    // Set first, since the shared duplicate message below has this caption put in for its &s1.
    m.nameLabel = NameCaption(systemType);
    m.duplicateNew = page_.duplicateNewText != 0 ? bas_common::GetLangText(page_.duplicateNewText)
                                                 : bas_common::GetLangText(kTextDuplicate).replace(QStringLiteral("&s1"), m.nameLabel);
    m.duplicateEdit = page_.duplicateEditText != 0 ? bas_common::GetLangText(page_.duplicateEditText) : QString();
    return list_.Reload();
}

RefRecord RefPageLogic::Current() const
{
    RefRecord r;
    r.active = false;
    if (list_.CurrentRow() < 0) return r;
    r.name = list_.CurrentValue(page_.nameColumn).toString();
    // Only a stored "A" is active; "a" or anything else shows the box cleared.
    r.active = list_.CurrentValue(QStringLiteral("rec_status")).toString() == QLatin1String("A");
    for (const FieldDesc& f : page_.further) {
        const qv::Value v = list_.CurrentValue(f.column);
        switch (f.kind) {
        case FieldKind::Check: r.values[f.column] = qv::Value(v.toBool()); break;
        case FieldKind::LangOption: r.values[f.column] = qv::Value(v.toInt() == 1 ? 1 : 2); break;
        case FieldKind::ServeSequence: r.values[f.column] = qv::Value(ServeSequence(v)); break;
        default: r.values[f.column] = qv::Value(v.isNothing() ? QString() : v.toString()); break;
        }
    }
    return r;
}

RefRecord RefPageLogic::ForNew(const RefRecord& shown) const
{
    RefRecord r;
    r.active = true;
    for (const FieldDesc& f : page_.further) {
        // An Empty default keeps the shown value: with sequence 4 on the current row, the new
        // category starts at 4.
        r.values[f.column] = f.newDefault.isEmpty() ? shown.values.value(f.column) : f.newDefault;
        // With no sequence shown (an empty list) a new category starts first.
        if (f.kind == FieldKind::ServeSequence && ServeSequence(r.values[f.column]) == 0) r.values[f.column] = qv::Value(1);
    }
    return r;
}

qv::MaintenanceLogic::SaveOutcome RefPageLogic::Save(const RefRecord& record)
{
    qv::MaintenanceLogic::Write w;
    for (const FieldDesc& f : page_.further) {
        const qv::Value v = record.values.value(f.column);
        switch (f.kind) {
        case FieldKind::Check: w.columns.add(f.column, qv::Value(v.toBool())); break;
        case FieldKind::LangOption: w.columns.add(f.column, qv::Value(v.toInt() == 1 ? 1 : 2)); break;
        case FieldKind::ServeSequence: {
            // With a blank name the question is skipped and the record goes on to list_.Save.
            const int n = ServeSequence(v);
            // A sequence stored outside 1 to 9 shows none; the save asks for one.
            if (n == 0 && !record.name.trimmed().isEmpty()) {
                qv::ui().ShowMsg(bas_common::GetLangText(kTextServeSequence), qv::vbExclamation, QString(), 0);
                return qv::MaintenanceLogic::SaveOutcome::Invalid;
            }
            w.columns.add(f.column, qv::Value(n));
            break;
        }
        default: w.columns.add(f.column, qv::Value(v.isNothing() ? QString() : v.toString())); break;
        }
    }
    w.columns.add("rec_status", qv::Value(record.active ? QStringLiteral("A") : QStringLiteral("I")));
    // Written on insert alone: an edit leaves these columns as they are stored.
    if (list_.IsNew())
        for (const auto& [column, value] : page_.fixedOnInsert) w.columns.add(column, value);
    return list_.Save(record.name, w);
}

qv::MaintenanceLogic::DeleteOutcome RefPageLogic::Delete()
{
    using Outcome = qv::MaintenanceLogic::DeleteOutcome;
    const QString proc = QStringLiteral("Delete");
    const long key = list_.CurrentKey();
    // Checked before list_.Delete runs, so a row in use is explained and can be made inactive at
    // once.
    if (key > 0 && !page_.liveUses.empty()) {
        const qv::FoundUse use = qv::FirstLiveUse(page_.liveUses, key, kModule, proc);
        if (use.Found()) {
            const bool active = list_.CurrentValue(QStringLiteral("rec_status")).toString() == QLatin1String("A");
            if (qv::TellInUse(use, active, bas_common::GetLangText(kTitleCannotDelete))) MakeInactive(key);
            // Refused is returned even when the row was just made inactive, as it has not been
            // deleted.
            return Outcome::Refused;
        }
    }
    qv::MaintenanceLogic::DeleteSteps steps;
    // Again under the write lock: a check may have been paid or the register signed in since.
    if (!page_.liveUses.empty())
        steps.refusal = [this, proc](long k) {
            const qv::FoundUse use = qv::FirstLiveUse(page_.liveUses, k, kModule, proc);
            return use.failed ? bas_common::GetLangText(kTextDeleteFailed) : use.message;
        };
    if (!page_.historyUse.isEmpty()) {
        // False means that no history was found for the row and it is not retired; true means that
        // it was dealt with here, with `failed` telling whether the status could not be written.
        steps.retire = [this, proc](long k, bool& failed) {
            if (!bas_common::RecFound(page_.historyUse, {static_cast<long long>(k)}, kModule, proc)) return false;
            const QString sql = QStringLiteral("UPDATE ") + page_.table + QStringLiteral(" SET rec_status=?,&s1 WHERE ") +
                                page_.keyColumn + QStringLiteral("=?");
            failed = !modDBRtn::SaveRecord(sql, {kRetired, static_cast<long long>(k)}, kModule, proc).ok();
            return true;
        };
    }
    return list_.Delete(steps);
}

bool RefPageLogic::MakeInactive(long key)
{
    const QString sql = QStringLiteral("UPDATE ") + page_.table + QStringLiteral(" SET rec_status='I',&s1 WHERE ") +
                        page_.keyColumn + QStringLiteral("=?");
    const bool ok = modDBRtn::SaveRecord(sql, {static_cast<long long>(key)}, kModule, QStringLiteral("MakeInactive")).ok();
    // Read again after a failed update too, so the list shows what is stored; the key is passed on
    // to ask for the same row.
    list_.Reload(key);
    return ok;
}

} // namespace reffiles
