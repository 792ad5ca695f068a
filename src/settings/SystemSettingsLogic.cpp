/*
 * Edits the SYS rows of sysinfo as text and works out which controls of the dialog are enabled or
 * visible. Load reads the rows into keys_ and turns them into shown text through the settings
 * catalogue; Set and SetFlag change those copies, and Save writes the ones that differ. Two tables
 * drive this: kKeys gives a key its control and text form, kRules ties a control to the switch it
 * depends on. A key's state holds the value read from the row, the text first shown and the
 * current text. Save leaves that state alone, so AfterCommit has to follow once the transaction
 * has committed.
 */
#include "settings/SystemSettingsLogic.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

#include <cmath>
#include <type_traits>

namespace qv::syssettings {

namespace {

// The three numbers of a Form::Number key are first, last and step, and its entries are the
// multiples: 1, 20, 15 offers 15 to 300, and 0, 10, 5 offers 0 to 50. Save writes changed rows in
// the order of this table.
const KeySpec kKeys[] = {
    {"BK_REMIND_INTERVAL", "txtBackupInterval", Form::Free},
    {"BUSINESS_START_TIME", "cboCalStTime", Form::List},
    {"BUSINESS_END_TIME", "cboCalEndTime", Form::List},
    {"APPT_INTERVAL", "cboApptInterval", Form::List},
    {"DATE_FORMAT", "cboDateFormat", Form::List},
    {"INTERNET_ENABLE", "OptInetEnable", Form::Flag10},
    {"3G_ENABLE", "Opt3GEnable", Form::Flag10},
    {"TIMEBAR_FORMAT", "optTimeBar", Form::Number, 0, 1, 1},
    {"MEMBERSHIP_NO_FORMAT", "cboMembershipNoFormat", Form::Free},
    {"PHONE_NO_FORMAT", "cboPhoneFormat", Form::Free},
    {"MEMBERSHIP_NO_FIX_LENGTH", "ckFixMembershipNoLength", Form::YN},
    {"MEMBERSHIP_NO_AUTO_GENERATE", "ckAutoGenMbrNum", Form::YN},
    {"NEXT_MEMBERSHIP_NO", "txtNextMembershipNo", Form::Free},
    {"CHECK_NO_FIX_LENGTH", "ckFixCheckNoLength", Form::YN},
    {"CHECK_NO_DIGITS", "txtCheckNoDigits", Form::Free},
    {"ORDERMENU_SIZE", "optOrderMenuGridSize", Form::Number, 0, 2, 1},
    {"BLIND_SETTLE_CASH_TENDER", "ckBlindSettle", Form::YN},
    {"DINEIN_DEFAULT_DURATION", "cboMealDuration", Form::Number, 1, 20, 15},
    {"PAST_MAX_MIN", "cboPassInterval", Form::Number, 1, 30, 1},
    {"KEEP_MAX_MIN", "cboKeepInterval", Form::Number, 1, 30, 1},
    {"RESLIST_REF_SEC", "cboRefreshListRefInterval", Form::Number, 1, 20, 30},
    {"WAITINGLIST_REF_SEC", "cboWaitingListRefInterval", Form::Number, 1, 20, 30},
    {"SHOW_CUST_LASTNAME", "ckShowLastName", Form::TF},
    {"LASTNAME_FIRST", "ckLastNameFirst", Form::TF},
    {"PHONE_NO_NEWRESV_MANDATORY", "ckResvPhoneMandatory", Form::TF},
    {"AUTO_NOSHOW_MGT", "ckAutoNoShowMgt", Form::TF},
    {"RESET_WAITINGLIST_TICKET_PER_DAY", "ckResetWaitingListTicket", Form::TF},
    {"MAX_KEEP_COUNT", "cboKeepCounts", Form::Number, 1, 20, 1},
    {"ALLOW_TABLE_SHARING", "ckAllowTableSharing", Form::TF},
    {"ALLOW_OPEN_TABLE_NO_RES", "ckAllowOpenTableNoRes", Form::TF},
    {"ALL_SERVE_BEFORE_CHECK", "ckAllServeBeforeCheck", Form::TF},
    {"CONFIRM_OPEN_TABLE_NO_RES", "ckConfirmOpenTableNoRes", Form::TF},
    {"AUTO_DEPLETE_INVENTORY", "ckAutoDepleteInventory", Form::TF},
    {"DEPLETE_INV_WHEN_CLOSECHECK", "optDepleteWhen_1", Form::TF},
    {"DEPLETE_INV_WHEN_SERVE", "optDepleteWhen_0", Form::TF},
    {"IDLE_LOGOUT_MIN", "cboAutoLogoutMin", Form::Number, 0, 10, 5},
    {"MANUAL_DAY_CLOSE", "optChangeDayCloseMode", Form::TF},
    {"MANUAL_PERIOD_CLOSE", "optChangePeriodMode", Form::TF},
    {"TABLESTAT_RESET_BY_DAYCLOSE", "ckResTableStatDayClose", Form::TF},
    {"LAYOUT_SHOW_ARRIVE", "ckShowArriveButtonLayout", Form::TF},
    {"WAITLIST_SELECT_MULTI_TABLES", "ckSelectMutlTable", Form::TF},
    {"MAXIMIZE_WINDOWS", "ckMaximizeWindows", Form::TF},
    {"WAITLIST_PRINT_ESTIMATE_WAIT", "ckShowTimeInTicket", Form::TF},
    {"WAITLIST_SELECT_VENUE", "ckAllowSelectVenue", Form::TF},
    {"SHOW_SETTLE_CHECK_LAYOUT", "ckShowSettleCheckInLayout", Form::TF},
    {"REQCHECK_PRINT_INVOICE", "ckPrintInvoiceRequestCheck", Form::TF},
    {"REPORT_PRINT_DEVICE", "cboReportPrinterDevice", Form::List},
    {"SHOW_EXTRA", "ckShowExtra", Form::YN},
    {"SHOW_SURCHARGE", "ckShowSurcharge", Form::YN},
    {"RES_TABLESTAT_RESET_BY_PERIOD", "ckResTableStatPeriodClose", Form::TF},
};

// Stands in the source column of a rule but is no settings key: RuleHolds recognises it by its
// text and tests the membership number format instead of a switch.
const char* const kNumericFormat = "#NUMERIC_FORMAT";

// The last column is the state the source must have, so lvPeriod is enabled while
// MANUAL_PERIOD_CLOSE is off. Several rules for the same control and aspect must all hold.
const Rule kRules[] = {
    {"ckLastNameFirst", Rule::Enabled, "SHOW_CUST_LASTNAME", true},
    // Depletion at serving needs every item served first, and any depletion needs it on.
    {"optDepleteWhen_0", Rule::Enabled, "ALL_SERVE_BEFORE_CHECK", true},
    {"optDepleteWhen_0", Rule::Enabled, "AUTO_DEPLETE_INVENTORY", true},
    {"optDepleteWhen_1", Rule::Enabled, "AUTO_DEPLETE_INVENTORY", true},
    {"ckPrintInvoiceRequestCheck", Rule::Enabled, "SHOW_SETTLE_CHECK_LAYOUT", false},
    {"cboPassInterval", Rule::Enabled, "AUTO_NOSHOW_MGT", true},
    {"cboKeepInterval", Rule::Enabled, "AUTO_NOSHOW_MGT", true},
    {"cboKeepCounts", Rule::Enabled, "AUTO_NOSHOW_MGT", true},
    {"txtCheckNoDigits", Rule::Enabled, "CHECK_NO_FIX_LENGTH", true},
    {"UpDown1_down", Rule::Enabled, "CHECK_NO_FIX_LENGTH", true},
    {"UpDown1_up", Rule::Enabled, "CHECK_NO_FIX_LENGTH", true},
    {"ckResTableStatDayClose", Rule::Enabled, "MANUAL_DAY_CLOSE", true},
    {"lvPeriod", Rule::Enabled, "MANUAL_PERIOD_CLOSE", false},
    {"ckAutoGenMbrNum", Rule::Enabled, kNumericFormat, true},
    {"txtNextMembershipNo", Rule::Visible, kNumericFormat, true},
    {"lbpNextNumber", Rule::Visible, kNumericFormat, true},
    {"txtNextMembershipNo", Rule::Visible, "MEMBERSHIP_NO_AUTO_GENERATE", true},
    {"lbpNextNumber", Rule::Visible, "MEMBERSHIP_NO_AUTO_GENERATE", true},
    {"tab_5", Rule::Enabled, "INTERNET_ENABLE", true},
};

// The comparison is exact, so a flag has to be in the spelling FlagText produces. A key that is no
// flag counts as on when its text is not empty.
bool IsOn(Form form, const QString& v)
{
    switch (form) {
    case Form::YN: return v == QLatin1String("Y");
    case Form::TF: return v == QLatin1String("True");
    case Form::Flag10: return v == QLatin1String("-1");
    default: return !v.isEmpty();
    }
}

// Must stay the counterpart of IsOn: a text written here for "on" has to be read there as on, or a
// switch would show off again after being set.
QString FlagText(Form form, bool on)
{
    switch (form) {
    case Form::YN: return on ? QStringLiteral("Y") : QStringLiteral("N");
    case Form::Flag10: return on ? QStringLiteral("-1") : QStringLiteral("0");
    default: return on ? QStringLiteral("True") : QStringLiteral("False");
    }
}

bool IsFlag(Form f) { return f == Form::YN || f == Form::TF || f == Form::Flag10; }

// Whole numbers are printed without a decimal point or exponent, so 15.0 gives "15" and matches
// the entries built by FixedEntries; 2.5 stays "2.5". The 1e15 limit keeps the cast to long long
// in range.
QString NumberText(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<long long>(d));
    return QString::number(d, 'g', 15);
}

// The stored-form text of what the program holds in the row's variable; nothing when the row
// has no variable.
std::optional<QString> MemberText(const settings::Row& row, Form form)
{
    std::optional<QString> out;
    const AppState& s = g();
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_same_v<M, std::monostate>) {
                const auto& field = s.*member;
                using F = std::remove_cvref_t<decltype(field)>;
                // bool has to be tested before the arithmetic types, because it is one of them and
                // would otherwise come out as a number instead of the flag text of its form.
                if constexpr (std::is_same_v<F, bool>)
                    out = FlagText(form, field);
                else if constexpr (std::is_arithmetic_v<F>)
                    out = NumberText(static_cast<double>(field));
                else if constexpr (std::is_same_v<F, QString>)
                    out = (row.conv == settings::Conv::MaskText && field.startsWith(u'>')) ? field.mid(1) : field;
                else if constexpr (std::is_same_v<F, Value>)
                    out = field.toString();
                else if constexpr (std::is_same_v<F, QDateTime>)
                    out = field.isValid() ? field.toString(QStringLiteral("AP hh:mm")) : QString();
            }
        },
        row.target);
    return out;
}

