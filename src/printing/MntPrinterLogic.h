#pragma once
// The rules behind the logical-printer maintenance (frmMntPrinter): the list, which controls
// the site's replication group opens, validation, and the save that never blanks a printer's
// print queue by accident.
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv::printing {

struct PrinterRow {
    long id = 0;
    QString name;
    QString device;
    Value lastUpdated; // as read; an update re-checks it
};

enum class PrinterMode { Viewing, Adding, Editing };

// Which controls are enabled.
struct PrinterControls {
    bool name = false;
    bool device = false;
    bool save = false;
    bool cancel = false;
    bool add = false;
    bool remove = false;
    bool edit = false;
    bool list = false;
};
// By the form's mode and the site's replication group: group 1 names printers but maps no
// queue, group 2 only maps the queue of an existing printer, 99 and the others do everything.
PrinterControls PrinterEnableMatrix(PrinterMode mode, double repGroup, bool hasRows);

class MntPrinterLogic {
public:
    std::vector<PrinterRow> List() const;
    std::optional<PrinterRow> Find(long id) const;

    // The print-queue list as the printer list routine fills it: an empty first entry, then
    // the queues; names[i] is the queue of entry i ("(No Printer Installed)" has none).
    void SetDeviceList(const QStringList& items, const std::vector<QString>& names);
    const QStringList& DeviceItems() const { return items_; }
    // The entry of the queue; 0 (the empty entry) when this workstation has no such queue.
    int DeviceIndex(const QString& device) const;

    PrinterMode Mode() const { return mode_; }
    void New();
    void Edit(const PrinterRow& row);
    // Back to viewing without saving.
    void Leave() { mode_ = PrinterMode::Viewing; }

    // The queue a save writes: the entry the user picked, when he picked one; otherwise the
    // printer's stored queue (a new printer has none). The placeholder entry is no queue.
    QString DeviceToSave(std::optional<int> pickedIndex) const;
    bool DeviceRequired() const;

    enum class Invalid { None, Name, Device, Duplicate };
    enum class SaveResult { Saved, Invalid, Conflict, Failed };
    // Validates, writes, and tells "saved" (text 3171) only after the write. An update finds
    // the row as it was shown or writes nothing.
    SaveResult Save(const QString& nameLabel, const QString& name, const QString& deviceLabel, std::optional<int> pickedIndex);
    Invalid LastInvalid() const { return invalid_; }
    long LastSavedId() const { return savedId_; }

    // Cancel asks whether to save (text 3170); yes saves as Save does, and whatever that gives
    // the form returns to viewing. True when it was an addition.
    bool Cancel(const QString& nameLabel, const QString& name, const QString& deviceLabel, std::optional<int> pickedIndex);
    // After the typed YES (text 302). True when the printer was deleted.
    bool Delete(long id);

private:
    PrinterMode mode_ = PrinterMode::Viewing;
    PrinterRow editing_;
    QStringList items_;
    std::vector<QString> names_;
    Invalid invalid_ = Invalid::None;
    long savedId_ = 0;
};

} // namespace qv::printing
