#pragma once
// One code-table page of the reference-file editor: its list and record cycle, driven by the
// page's description. The fields of a record travel as a RefRecord, so the editor and the
// tests fill and read the same thing.
#include "core/MaintenanceLogic.h"
#include "reffiles/RefPages.h"

#include <QHash>
#include <QString>

namespace reffiles {

struct RefRecord {
    QString name;
    bool active = true;
    // Further columns by name: yes/no as bool, the kitchen language 1 or 2, the serve
    // sequence 1 to 9 (0 none), texts as text.
    QHash<QString, qv::Value> values;
};

class RefPageLogic {
public:
    explicit RefPageLogic(const PageDesc& page);
    const PageDesc& Desc() const { return page_; }
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // Reads the list (and the messages in the current language, for the system type).
    bool Load(long systemType);
    // The fields of the current row; an empty record when there is none.
    RefRecord Current() const;
    // The fields after New: the defaults, and what New keeps of `shown`.
    RefRecord ForNew(const RefRecord& shown) const;
    // Stores the record (new after StartNew, else the current row).
    qv::MaintenanceLogic::SaveOutcome Save(const RefRecord& record);
    // The typed-YES delete of the current row. A row that live data still needs is refused
    // with what uses it, and the user may make it inactive instead; a row that history still
    // names is retired rather than removed.
    qv::MaintenanceLogic::DeleteOutcome Delete();
    // The name label's caption: the field's name in messages.
    QString NameCaption(long systemType) const;

private:
    bool MakeInactive(long key);

    const PageDesc& page_;
    qv::MaintenanceLogic list_;
};

} // namespace reffiles
