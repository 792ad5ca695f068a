#pragma once
// The table-state colours of the settings dialog: the states the edition shows, their colours
// as stored (the BGR number), black refused, the reserved state fixed; only changed colours
// are written, each against the value loaded.
#include "core/Value.h"
#include "settings/SettingsWrite.h"

#include <QColor>
#include <QString>
#include <vector>

namespace qv::syssettings {

class ColorSettingsLogic {
public:
    struct Entry {
        QString key;    // ParaName as stored
        long captionId; // language text of the state; 0 for a key of no known state
        Value loaded;   // ParaValue as read
        QString value;  // colour number as text; empty when the stored value is blank
        QString initial;
    };

    // The COLOR rows the edition lists: the reservation edition its five states, the others
    // every row but TABLE_SEATED. False when they could not be read.
    bool Load(long systemType);
    const std::vector<Entry>& Entries() const { return entries_; }

    static long CaptionId(const QString& key);
    // The stored number (red + 256 green + 65536 blue) as a colour; blank is white.
    static QColor ToColor(const QString& value);
    static long FromColor(const QColor& color);
    QColor Color(int row) const { return ToColor(entries_.at(static_cast<size_t>(row)).value); }
    // The reserved state keeps its colour here.
    bool CanChange(int row) const;
    // False when refused: black, the reserved state, or no such row.
    bool SetColor(int row, const QColor& color);

    bool Save(SaveOutcome& outcome) const;
    void AfterCommit();

private:
    std::vector<Entry> entries_;
};

} // namespace qv::syssettings
