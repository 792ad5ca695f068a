#pragma once
// The workstation settings: the print and preview switches of the eleven documents, the
// ticket printer (per-user store CONFIG / TICKET_PRINTER), the kitchen switch, the next check
// number and the table-finding methods. Read through the settings catalogue; saved in one
// transaction, only what changed, each row against the value loaded; a new check number moves
// the check-number sequence so the next check gets it.
#include "core/Value.h"
#include "settings/SettingsWrite.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qv::syssettings {

class LSysInfoLogic {
public:
    static constexpr int kRows = 11;
    // Row i of the print tab: its preview and disable keys.
    static QString PreviewKey(int row);
    static QString DisableKey(int row);
    static const char* const kLocateKeys[4];

    struct Setting {
        Setting() = default;
        Setting(QString t, QString n) : type(std::move(t)), name(std::move(n)) {}
        QString type, name; // as stored
        bool hasRow = false;
        Value loaded;
        QString value, initial;
    };

    // Reads every l_sysinfo row the form edits and the ticket printer. `printerNames`: the
    // device names of the printer list (position 0 the empty entry).
    bool Load(const std::vector<QString>& printerNames);

    bool Preview(int row) const;
    bool Disable(int row) const;
    void SetPreview(int row, bool on);
    void SetDisable(int row, bool on);
    // The preview of a row whose printing is switched off is not offered.
    bool PreviewEnabled(int row) const { return !Disable(row); }
    bool KitchenSystem() const;
    void SetKitchenSystem(bool on);
    long Locate(int group) const;
    void SetLocate(int group, long method);

    // Ticket printer: the device name ("" for none); its list position, -1 when the stored
    // name is not installed here (the name is then kept).
    QString TicketPrinter() const { return ticketPrinter_; }
    int TicketPrinterIndex() const;
    void SelectTicketPrinter(int index);

    QString NextCheckNo() const { return checkNo_.value; }
    void SetNextCheckNo(const QString& text) { checkNo_.value = text; }
    // The text of the check-number box after leaving it (or on Enter): its leading number,
    // zero-padded to the digits when check numbers have a fixed length.
    static QString NormaliseCheckNo(const QString& text, bool fixLength, float digits);
    // False (text 3665 shown) when a changed number is one a check already bears, compared
    // as numbers (57 and 0057 clash), or is not above the highest number drawn.
    bool ValidGeneral() const;

    // Fails (outcome.failed) when anything changed but the rows could not be read at load.
    bool Save(SaveOutcome& outcome) const;
    void AfterCommit();

private:
    Setting* Find(const QString& type, const QString& name);
    const Setting* Find(const QString& type, const QString& name) const;
    bool FlagOf(const QString& type, const QString& name) const;
    void SetFlagOf(const QString& type, const QString& name, bool on);

    std::vector<Setting> settings_;
    Setting checkNo_;
    std::vector<QString> printerNames_;
    QString ticketPrinter_, ticketPrinterInitial_;
    bool unread_ = false; // the rows could not be read: a change cannot be saved
};

} // namespace qv::syssettings
