/*
 * Turns the text entry dialog into a viewer by locking its text and hiding the cancel and keyboard
 * buttons.
 */
#include "menu/ui/frmShowMessage.h"

#include "core/AppState.h"
#include "core/ui/TextEntryDialogs.h"
#include "menu/Broadcast.h"

#include <QPlainTextEdit>
#include <QPushButton>

void ShowBroadcastMessage(const QString& caption, QWidget* parent)
{
    frmEnterText f(parent);
    f.setObjectName(QStringLiteral("frmShowMessage"));
    if (!caption.isEmpty()) f.SetFormCaption(caption);
    f.txtNotes()->setReadOnly(true);
    f.CancelButton()->hide();
    f.cmdKeyBoard()->hide();
    f.txtNotes()->setPlainText(CommonRoutines::DisplayedBroadcast());
    f.exec();
}

void ShowCurrentBroadcast(QWidget* parent)
{
    // This must come first, as the viewer shows the text already held and reads nothing itself.
    CommonRoutines::GetBroadcastMessage(qv::g().gCurrentTime);
    ShowBroadcastMessage(QString(), parent);
}
