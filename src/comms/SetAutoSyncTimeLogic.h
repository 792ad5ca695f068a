#pragma once
// The interval of the reservation manager's automatic internet sync ("INET"/
// "RESV_AUTOSYNC_INTERVAL", minutes): chosen from 30 to 720 in steps of 15.
#include <QStringList>

namespace qv::comms {

class SetAutoSyncTimeLogic {
public:
    static constexpr int kFirst = 30;
    static constexpr int kLast = 720;
    static constexpr int kStep = 15;

    // "30", "45", …, "720".
    static QStringList Entries();
    // The entry of the current interval; the first ("30") when it is none of them.
    static int InitialIndex(int currentMinutes);
    // The program takes the interval at once; then the row is updated (never made). False when
    // the minutes are not an entry of the list (nothing changes) or the row was not written (the
    // interval then holds until the program ends).
    static bool Save(int minutes);
};

} // namespace qv::comms
