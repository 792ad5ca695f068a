#pragma once
// The database-wide "SYS" settings of the system settings dialog: one table entry per key
// (control, stored form, list entries), read and converted through the settings catalogue so
// the dialog shows what the running program uses; the dialog's interlocks as a table of rules;
// the membership-number and check-digit rules; the save of the changed keys only.
#include "core/SettingsCatalogue.h"
#include "core/Value.h"
#include "settings/SettingsWrite.h"

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <span>

namespace qv::syssettings {

// How a key's value is stored.
enum class Form {
    YN,     // "Y" / "N"
    TF,     // "True" / "False"
    Flag10, // "-1" / "0"
    Number, // decimal whole number, one of the key's entries
    List,   // the text of a list entry
    Free,   // the text as entered
};

struct KeySpec {
    const char* key;     // paraname of the SYS row
    const char* control; // objectName of the control that edits it
    Form form;
    int first = 0, last = 0, step = 0; // Number lists: first..last times step
};

// Every SYS key the dialog edits, in the order the dialog reads them.
std::span<const KeySpec> Keys();
const KeySpec* FindKey(const QString& key);

// The fixed entries of a list (numbers, formats, business times); printers come from the
// printer list.
QStringList FixedEntries(const KeySpec& keyDef);
// "AM 12:15" … "PM 11:45", then "AM 12:00": the quarter hours of a day as the lists show them.
QStringList BusinessTimes();

// ---- membership number and check digits ----
// A text that reads as a number (a format of 9s, a number box).
bool IsNumberText(const QString& text);
// The format box takes "A", "?", "9" and "-" ("a" becomes "A"), at most 16 characters; the
// character to insert, or a null QChar when the key is refused.
QChar FilterFormatKey(const QString& currentText, QChar key);
// A number format longer than 8 characters cannot be numbered (text 2099).
bool FormatTooLong(const QString& format);
// The next number as the format shows it: padded with zeros to a numeric format's length when
// the length is fixed (42 under "999999" is "000042"), unchanged under a fixed non-numeric
// format, else its plain value (000042 is 42, an empty box 0).
QString FormatNextMembershipNo(const QString& format, bool fixLength, const QString& next);
// The digits box after leaving it: its numeric value ("7.5" stays, letters give "0").
QString NormaliseDigits(const QString& text);
// A number of 3 to 12 digits (text 3621 otherwise).
bool DigitsInRange(const QString& text);

// ---- the dialog's layout by system type ----
struct Layout {
    std::set<int> hiddenTabs;
    std::set<QString> shown;  // controls made visible
    std::set<QString> hidden; // controls hidden
};
Layout LayoutFor(long systemType);

// ---- interlocks ----
// What a rule reads: a flag key, or whether the membership format is a number.
struct Rule {
    const char* target; // objectName
    enum Aspect { Enabled, Visible } aspect;
    const char* source; // key, or "#NUMERIC_FORMAT"
    bool whenOn;        // the target is on while the source is on (true) or off (false)
};
// All rules; rules with one target and aspect all have to hold.
std::span<const Rule> Rules();

class SystemSettingsLogic {
public:
    struct KeyState {
        const KeySpec* keyDef = nullptr;
        const settings::Row* row = nullptr; // its catalogue row
        bool hasRow = false;
        QString storedName; // paraname as stored (case kept)
        Value loaded;       // paravalue as read
        QString initial;    // value once the dialog was loaded
        QString value;      // value in its stored form
        QStringList entries;
    };

    // Reads every SYS row (one statement), refreshes the program's variables of the keys read,
    // fills the lists and applies the load's rules. `printers`: the device names of the printer
    // list (its empty first entry included). False when the rows could not be read; the
    // dialog then shows the program's values.
    bool Load(const QStringList& printers);

    const KeyState& State(const QString& key) const;
    QString Text(const QString& key) const { return State(key).value; }
    bool Flag(const QString& key) const;
    QStringList Entries(const QString& key) const { return State(key).entries; }
    // Sets a key from its control and runs the rules whose source it is.
    void Set(const QString& key, const QString& value);
    void SetFlag(const QString& key, bool on);
    // The depletion pair is one choice: 0 when served, 1 when the check is closed.
    void SelectDepletion(int index);

    bool Changed(const QString& key) const;
    std::vector<QString> ChangedKeys() const;

    // The controls' enabled and visible states from the rules.
    std::map<QString, bool> Enabled() const;
    std::map<QString, bool> Visible() const;
    bool RuleHolds(const QString& target, Rule::Aspect aspect) const;

    // The next membership number must not be a customer's while it is handed out (auto
    // generate on and the number box shown): text 4117.
    bool NextMembershipNoFree() const;

    // Writes the changed keys, each against the value loaded; inside the caller's transaction.
    // Fails (outcome.failed) when a key changed but the rows could not be read at load.
    bool Save(SaveOutcome& outcome) const;
    // After the commit: the program's variables from the values written.
    void AfterCommit();

private:
    void RunForcingRules(const QString& key);
    std::map<QString, KeyState> keys_;
    bool unread_ = false; // the rows could not be read: a changed key cannot be saved
};

} // namespace qv::syssettings
