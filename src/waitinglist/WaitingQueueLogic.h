#pragma once
// The three waiting queues: bands of party sizes read into fixed slots, the band of a party,
// and the queue editor (frmWaitingQueue) without its screen.
#include <QString>
#include <array>

namespace qv::waitinglist {

struct QueueSlot {
    long id = 0;
    QString name;
    double minCovers = 0;
    double maxCovers = 0;
    bool enabled = false;
};
using QueueSlots = std::array<QueueSlot, 3>;

// Every queue ordered by its largest party (enabledOnly: the enabled ones), first row to slot
// 0; slots without a row stay zero and disabled. ok is false when the read failed.
QueueSlots LoadQueueSlots(bool enabledOnly, bool* ok = nullptr);
// "Small  (1-2)": the name, two blanks and the band, whole numbers without decimals.
QString QueueCaption(const QueueSlot& slot);
// The slot whose band holds the covers, enabled or not; -1 when none does.
int SlotForCovers(const QueueSlots& slots, double covers);

// One editor row as the user typed it (row k is queue id k + 1).
struct QueueEditRow {
    QString name;
    QString minCovers, maxCovers, ticketStart;
    bool enabled = false;
};

class WaitingQueueLogic {
public:
    enum class Field { None, Name, MinCovers, MaxCovers, TicketStart };
    struct Problem {
        int row = -1;
        Field field = Field::None;
        long textId = 0; // 0: the required-field warning of CheckRequired
    };

    // The stored rows by id; rows without a record stay empty.
    void Load();
    std::array<QueueEditRow, 3> rows;

    // The number a bound's text begins with, written plainly ("12a" -> "12", "" -> "0").
    static QString NormaliseNumber(const QString& text);
    // The row whose name repeats row i's name (blank names first become "--"); -1 when none.
    int DuplicateName(int i);
    // The first reason the rows may not be saved, shown to the user; row -1 when they may.
    Problem Validate() const;
    // Writes the three rows in one transaction; false (nothing written) when a write failed.
    bool Save() const;
};

} // namespace qv::waitinglist
