#pragma once
// Broadcast messages: texts a manager schedules for a window of time, shown by the main
// menu of every workstation while the window is open.
//
// What the main menu calls:
//  - at start-up and on its 30-second timer: GetBroadcastMessage(qv::g().gCurrentTime). It
//    returns the text to put into the message box (txtMod) and hands the same text to
//    menu::hooks().ShowBroadcast, so the menu may use either.
//  - for menu code SETMESSAGE: ShowMntMessage(parent) (src/menu/ui/frmMntMessage.h), which
//    refreshes the message itself when the maintenance form closes.
//  - the host stand's and order screen's message buttons: ShowBroadcastMessage(caption, parent)
//    (src/menu/ui/frmShowMessage.h), the read-only viewer of what the menu shows.
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace CommonRoutines {

// The message whose window contains `moment` (both ends included); language text 4158 when
// there is none or its text is empty. Several current messages: the one shown most recently
// started (then the newest row) wins.
QString GetCurrentBroadcast(const QDateTime& moment);
// GetCurrentBroadcast; an invalid moment stands for the database clock. The text becomes the
// displayed message (DisplayedBroadcast) and goes to menu::hooks().ShowBroadcast.
QString GetBroadcastMessage(const QDateTime& moment);
// The text GetBroadcastMessage last displayed (text 4158 before the first call).
QString DisplayedBroadcast();

struct BroadcastMessage {
    long id = 0;
    QString body;
    QDateTime show;
    QDateTime expire;
};

// The list's date-time text: gDateFormat (or the short date when it is empty), then the time
// as "hh:mm am/pm".
QString FormatMessageMoment(const QDateTime& value);

// The rules of the maintenance form frmMntMessage: browse and edit mode, validation, save,
// cancel and delete. Messages go through qv::ui().
class MntMessageLogic {
public:
    enum class Mode { Browse, Edit };
    enum class SaveResult { Invalid, Failed, Saved };
    enum class Invalid { None, Body, ShowDate };

    // Every message in id order.
    std::vector<BroadcastMessage> List() const;
    std::optional<BroadcastMessage> Find(long id) const;

    Mode CurrentMode() const { return mode_; }
    bool IsNew() const { return isNew_; }
    bool Changed() const { return changed_; }
    // The row an edit writes to; 0 for a new message.
    long EditId() const { return editId_; }

    void New();
    // Edit the message `id` (captured now: the update writes that row whatever the list shows,
    // and only while it still holds what it held now).
    void Edit(long id);

    // Validates (CheckRequired with bodyLabel; text 4159 when the expiry is before the show
    // moment) and writes. Seconds are dropped. Saved: text 3171 shown, browse mode, and
    // SavedId() names the row. Invalid or Failed (the write was refused or failed, or the
    // edited row is gone): the user has been told and the mode stays Edit.
    SaveResult Save(const QString& bodyLabel, const QString& body, const QDateTime& show, const QDateTime& expire);
    Invalid LastInvalid() const { return lastInvalid_; }
    long SavedId() const { return savedId_; }

    // Cancel of edit mode: once New, Edit or Delete was used, asks text 3170 and saves on Yes.
    // Returns true when the form goes back to browse mode: after No and after Yes with a saved
    // message. After Yes with invalid input (the user has been told why) or a write that
    // failed, edit mode stays and so does the input.
    bool Cancel(const QString& bodyLabel, const QString& body, const QDateTime& show, const QDateTime& expire);

    // The typed-YES confirmation (text 302), then the delete. True when the row was deleted.
    bool Delete(long id);

private:
    bool Validate(const QString& bodyLabel, const QString& body, const QDateTime& show, const QDateTime& expire);

    Mode mode_ = Mode::Browse;
    bool isNew_ = false;
    bool changed_ = false;
    long editId_ = 0;
    std::vector<qv::Value> editStored_; // the edited row's body and moments when Edit began
    long savedId_ = 0;
    Invalid lastInvalid_ = Invalid::None;
};

// Sorting of the message list by a header click: the first click on a column sorts it
// ascending ("v" after its title), a further click on the same column switches direction
// ("^" for descending); another column starts ascending again and the old marker goes.
class HeaderSort {
public:
    // Returns true for ascending.
    bool Click(int column);
    // The titles with the marker of the last sort.
    QStringList Titles(const QStringList& plain) const;
    int LastColumn() const { return lastColumn_; }
    void Reset()
    {
        lastColumn_ = -1;
        ascending_ = false;
    }

private:
    int lastColumn_ = -1;
    bool ascending_ = false;
};

} // namespace CommonRoutines