// The value the dialog shows for a stored text: the catalogue's reading, so the dialog and the
// running program agree. Nothing when the text does not convert.
std::optional<QString> ReadStored(const settings::Row& row, Form form, const Value& stored)
{
    const bool blank = stored.isNothing() || stored.toString().trimmed().isEmpty();
    // Lists and free texts are shown as stored, without conversion, so nothing the user typed is
    // reshaped. A blank one shows the catalogue's default, or stays empty when there is none.
    if (form == Form::List || form == Form::Free) {
        if (!blank) return stored.toString();
        return row.def ? QString::fromUtf8(row.def) : QString();
    }
    settings::Converted c;
    // The empty result makes Load fall back to the value the program holds at the moment.
    if (!settings::Convert(row, stored, c, nullptr)) return std::nullopt;
    std::optional<QString> out;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Again bool comes before the numbers. Under a form that is no flag, true becomes -1,
            // the number Visual Basic uses for True.
            if constexpr (std::is_same_v<V, bool>)
                out = IsFlag(form) ? FlagText(form, v) : NumberText(v ? -1 : 0);
            else if constexpr (std::is_arithmetic_v<V>)
                out = IsFlag(form) ? FlagText(form, v != 0) : NumberText(static_cast<double>(v));
            else if constexpr (std::is_same_v<V, QString>)
                out = v;
            else if constexpr (std::is_same_v<V, Value>)
                out = v.toString();
        },
        c.value);
    return out;
}

