/*
 * Keeps a working copy of the print flags, the kitchen flag, the table-locating methods, the next
 * check number and the ticket printer while they are edited. Load fills it from l_sysinfo, the
 * program's variables and the user's settings store; the getters and setters then touch that copy
 * alone. ValidGeneral tests a changed check number and tells the user when it is refused. Save
 * writes the changed database values and leaves the copy untouched, so AfterCommit, called once
 * the transaction has committed, can still see what changed, pass it to the program's variables
 * and the settings store, and take it as the new starting point.
 */
#include "settings/LSysInfoLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/SettingsCatalogue.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

#include <algorithm>
#include <cmath>

namespace qv::syssettings {

namespace {

const QString kModule = QStringLiteral("frmLSysInfo");
// The position in this list is the row number that the preview and disable methods take, so the
// order must match the rows on the form. %1 is filled with the kind of flag: row 0 gives
// DINE_PRINT_PREVIEW_RECEIPT and DINE_DISABLE_PRINT_RECEIPT.
const char* const kDocs[LSysInfoLogic::kRows] = {"DINE_%1_RECEIPT",
                                                 "DINE_%1_INVOICE",
                                                 "DINE_%1_KITCHEN_TICKET",
                                                 "DINE_%1_ORDER_LIST",
                                                 "DINE_%1_WAITING_LIST",
                                                 "DINE_%1_TABLE_TICKET",
                                                 "DINE_%1_ORDER_SERVE_TICKET",
                                                 "QS_%1_RECEIPT",
                                                 "QS_%1_INVOICE",
                                                 "QS_%1_KITCHEN_TICKET",
                                                 "QS_%1_ORDER_LIST"};
const QString kPrn = QStringLiteral("PRN");
const QString kSys = QStringLiteral("SYS");
const QString kKitchen = QStringLiteral("ENABLE_KITCHEN_SYSTEM");
const QString kNextCheckNo = QStringLiteral("NEXT_CHECK_NO");

// Type and name are compared without regard to case, and only among the l_sysinfo entries. Null
// means the catalogue has no such setting, which every caller tests before using the row.
const settings::Row* CatalogueRow(const QString& type, const QString& name)
{
    for (const settings::Row& r : settings::Catalogue())
        if (r.table == settings::Table::l_sysinfo && type.compare(QLatin1String(r.type), Qt::CaseInsensitive) == 0 &&
            name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// FlagOf compares with exactly "True", so a flag's value must be written through here.
QString Flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The highest check number drawn: the largest serial, or what the sequence has handed out.
long long HighestDrawn()
{
    // The cast makes the maximum numeric: compared as text, "99" would rank above "100". With no
    // checks in the table MAX gives null, which counts as 0 below.
    const Value mx =
        bas_common::GetSingleValue(QStringLiteral("SELECT MAX(CAST(CheckSerial COLLATE BINARY AS INTEGER)) FROM P_Check"), {},
                                   kModule, QStringLiteral("ValidGeneral"));
    const Value seq = bas_common::GetSingleValue(
        QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'"), {}, kModule,
        QStringLiteral("ValidGeneral"));
    long long high = mx.isNothing() ? 0 : mx.toInt();
    // NextKey is the number still to be handed out, so the last one given is one less. With a
    // largest serial of 120 and NextKey at 131 the result is 130, which covers numbers drawn but
    // not yet found in P_Check.
    if (!seq.isNothing()) high = std::max<long long>(high, seq.toInt() - 1);
    return high;
}

// A fraction is rounded, not cut, and by default a half goes to the even neighbour: 12.6 gives 13,
// 2.5 gives 2.
long long WholeNumber(const QString& text) { return static_cast<long long>(std::nearbyint(vb::Val(text))); }

} // namespace

// The index is the group number given to Locate and SetLocate, which do not check it: it must be 0
// to 3.
const char* const LSysInfoLogic::kLocateKeys[4] = {"LOCATE_TABLE_BY_DINEIN", "LOCATE_TABLE_BY_RESERVATION",
                                                   "LOCATE_TABLE_BY_VIEWSTATUS", "LOCATE_TABLE_BY_SETTLECHECK"};

QString LSysInfoLogic::PreviewKey(int row) { return QString::fromLatin1(kDocs[row]).arg(QStringLiteral("PRINT_PREVIEW")); }
QString LSysInfoLogic::DisableKey(int row) { return QString::fromLatin1(kDocs[row]).arg(QStringLiteral("DISABLE_PRINT")); }

// The pointer leads into settings_, so it holds only until Load rebuilds the vector. The check
// number is kept in checkNo_ and is not found here.
LSysInfoLogic::Setting* LSysInfoLogic::Find(const QString& type, const QString& name)
{
    for (Setting& s : settings_)
        if (s.type.compare(type, Qt::CaseInsensitive) == 0 && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const LSysInfoLogic::Setting* LSysInfoLogic::Find(const QString& type, const QString& name) const
{
    return const_cast<LSysInfoLogic*>(this)->Find(type, name);
}

bool LSysInfoLogic::Load(const std::vector<QString>& printerNames)
{
    auto& g = qv::g();
    printerNames_ = printerNames;
    settings_.clear();
    // Every setting gets an entry before the table is read, so one without a row can still be
    // shown; its hasRow stays false and Save passes it over.
    for (int i = 0; i < kRows; ++i) {
        settings_.push_back({kPrn, PreviewKey(i)});
        settings_.push_back({kPrn, DisableKey(i)});
    }
    settings_.push_back({kSys, kKitchen});
    for (const char* k : kLocateKeys) settings_.push_back({kSys, QString::fromLatin1(k)});
    // Kept apart from the list because saving it must also move the key sequence.
    checkNo_ = Setting{kSys, kNextCheckNo};

    bas_common::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT paratype, paraname, paravalue FROM l_sysinfo WHERE paratype IN ('PRN','SYS')"), {}, kModule,
        QStringLiteral("InitGeneral"));
    const bool read = rs.IsOpen();
    unread_ = !read;
    for (; read && !rs.eof(); rs.MoveNext()) {
        const QString type = rs[0].toString(), name = rs[1].toString();
        // The query returns all PRN and SYS rows; those that are neither the check number nor in
        // the list are skipped.
        Setting* s = name.compare(kNextCheckNo, Qt::CaseInsensitive) == 0 && type.compare(kSys, Qt::CaseInsensitive) == 0
                         ? &checkNo_
                         : Find(type, name);
        if (!s) continue;
        s->hasRow = true;
        // The spelling found in the table replaces the built one, so Save names the row as it is
        // stored.
        s->type = type;
        s->name = name;
        s->loaded = rs[2];
        // Opening the settings brings the workstation up to date, the table methods included.
        if (const settings::Row* row = CatalogueRow(type, name); row && s != &checkNo_) settings::Apply(*row, s->loaded, nullptr);
    }
    for (Setting& s : settings_) {
        if (s.type == kPrn || s.name.compare(kKitchen, Qt::CaseInsensitive) == 0) {
            // The program's value: a flag that does not read keeps the variable as it was.
            bool on = false;
            if (const settings::Row* row = CatalogueRow(s.type, s.name)) {
                settings::Converted c;
                // std::get needs a bool here, so the catalogue must convert these settings to one.
                // Without a row, or when the text does not convert, the variable's present value
                // is shown; get_if yields a pointer to a member pointer, hence the two stars.
                if (s.hasRow && settings::Convert(*row, s.loaded, c, nullptr))
                    on = std::get<bool>(c.value);
                else if (auto* m = std::get_if<bool AppState::*>(&row->target))
                    on = g.**m;
            }
            s.value = Flag(on);
        } else {
            // Read from the variable, which the loop above has already brought up to date from the
            // row. Methods 0 to 2 are shown as they are and any other number as 3, so 7 becomes 3.
            long method = 0;
            if (const settings::Row* row = CatalogueRow(s.type, s.name))
                if (auto* m = std::get_if<long AppState::*>(&row->target)) method = g.**m;
            s.value = QString::number(method >= 0 && method <= 2 ? method : 3);
        }
        // A change is measured against the value shown, not the stored text, so a row whose text
        // had to be replaced for display is not rewritten until the user alters it.
        s.initial = s.value;
    }
    // Without a stored value the program's current number is shown.
    checkNo_.value = checkNo_.hasRow && !checkNo_.loaded.isNothing() ? checkNo_.loaded.toString() : g.gNextCheckNo.toString();
    checkNo_.initial = checkNo_.value;
    ticketPrinter_ = qv::registry::GetSetting(g.gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER"));
    g.gTicketPrinter = ticketPrinter_;
    ticketPrinterInitial_ = ticketPrinter_;
    return read;
}

// A setting not in the list reads as off, and SetFlagOf ignores it.
bool LSysInfoLogic::FlagOf(const QString& type, const QString& name) const
{
    const Setting* s = Find(type, name);
    return s && s->value == QLatin1String("True");
}

void LSysInfoLogic::SetFlagOf(const QString& type, const QString& name, bool on)
{
    if (Setting* s = Find(type, name)) s->value = Flag(on);
}

bool LSysInfoLogic::Preview(int row) const { return FlagOf(kPrn, PreviewKey(row)); }
bool LSysInfoLogic::Disable(int row) const { return FlagOf(kPrn, DisableKey(row)); }
void LSysInfoLogic::SetPreview(int row, bool on) { SetFlagOf(kPrn, PreviewKey(row), on); }
void LSysInfoLogic::SetDisable(int row, bool on) { SetFlagOf(kPrn, DisableKey(row), on); }
bool LSysInfoLogic::KitchenSystem() const { return FlagOf(kSys, kKitchen); }
void LSysInfoLogic::SetKitchenSystem(bool on) { SetFlagOf(kSys, kKitchen, on); }

long LSysInfoLogic::Locate(int group) const
{
    const Setting* s = Find(kSys, QString::fromLatin1(kLocateKeys[group]));
    return s ? s->value.toLong() : 3;
}

void LSysInfoLogic::SetLocate(int group, long method)
{
    if (Setting* s = Find(kSys, QString::fromLatin1(kLocateKeys[group])))
        s->value = QString::number(method >= 0 && method <= 2 ? method : 3);
}

int LSysInfoLogic::TicketPrinterIndex() const
{
    // Device names match exactly: two queues may differ only in case.
    for (size_t i = 0; i < printerNames_.size(); ++i)
        if (printerNames_[i] == ticketPrinter_) return static_cast<int>(i);
    return -1;
}

// An index outside the list, such as the -1 of TicketPrinterIndex, keeps the present choice, so a
// stored printer missing from this list is not lost.
void LSysInfoLogic::SelectTicketPrinter(int index)
{
    if (index >= 0 && index < static_cast<int>(printerNames_.size())) ticketPrinter_ = printerNames_[static_cast<size_t>(index)];
}

// With fixLength and 6 digits, "42" becomes "000042". A number already longer than the width is
// not shortened, and a fraction in digits is dropped.
QString LSysInfoLogic::NormaliseCheckNo(const QString& text, bool fixLength, float digits)
{
    // A check number is a whole number: the sequence hands out whole numbers only.
    long long n = WholeNumber(text);
    if (n < 0) n = 0;
    QString out = QString::number(n);
    const int width = static_cast<int>(digits);
    if (fixLength && out.size() < width) out = out.rightJustified(width, u'0');
    return out;
}

bool LSysInfoLogic::ValidGeneral() const
{
    // An untouched number passes without a query, even when it has been drawn since the form was
    // loaded.
    if (checkNo_.value == checkNo_.initial) return true;
    const long long n = WholeNumber(checkNo_.value);
    const bool used =
        bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CAST(CheckSerial COLLATE BINARY AS INTEGER)=?"),
                             {Value(n)}, kModule, QStringLiteral("ValidGeneral"));
    // The number must lie above all those drawn: with 130 as the highest, 130 is refused and 131
    // accepted.
    if (!used && n > HighestDrawn()) return true;
    qv::ui().ShowMsg(bas_common::GetLangText(3665), qv::vbExclamation, QString(), 0);
    return false;
}

// Must run inside the caller's transaction: a false return can follow rows already written, and
// only a rollback takes them back.
bool LSysInfoLogic::Save(SaveOutcome& outcome) const
{
    // Rows that could not be read are rows not known to exist: a change would be dropped
    // unwritten while the form said it was kept.
    if (unread_) {
        const bool changed =
            checkNo_.value != checkNo_.initial || ticketPrinter_ != ticketPrinterInitial_ ||
            std::any_of(settings_.begin(), settings_.end(), [](const Setting& s) { return s.value != s.initial; });
        if (changed) {
            outcome.failed = true;
            return false;
        }
    }
    // The ticket printer is kept in this user's settings store after the rows commit: a store
    // that cannot be written lost it while the form closed as saved.
    if (ticketPrinter_ != ticketPrinterInitial_ && !qv::registry::Writable(qv::g().gExeName)) {
        outcome.failed = true;
        return false;
    }
    for (const Setting& s : settings_) {
        // A changed setting without a row is not written here; AfterCommit still gives it to the
        // program's variables.
        if (s.value == s.initial || !s.hasRow) continue;
        if (!WriteSetting(QStringLiteral("l_sysinfo"), s.type, s.name, s.value, s.loaded, outcome)) return false;
    }
    if (checkNo_.value != checkNo_.initial) {
        const long long n = WholeNumber(checkNo_.value);
        // Checked again under the write lock: a check drawn meanwhile may have taken it.
        if (n <= HighestDrawn()) {
            outcome.conflict = true;
            return false;
        }
        // The l_sysinfo row is optional, but the sequence below is moved in either case, as
        // HighestDrawn reads it.
        if (checkNo_.hasRow &&
            !WriteSetting(QStringLiteral("l_sysinfo"), checkNo_.type, checkNo_.name, checkNo_.value, checkNo_.loaded, outcome))
            return false;
        // An update that matches no row still succeeds, so the count tells whether the sequence
        // entry exists or has to be inserted.
        int64_t rows = 0;
        if (bas_common::ExecuteSQL(
                QStringLiteral("UPDATE S_KeySequence SET NextKey=? WHERE TableName='P_Check' AND ColumnName='CheckSerial'"),
                {Value(n)}, kModule, QStringLiteral("SaveLocalSettings"), false, nullptr, &rows) != 0) {
            outcome.failed = true;
            return false;
        }
        if (rows == 0 &&
            bas_common::ExecuteSQL(
                QStringLiteral("INSERT INTO S_KeySequence (NextKey,TableName,ColumnName) VALUES (?,'P_Check','CheckSerial')"),
                {Value(n)}, kModule, QStringLiteral("SaveLocalSettings")) != 0) {
            outcome.failed = true;
            return false;
        }
    }
    return true;
}

// Call only after a successful commit. When the transaction fails, the starting values stay as
// they were and the next Save tries the same changes again.
void LSysInfoLogic::AfterCommit()
{
    auto apply = [](Setting& s) {
        if (s.value == s.initial) return;
        if (const settings::Row* row = CatalogueRow(s.type, s.name)) settings::Apply(*row, Value(s.value), nullptr);
        // The next Save compares the row with this value, so it must be what was just written; the
        // old one would look like another workstation's change.
        s.loaded = Value(s.value);
        s.initial = s.value;
    };
    for (Setting& s : settings_) apply(s);
    if (checkNo_.value != checkNo_.initial) {
        qv::g().gNextCheckNo = Value(checkNo_.value);
        checkNo_.loaded = Value(checkNo_.value);
        checkNo_.initial = checkNo_.value;
    }
    // The printer list's "(No Printer Installed)" has no device: it is stored as "".
    if (ticketPrinter_ != ticketPrinterInitial_) {
        qv::registry::SaveSetting(qv::g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER"), ticketPrinter_);
        qv::g().gTicketPrinter = ticketPrinter_;
        ticketPrinterInitial_ = ticketPrinter_;
    }
}

} // namespace qv::syssettings
