/*
 * Builds three modal dialogs for entering text. Each constructor lays out the controls and wires
 * the buttons; the caller then sets caption and texts, and Load puts the caption in place at the
 * first show. Because TouchDialog runs Load once per object, a caption changed after that show
 * does not reach the title. The buttons close through Finish, which records whether the user
 * cancelled. The note is read straight from its box, while the other two dialogs copy their boxes
 * into stored values on OK.
 */
#include "core/ui/TextEntryDialogs.h"

#include "core/bas_common.h"
#include "core/ui/frmKeyBoard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A small keyboard drawn as rows of keys: the button has a picture, not a caption.
QIcon KeyboardIcon()
{
    // The drawing must stay inside 48 by 32: the seventh key starts at 5 + 6 * 5.6 = 38.6 and ends
    // at 42.6, within the outline's right edge at 47.
    QPixmap pm(48, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(230, 230, 230));
    p.drawRoundedRect(QRectF(1, 1, 46, 30), 4, 4);
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col) p.drawRect(QRectF(5 + col * 5.6, 5 + row * 6, 4, 4));
    p.drawRect(QRectF(12, 23, 24, 4));
    return QIcon(pm);
}

// Puts a caller's text into a box whose limit is for typing: a longer text handed in (an
// item's 50-character name as a button's text) stays whole, so OK does not save it cut short.
void PutText(QLineEdit* box, const QString& text, int limit)
{
    // The limit is raised before the text goes in, since QLineEdit cuts a text to the limit in
    // force. With a limit of 30, a 50-character text sets it to 50 and a 12-character text leaves
    // it at 30.
    box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    box->setText(text);
}

} // namespace

frmEnterText::frmEnterText(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEnterText"));
    auto* root = new QHBoxLayout(this);
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    txtNotes_->setMinimumSize(qvui::Px(3960), qvui::Px(1785));
    txtNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(txtNotes_, 1);
    auto* side = new QVBoxLayout;
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), qvui::Text(13003), this);
    cancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    cmdKeyBoard_ = qvui::TouchButton(QStringLiteral("cmdKeyBoard"), QString(), this);
    cmdKeyBoard_->setIcon(KeyboardIcon());
    cmdKeyBoard_->setIconSize(QSize(48, 32));
    side->addWidget(ok);
    side->addWidget(cancelButton_);
    side->addWidget(cmdKeyBoard_);
    side->addStretch();
    root->addLayout(side);
    setTabOrder(txtNotes_, ok);
    setTabOrder(ok, cancelButton_);
    setTabOrder(cancelButton_, cmdKeyBoard_);

    // The keyboard starts from the note as it stands, and what it returns replaces the whole note;
    // setPlainText also clears the undo history.
    connect(cmdKeyBoard_, &QPushButton::clicked, this,
            [this] { txtNotes_->setPlainText(GetKeyboardText(txtNotes_->toPlainText(), this)); });
    // Nothing is copied here. The box keeps its edited text after Cancel too, so the caller has to
    // look at CancelForm() before using the note.
    connect(ok, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEnterText::Load()
{
    setWindowTitle(formCaption_);
    cancelButton_->setText(qvui::Text(3164));
}

frmInputBox::frmInputBox(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInputBox"));
    setMinimumWidth(qvui::Px(4710) * 3 / 2);
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setWordWrap(true);
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName(QStringLiteral("txtValue"));
    txtValue_->setMaxLength(kMaxLength);
    txtValue_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    // Enter in the text box presses OK; TouchButton switches autoDefault off, so Cancel does not
    // take over as default when it gets the focus.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    root->addWidget(lbpPrompt_);
    root->addWidget(txtValue_);
    root->addLayout(buttons);
    setTabOrder(txtValue_, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, [this] {
        // Stored before Finish, so the value is ready when the modal call returns. Cancel skips
        // this, and InputValue() still gives what the caller set.
        inputValue_ = txtValue_->text();
        Finish(false);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmInputBox::SetInputValue(const QString& value)
{
    inputValue_ = value;
    txtValue_->setText(value);
}

void frmInputBox::Load()
{
    setWindowTitle(formCaption_);
    txtValue_->setFocus();
    // Puts the cursor behind the default text with nothing selected, so typing adds to it instead
    // of replacing it.
    txtValue_->end(false);
}

frmButtonText::frmButtonText(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmButtonText"));
    setMinimumWidth(qvui::Px(4140) * 3 / 2);
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt2_ = new QLabel(this);
    lbpPrompt2_->setObjectName(QStringLiteral("lbpPrompt2"));
    auto makeBox = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(kMaxLength);
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return e;
    };
    txtValue0_ = makeBox(QStringLiteral("txtValue_0"));
    txtValue1_ = makeBox(QStringLiteral("txtValue_1"));
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    root->addWidget(lbpPrompt_);
    root->addWidget(txtValue0_);
    root->addWidget(lbpPrompt2_);
    root->addWidget(txtValue1_);
    root->addLayout(buttons);
    // Tab reaches the second text only after both buttons; it may be left empty, as OnOk then
    // fills it.
    setTabOrder(txtValue0_, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, txtValue1_);

    connect(ok, &QPushButton::clicked, this, &frmButtonText::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// A value longer than kMaxLength raises the limit of this box, so the user may then type up to
// that length as well.
void frmButtonText::SetInputValue(const QString& value)
{
    inputValue_ = value;
    PutText(txtValue0_, value, kMaxLength);
}

void frmButtonText::SetInputValue2(const QString& value)
{
    inputValue2_ = value;
    PutText(txtValue1_, value, kMaxLength);
}

void frmButtonText::Load()
{
    setWindowTitle(formCaption_);
    // This label doubles as the field name that OnOk hands to CheckRequired, so a change of text
    // shows up there too.
    lbpPrompt_->setText(qvui::Text(4775));
    lbpPrompt2_->setText(qvui::Text(4776));
    txtValue0_->setFocus();
}

// The first text is required: when the check fails the dialog stays open and the stored values are
// untouched. The second falls back to the first, so "Coffee" and an empty box give "Coffee" twice.
// Only a truly empty box counts; a single space is kept as the second text.
void frmButtonText::OnOk()
{
    if (!bas_common::CheckRequired(lbpPrompt_->text(), qv::Value(txtValue0_->text()))) {
        txtValue0_->setFocus();
        return;
    }
    // Has to run before the copies below, which read the boxes.
    if (txtValue1_->text().isEmpty()) txtValue1_->setText(txtValue0_->text());
    inputValue_ = txtValue0_->text();
    inputValue2_ = txtValue1_->text();
    Finish(false);
}
