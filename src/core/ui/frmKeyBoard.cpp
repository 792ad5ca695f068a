/*
 * Lets the user edit a text with on-screen keys or a real keyboard and hands back the result. The
 * text box itself holds the text: an on-screen key reads the whole content, has KeyboardLogic work
 * out the new one and writes it back. Each change of the box runs the textChanged handler, which
 * checks it against shown_, the last text accepted. Callers use GetKeyboardText, or set the text,
 * run exec() and then read CancelForm() and KeyValue().
 */
#include "core/ui/frmKeyBoard.h"

#include "core/KeyboardLogic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

using qv::KeyboardLogic;

frmKeyBoard::frmKeyBoard(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmKeyBoard"));
    // A sizable window: the keys grow with it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    qvui::Colour(this, QColor(192, 192, 255));
    resize(qvui::Px(9885), qvui::Px(7590));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    txtOutLine_ = new QPlainTextEdit(this);
    txtOutLine_->setObjectName(QStringLiteral("txtOutLine"));
    txtOutLine_->setFont(qvui::TouchFont(13.5));
    txtOutLine_->setFixedSize(qvui::Px(7110), qvui::Px(930));
    txtOutLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* cmdOk = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), this, qvui::Px(945), qvui::Px(825));
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::Px(945), qvui::Px(825));
    top->addWidget(txtOutLine_);
    top->addWidget(cmdOk, 0, Qt::AlignTop);
    top->addWidget(cmdCancel, 0, Qt::AlignTop);
    top->addStretch();
    root->addLayout(top);

    auto* fraKey = new QWidget(this);
    fraKey->setObjectName(QStringLiteral("fraKey"));
    auto* grid = new QGridLayout(fraKey);
    grid->setSpacing(4);
    for (int i = 0; i < KeyboardLogic::kKeyCount; ++i) {
        auto* key = qvui::TouchButton(QStringLiteral("cmdKey_%1").arg(i), KeyboardLogic::Caption(i), fraKey, 44, 52);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        qvui::Colour(key, Qt::white);
        // A tap leaves the focus in the text box, so typing on a real keyboard can go on between
        // taps.
        key->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(key, KeyboardLogic::Row(i), KeyboardLogic::Column(i));
        connect(key, &QPushButton::clicked, this, [this, i] { PressKey(i); });
    }
    // The other rows have stretch 0, so the extra height of an enlarged window goes to the keys.
    root->addWidget(fraKey, 65);

    auto* cmdSpace = qvui::TouchButton(QStringLiteral("cmdSpace"), QString(), this, qvui::Px(7155), qvui::Px(525));
    cmdSpace->setFocusPolicy(Qt::NoFocus);
    auto* spaceRow = new QHBoxLayout;
    spaceRow->addStretch(15);
    spaceRow->addWidget(cmdSpace, 70);
    spaceRow->addStretch(15);
    root->addLayout(spaceRow);

    // The text box keeps its limit also for what is typed on a real keyboard; a longer note
    // handed in stays whole, or OK would cut it.
    connect(txtOutLine_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtOutLine_->toPlainText();
        const KeyboardLogic::Kept kept = KeyboardLogic::LimitEdit(shown_, t);
        // Writing the kept text back runs this handler again, and that inner run records it in
        // shown_ once the limit leaves it unchanged. The return then keeps the refused text t out
        // of shown_.
        if (kept.text != t) {
            txtOutLine_->setPlainText(kept.text);
            QTextCursor caret = txtOutLine_->textCursor();
            // setPlainText puts the caret at the start, so it is set again; the clamp holds it
            // between 0 and the text length.
            caret.setPosition(std::clamp(kept.caret, 0, static_cast<int>(kept.text.size())));
            txtOutLine_->setTextCursor(caret);
            return;
        }
        shown_ = t;
    });
    connect(cmdSpace, &QPushButton::clicked, this, [this] {
        txtOutLine_->setPlainText(KeyboardLogic::Space(KeyValue()));
        ToEnd();
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// The buttons are found by the object names given in the constructor; findChild gives null for an
// unknown name, so both places must change together.
void frmKeyBoard::Load()
{
    setWindowTitle(qvui::Text(13013));
    findChild<QPushButton*>(QStringLiteral("cmdOk"))->setText(qvui::Text(13003));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(qvui::Text(3164));
    findChild<QPushButton*>(QStringLiteral("cmdSpace"))->setText(qvui::Text(13014));
}

void frmKeyBoard::SetKeyValue(const QString& text)
{
    // Must come before setPlainText: the handler then compares the text with itself and does not
    // take a long one for an edit.
    shown_ = text;
    txtOutLine_->setPlainText(text);
    ToEnd();
}

QString frmKeyBoard::KeyValue() const { return txtOutLine_->toPlainText(); }

void frmKeyBoard::PressKey(int key)
{
    txtOutLine_->setPlainText(KeyboardLogic::Press(KeyValue(), key));
    ToEnd();
}

// setPlainText has lost the caret position, so after a key typing goes on at the end, wherever the
// caret stood before.
void frmKeyBoard::ToEnd()
{
    txtOutLine_->setFocus();
    txtOutLine_->moveCursor(QTextCursor::End);
}

QString GetKeyboardText(const QString& text, QWidget* parent)
{
    frmKeyBoard kb(parent);
    kb.SetKeyValue(text);
    kb.exec();
    return kb.CancelForm() ? text : kb.KeyValue();
}