// The result may be null, and Load and AfterCommit test for that: such a key shows its raw stored
// text and is not applied to the running program.
const settings::Row* CatalogueRow(const char* key)
{
    return settings::Find(settings::Table::sysinfo, QStringLiteral("SYS"), QString::fromLatin1(key));
}

} // namespace

std::span<const KeySpec> Keys() { return kKeys; }

// Turns a name in the database's spelling into the table's entry. Load needs this because keys_ is
// filled under the table's spelling while a stored name may differ in case.
const KeySpec* FindKey(const QString& key)
{
    for (const KeySpec& k : kKeys)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

std::span<const Rule> Rules() { return kRules; }

// Quarter hours from "AM 12:15" on, with midnight last: m = 1440 wraps to 0 and gives "AM 12:00".
// Noon stays 12, so m = 750 gives "PM 12:30". MemberText formats times in the same shape, which
// lets a held time match an entry.
QStringList BusinessTimes()
{
    QStringList out;
    for (int m = 15; m <= 24 * 60; m += 15) {
        const int minutes = m % (24 * 60);
        const int h = minutes / 60;
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        out << QStringLiteral("%1 %2:%3")
                   .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
                   .arg(h12, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return out;
}

// A key with no fixed choice gets an empty list. Where the first entry is an empty text, the user
// can choose to have no format.
QStringList FixedEntries(const KeySpec& keyDef)
{
    const QString key = QString::fromLatin1(keyDef.key);
    if (keyDef.form == Form::Number) {
        QStringList out;
        for (int i = keyDef.first; i <= keyDef.last; ++i) out << QString::number(i * keyDef.step);
        return out;
    }
    if (key == QLatin1String("DATE_FORMAT")) return {QStringLiteral("dd/MM/yy"), QStringLiteral("MM/dd/yy")};
    if (key == QLatin1String("APPT_INTERVAL"))
        return {QStringLiteral("15"),  QStringLiteral("30"),  QStringLiteral("60"),
                QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("180")};
    if (key == QLatin1String("BUSINESS_START_TIME") || key == QLatin1String("BUSINESS_END_TIME")) return BusinessTimes();
    if (key == QLatin1String("PHONE_NO_FORMAT"))
        return {QString(),
                QStringLiteral("99999999"),
                QStringLiteral("9999-9999"),
                QStringLiteral("999-999-999"),
                QStringLiteral("999-999-9999"),
                QStringLiteral("9-999-999-9999"),
                QStringLiteral("(999)999-999-999"),
                QStringLiteral("(999)999-999-999x999")};
    if (key == QLatin1String("MEMBERSHIP_NO_FORMAT"))
        return {QString(),
                QStringLiteral("AAAAAA"),
                QStringLiteral("999999"),
                QStringLiteral("?999"),
                QStringLiteral("?9999"),
                QStringLiteral("??999"),
                QStringLiteral("??9999")};
    return {};
}

// Blanks around the number are ignored and an empty text is no number. A membership format is
// tested the same way: "999999" is numeric, while "?999" and "AAAAAA" are not.
bool IsNumberText(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// A null character means the key is refused. The length is tested before the key is added, so a
// text of 15 characters takes one more and one of 16 takes none.
QChar FilterFormatKey(const QString& currentText, QChar key)
{
    if (currentText.size() > 15) return QChar();
    if (key == u'a') return u'A';
    if (key == u'A' || key == u'?' || key == u'9' || key == u'-') return key;
    return QChar();
}

// The limit concerns numeric formats alone: nine 9s are too long, while a format with letters or
// question marks passes at that length.
bool FormatTooLong(const QString& format) { return IsNumberText(format) && format.size() > 8; }

// With a fixed length the number is padded to the width of the format: "57" under "999999" becomes
// "000057", and a number already wider is kept whole. Without it, leading zeros go and "0057"
// becomes "57".
QString FormatNextMembershipNo(const QString& format, bool fixLength, const QString& next)
{
    const double n = vb::Val(next);
    if (fixLength) {
        // A format with letters gives no width for a plain number, so the text goes back
        // untouched.
        if (!IsNumberText(format)) return next;
        const QString digits = NumberText(n);
        const int width = static_cast<int>(format.size());
        return digits.size() >= width ? digits : digits.rightJustified(width, u'0');
    }
    return NumberText(n);
}

// Text that is no number becomes "0", which DigitsInRange then refuses, so bad input does not pass
// as a length.
QString NormaliseDigits(const QString& text)
{
    return IsNumberText(text) ? NumberText(text.trimmed().toDouble()) : QStringLiteral("0");
}

// Both ends count: "3" and "12" pass, "2" and "13" do not.
bool DigitsInRange(const QString& text)
{
    // Only a number as the start-up reads it: "5a" stored here stopped every workstation's next
    // start, the settings load refusing the row.
    if (!IsNumberText(text)) return false;
    const double d = text.trimmed().toDouble();
    return d >= 3 && d <= 12;
}

// A type other than 1 or 2 falls to the last branch, which adds no hidden tab. Controls that
// differ between types are named on both sides, as fraPrint is shown for type 2 and hidden
// otherwise, so the outcome does not rest on their earlier state.
Layout LayoutFor(long systemType)
{
    Layout l;
    if (systemType == 2) {
        l.hiddenTabs = {7, 8};
        l.shown = {QStringLiteral("fraPrint"), QStringLiteral("ckShowArriveButtonLayout")};
        l.hidden = {QStringLiteral("fraCheckNo"),
                    QStringLiteral("ckAllowOpenTableNoRes"),
                    QStringLiteral("ckConfirmOpenTableNoRes"),
                    QStringLiteral("ckResTableStatDayClose"),
                    QStringLiteral("lbpFoodMenuGridSize"),
                    QStringLiteral("fraOrderMenuDimension"),
                    QStringLiteral("cmdMntCashUnit"),
                    QStringLiteral("fraQuickService")};
    } else if (systemType == 1) {
        l.hiddenTabs = {0, 1, 2, 3, 5, 7};
        l.shown = {QStringLiteral("fraQuickService")};
        l.hidden = {QStringLiteral("fraResv"), QStringLiteral("lbpInetEnable"), QStringLiteral("fraInet"),
                    QStringLiteral("fraPrint")};
    } else {
        l.shown = {QStringLiteral("fraQuickService"), QStringLiteral("fraResv"), QStringLiteral("ckAllowOpenTableNoRes"),
                   QStringLiteral("ckConfirmOpenTableNoRes")};
        l.hidden = {QStringLiteral("fraPrint"), QStringLiteral("ckShowArriveButtonLayout")};
    }
    return l;
}

// Works in passes whose order matters: set up the keys, read the rows, derive the shown texts,
// settle the depletion pair, then take the initial values. When the query fails, the texts come
// from the program's own variables and the result is false.
bool SystemSettingsLogic::Load(const QStringList& printers)
{
    keys_.clear();
    for (const KeySpec& keyDef : kKeys) {
        KeyState k;
        k.keyDef = &keyDef;
        k.row = CatalogueRow(keyDef.key);
        k.storedName = QString::fromLatin1(keyDef.key);
        keys_[k.storedName] = k;
    }
    bas_common::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='SYS'"), {},
                                  QStringLiteral("frmSystemSettings"), QStringLiteral("InitGeneral"));
    const bool read = rs.IsOpen();
    // Remembered for Save, which then refuses changes instead of skipping them as keys without a
    // row.
    unread_ = !read;
    for (; read && !rs.eof(); rs.MoveNext()) {
        const KeySpec* keyDef = FindKey(rs[0].toString());
        if (!keyDef) continue;
        KeyState& k = keys_[QString::fromLatin1(keyDef->key)];
        k.hasRow = true;
        // The name is kept as the row spells it, because Save uses it to find that row again.
        k.storedName = rs[0].toString();
        k.loaded = rs[1];
        // Opening the dialog brings this workstation up to date with the database.
        if (k.row) settings::Apply(*k.row, k.loaded, nullptr);
    }
    // Runs after the whole read, since the applied rows have by then updated the variables
    // MemberText falls back on.
    for (auto& [name, k] : keys_) {
        // Sources in falling order: the stored text as the catalogue reads it, the program's
        // variable, the raw stored text, and at last an empty text.
        std::optional<QString> v;
        if (k.hasRow && k.row) v = ReadStored(*k.row, k.keyDef->form, k.loaded);
        if (!v && k.row) v = MemberText(*k.row, k.keyDef->form);
        if (!v && k.hasRow) v = k.loaded.isNothing() ? QString() : k.loaded.toString();
        k.value = v.value_or(QString());
        k.entries = name == QLatin1String("REPORT_PRINT_DEVICE") ? printers : FixedEntries(*k.keyDef);
        // A stored value outside the list is offered as an entry of its own and kept.
        const bool listed = k.keyDef->form == Form::Number || k.keyDef->form == Form::List;
        // These two settings are chosen by option buttons, where an extra entry would have no
        // button. For the others, a value of 7 for IDLE_LOGOUT_MIN is added behind 0 to 50. An
        // empty value does not add a blank line to an empty list.
        const bool isOption = name == QLatin1String("TIMEBAR_FORMAT") || name == QLatin1String("ORDERMENU_SIZE");
        if (listed && !isOption && !k.entries.contains(k.value) && !(k.entries.isEmpty() && k.value.isEmpty()))
            k.entries << k.value;
    }
    // The depletion pair shows one choice; both set means at check close.
    if (Flag(QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")))
        keys_[QStringLiteral("DEPLETE_INV_WHEN_SERVE")].value = QStringLiteral("False");
    // Taken last, so the adjustment of the depletion pair above does not count as a change by the
    // user.
    for (auto& [name, k] : keys_) k.initial = k.value;
    return read;
}

// An unknown key yields a shared empty state instead of a new entry in keys_. Flag relies on its
// null keyDef to answer false, and Changed finds its two texts equal.
const SystemSettingsLogic::KeyState& SystemSettingsLogic::State(const QString& key) const
{
    static const KeyState none;
    const auto it = keys_.find(key);
    return it == keys_.end() ? none : it->second;
}

bool SystemSettingsLogic::Flag(const QString& key) const
{
    const KeyState& k = State(key);
    return k.keyDef && IsOn(k.keyDef->form, k.value);
}

// Unknown keys and unchanged values end here without running a rule. The new value is stored
// first, because the forcing rule reads it back through Flag. The text is not checked against the
// key's entries.
void SystemSettingsLogic::Set(const QString& key, const QString& value)
{
    const auto it = keys_.find(key);
    if (it == keys_.end() || it->second.value == value) return;
    it->second.value = value;
    RunForcingRules(key);
}

// Callers need not know the form: the same "on" becomes "Y", "True" or "-1" as the key requires.
void SystemSettingsLogic::SetFlag(const QString& key, bool on)
{
    const auto it = keys_.find(key);
    if (it == keys_.end()) return;
    Set(key, FlagText(it->second.keyDef->form, on));
}

// Index 0 is depletion at serving, 1 at check close; another index clears both. The pair is
// written directly, not through Set, so both halves change together and no forcing rule runs in
// between.
void SystemSettingsLogic::SelectDepletion(int index)
{
    keys_[QStringLiteral("DEPLETE_INV_WHEN_SERVE")].value = FlagText(Form::TF, index == 0);
    keys_[QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")].value = FlagText(Form::TF, index == 1);
}

// Works in one direction: switching ALL_SERVE_BEFORE_CHECK on again does not bring back an earlier
// choice of depletion at serving.
void SystemSettingsLogic::RunForcingRules(const QString& key)
{
    // Without every item served first, only depletion at check close remains.
    if (key == QLatin1String("ALL_SERVE_BEFORE_CHECK") && !Flag(key)) SelectDepletion(1);
}

// Compares with the text first shown, so a value changed and then set back is not written.
bool SystemSettingsLogic::Changed(const QString& key) const
{
    const KeyState& k = State(key);
    return k.value != k.initial;
}

std::vector<QString> SystemSettingsLogic::ChangedKeys() const
{
    std::vector<QString> out;
    for (const KeySpec& keyDef : kKeys)
        if (Changed(QString::fromLatin1(keyDef.key))) out.push_back(QString::fromLatin1(keyDef.key));
    return out;
}

// The first rule that fails decides. With ALL_SERVE_BEFORE_CHECK on but AUTO_DEPLETE_INVENTORY
// off, optDepleteWhen_0 passes one rule and fails the next, so it is disabled. A control without a
// rule for the aspect gets true.
bool SystemSettingsLogic::RuleHolds(const QString& target, Rule::Aspect aspect) const
{
    for (const Rule& r : kRules) {
        if (target != QLatin1String(r.target) || r.aspect != aspect) continue;
        bool on = false;
        if (QLatin1String(r.source) == QLatin1String(kNumericFormat))
            on = IsNumberText(Text(QStringLiteral("MEMBERSHIP_NO_FORMAT")));
        else
            on = Flag(QString::fromLatin1(r.source));
        if (on != r.whenOn) return false;
    }
    return true;
}

// Holds only the controls that have such a rule. A control with several rules is worked out once
// for each, with the same result, so the repeated assignment does no harm.
std::map<QString, bool> SystemSettingsLogic::Enabled() const
{
    std::map<QString, bool> out;
    for (const Rule& r : kRules)
        if (r.aspect == Rule::Enabled)
            out[QString::fromLatin1(r.target)] = RuleHolds(QString::fromLatin1(r.target), Rule::Enabled);
    return out;
}

// Kept apart from Enabled because a control can have rules of one aspect only: txtNextMembershipNo
// is hidden by its rules but does not appear among the enabled states.
std::map<QString, bool> SystemSettingsLogic::Visible() const
{
    std::map<QString, bool> out;
    for (const Rule& r : kRules)
        if (r.aspect == Rule::Visible)
            out[QString::fromLatin1(r.target)] = RuleHolds(QString::fromLatin1(r.target), Rule::Visible);
    return out;
}

// The box is visible only with a numeric format and automatic numbering, so the visibility rule
// also tells whether the number matters. Without it the customer table is not searched.
bool SystemSettingsLogic::NextMembershipNoFree() const
{
    // Only a number that will be handed out has to be free.
    if (!RuleHolds(QStringLiteral("txtNextMembershipNo"), Rule::Visible)) return true;
    return !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Customer WHERE membership_no=?"),
                                 {::qv::Value(Text(QStringLiteral("NEXT_MEMBERSHIP_NO")))}, QStringLiteral("frmSystemSettings"),
                                 QStringLiteral("ValidGeneral"));
}

// Meant as a step of SaveInOneTransaction: false rolls back the other parts too, with the reason
// in the outcome. As no state changes here, a rolled-back save leaves the edits pending for
// another try.
bool SystemSettingsLogic::Save(SaveOutcome& outcome) const
{
    // Rows that could not be read are rows not known to exist: a change would be dropped
    // unwritten while the dialog said it was kept.
    if (unread_ && !ChangedKeys().empty()) {
        outcome.failed = true;
        return false;
    }
    for (const KeySpec& keyDef : kKeys) {
        const KeyState& k = State(QString::fromLatin1(keyDef.key));
        // Untouched rows are left out, so a change another workstation made to one of them causes
        // no conflict here.
        if (k.value == k.initial) continue;
        // A key without a row gets none; the program still takes the value.
        if (!k.hasRow) continue;
        // Passes the value as loaded, not the shown text: the two can differ after conversion, and
        // the row is matched against what was read.
        if (!WriteSetting(QStringLiteral("sysinfo"), QStringLiteral("SYS"), k.storedName, k.value, k.loaded, outcome))
            return false;
    }
    return true;
}

// To be called only after the commit, since it makes the new values take effect in the running
// program, including those of keys without a row.
void SystemSettingsLogic::AfterCommit()
{
    for (auto& [name, k] : keys_) {
        if (k.value == k.initial) continue;
        if (k.row) settings::Apply(*k.row, ::qv::Value(k.value), nullptr);
        // The next Save compares the row with this value. Left at the old one, a second change to
        // the same key would be taken for a conflict with another workstation.
        k.loaded = ::qv::Value(k.value);
        k.initial = k.value;
    }
}

} // namespace qv::syssettings
