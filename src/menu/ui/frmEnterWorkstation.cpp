/*
 * Asks for this computer's workstation name and saves it. Load reads the stored record and shows
 * its name; OnOk hands the same record back together with the edited name, so Load has to run
 * first. The name is tidied on the way: blanks go while typing, text from the on-screen keyboard
 * is cleaned as a whole, and letters become capitals when the field loses the focus. The dialog
 * closes as saved only when SaveWorkstation reports success.
 */
#include "menu/ui/frmEnterWorkstation.h"

#include "core/AppState.h"
#include "core/ui/frmKeyBoard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEnterWorkstation::frmEnterWorkstation(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEnterWorkstation"));
    setMinimumWidth(qvui::Px(5400) * 3 / 2);
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    txtWorkstationName_ = new QLineEdit(this);
    txtWorkstationName_->setObjectName(QStringLiteral("txtWorkstationName"));
    txtWorkstationName_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    txtWorkstationName_->setMaxLength(CommonRoutines::kWorkstationNameMax);
    // Lets eventFilter see the focus leave the field.
    txtWorkstationName_->installEventFilter(this);
    auto* keyboard = qvui::TouchButton(QStringLiteral("cmdKeyBoard_0"), QStringLiteral("ABC"), this, qvui::kMinTouch);
    auto* entry = new QHBoxLayout;
    entry->addWidget(txtWorkstationName_, 1);
    entry->addWidget(keyboard);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(13003), this);
    cancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    root->addWidget(lbpPrompt_);
    root->addLayout(entry);
    root->addLayout(buttons);

    // The name never holds a blank: a blank typed is dropped at once.
    connect(txtWorkstationName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString cleaned = text;
        cleaned.remove(QChar(u' '));
        if (cleaned != text) {
            // setText moves the cursor to the end, so its place is noted first and then shifted
            // back by the number of blanks removed. Typing a blank after AB in ABC gives "AB C"
            // with the cursor at 3; one character goes, and the cursor lands at 2. setText does
            // not emit textEdited, so this handler does not call itself.
            const int pos = txtWorkstationName_->cursorPosition();
            txtWorkstationName_->setText(cleaned);
            txtWorkstationName_->setCursorPosition(std::max(0, pos - int(text.size() - cleaned.size())));
        }
    });
    // Text set by the program does not pass through the textEdited handler above, hence the
    // explicit cleaning here.
    connect(keyboard, &QPushButton::clicked, this, [this] {
        txtWorkstationName_->setText(CommonRoutines::CleanWorkstationName(GetKeyboardText(txtWorkstationName_->text(), this)));
    });
    connect(ok, &QPushButton::clicked, this, &frmEnterWorkstation::OnOk);
    connect(cancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEnterWorkstation::Load()
{
    setWindowTitle(qvui::Text(3313));
    lbpPrompt_->setText(qvui::Text(3314));
    cancel_->setText(qv::g().gLangCap3164.isEmpty() ? qvui::Text(3164) : qv::g().gLangCap3164);
    // Kept until OK, because saving needs the record as it was loaded as well as the new name.
    record_ = CommonRoutines::LoadWorkstation();
    txtWorkstationName_->setText(record_.name);
    txtWorkstationName_->setFocus();
}

bool frmEnterWorkstation::eventFilter(QObject* watched, QEvent* event)
{
    // Changing case at this point leaves the user's typing and cursor alone. The event still goes
    // on to the base class, so the field handles its focus change as usual.
    if (watched == txtWorkstationName_ && event->type() == QEvent::FocusOut)
        txtWorkstationName_->setText(txtWorkstationName_->text().toUpper());
    return TouchDialog::eventFilter(watched, event);
}

// The prompt's text goes along with the name. Any result but Saved keeps the dialog open and puts
// the user back in the field to try another name.
void frmEnterWorkstation::OnOk()
{
    const auto result = CommonRoutines::SaveWorkstation(record_, txtWorkstationName_->text(), lbpPrompt_->text());
    if (result != CommonRoutines::WorkstationSave::Saved) {
        txtWorkstationName_->setFocus();
        return;
    }
    Finish(false);
}

void RunEnterWorkstation(QWidget* parent)
{
    frmEnterWorkstation f(parent);
    f.exec();
}
