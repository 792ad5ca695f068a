#pragma once
// The meal periods that the automatic period change may switch to (isAutoChange of the active
// periods, by name). The three close-mode keys are SYS keys of SystemSettingsLogic; this holds
// the list and writes the ticks that changed, each against the value loaded.
#include "core/Value.h"
#include "settings/SettingsWrite.h"

#include <QString>
#include <vector>

namespace qv::syssettings {

class CloseSettingsLogic {
public:
    struct Period {
        long id;
        QString desc;
        Value loaded; // isAutoChange as read
        bool autoChange;
        bool initial;
    };

    bool Load();
    const std::vector<Period>& Periods() const { return periods_; }
    void SetAutoChange(int row, bool on);

    bool Save(SaveOutcome& outcome) const;
    void AfterCommit();

private:
    std::vector<Period> periods_;
};

} // namespace qv::syssettings
