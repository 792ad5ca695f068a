/*
 * Takes a number or password as text from a grid of keys. The setters store the caller's rules in
 * logic_ before exec(); Load() then starts the logic and fills in the captions. From there each
 * key goes through OnKey(), where logic_ decides the outcome and the pad only shows the entry,
 * reports a refusal or closes. The language button is served by one switch function that all pads
 * share.
 */
#include "core/ui/frmNumPad.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qv::NumberPadLogic;

namespace {

// Holds the one switch function for all pads. It is handed out by reference so that
// SetChangeSysLang can replace it, and it is empty until then.
std::function<void()>& LanguageSwitch()
{
    static std::function<void()> change;
    return change;
}

constexpr double kPromptPoints = 18;
constexpr double kDisplayPoints = 27.75;
constexpr double kKeyPoints = 26.25;

QColor KeyColour(int key)
{
    switch (key) {
    case NumberPadLogic::KeyPointOrClear:
    case NumberPadLogic::KeyDel: return QColor(255, 192, 192);
    case NumberPadLogic::KeyOk: return QColor(0, 192, 192);
    case NumberPadLogic::KeyCancel: return QColor(255, 192, 128);
    case NumberPadLogic::KeySign: return QColor(212, 208, 200);
    default: return QColor(255, 255, 192);
    }
}

} // namespace

void frmNumPad::SetChangeSysLang(std::function<void()> change) { LanguageSwitch() = std::move(change); }

void frmNumPad::LoadFonts()
{
    // Asking for the height makes Qt load the font now instead of at the first showing. The list
    // has to name the sizes the pad uses, so a new size belongs here too.
    for (const double points : {qvui::kDialogPoints, kPromptPoints, kDisplayPoints, kKeyPoints}) QFontMetrics(qvui::TouchFont(points)).height();
}

frmNumPad::frmNumPad(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmNumPad"));
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(6300), qvui::Px(7410));

    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(kPromptPoints));
    lbpPrompt_->setWordWrap(true);
    cmdLanguage_ = qvui::TouchButton(QStringLiteral("cmdLanguage"), QString(), this, qvui::Px(1575), qvui::Px(780));
    head->addWidget(lbpPrompt_, 1);
    head->addWidget(cmdLanguage_);
    root->addLayout(head);

    auto* fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fraNumPad"));
    qvui::Colour(fra, QColor(192, 192, 255));
    auto* v = new QVBoxLayout(fra);
    lblNumDisplay_ = new QLabel(fra);
    lblNumDisplay_->setObjectName(QStringLiteral("lblNumDisplay"));
    lblNumDisplay_->setFont(qvui::TouchFont(kDisplayPoints));
    lblNumDisplay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumDisplay_->setFrameShape(QFrame::Box);
    lblNumDisplay_->setMinimumHeight(qvui::Px(630));
    qvui::Colour(lblNumDisplay_, Qt::white);
    v->addWidget(lblNumDisplay_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(50) + 2);
    const QFont keyFont = qvui::TouchFont(kKeyPoints);
    for (int i = 0; i < NumberPadLogic::kKeyCount; ++i) {
        auto* key = qvui::TouchButton(QStringLiteral("cmdNumPad_%1").arg(i), QString(), fra, qvui::Px(1960) * 3 / 4,
                                      qvui::Px(1077) * 3 / 4);
        key->setFont(keyFont);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A hidden key keeps its cell; without this the grid would close up and the other keys
        // would shift or grow.
        policy.setRetainSizeWhenHidden(true);
        key->setSizePolicy(policy);
        qvui::Colour(key, KeyColour(i));
        // Three keys to a row: key 7 goes to row 7 / 3 = 2, column 7 % 3 = 1.
        grid->addWidget(key, i / 3, i % 3);
        connect(key, &QPushButton::clicked, this, [this, i] { OnKey(i); });
        // Added in index order, since ApplyCaptions() takes keys_[i] as the button of key i.
        keys_.push_back(key);
    }
    v->addLayout(grid, 1);
    root->addWidget(fra, 1);

    connect(cmdLanguage_, &QPushButton::clicked, this, [this] {
        if (LanguageSwitch()) {
            LanguageSwitch()();
        } else {
            auto& s = qv::g();
            // The index wraps round: from 2, (2 + 1) % 3 gives 0.
            s.gLangIndex = (s.gLangIndex + 1) % 3;
        }
        ApplyCaptions();
    });
}

void frmNumPad::Load()
{
    // Set before ApplyCaptions(), which overwrites it when a text number was given, so the number
    // wins over the plain prompt.
    lbpPrompt_->setText(displayPrompt_);
    cmdLanguage_->setVisible(NumberPadLogic::LanguageButtonVisible(qv::g().gLanguageVersion, isLogin_));
    // Runs after the caller's setters have filled the properties of logic_, and before its
    // captions and display are read.
    logic_.Load();
    ApplyCaptions();
    lblNumDisplay_->setText(logic_.Display());
}

void frmNumPad::ApplyCaptions()
{
    setWindowTitle(formCaption_.isEmpty() ? qvui::Text(3919) : formCaption_);
    if (promptText_ > 0) lbpPrompt_->setText(qvui::Text(promptText_));
    if (qv::g().gLanguageVersion == 1) cmdLanguage_->setText(qvui::Text(4506));
    for (int i = 0; i < NumberPadLogic::kKeyCount; ++i) {
        // An id of 0 means that the caption does not depend on the language and comes from logic_
        // as it is.
        const int id = logic_.CaptionTextId(i);
        keys_[i]->setText(id ? qvui::Text(id) : logic_.FixedCaption(i));
        // A key with nothing to do (no decimal point, no sign) is not shown; the others keep their places.
        keys_[i]->setVisible(!keys_[i]->text().isEmpty());
    }
}

// An ignored or refused key leaves numberEntered_ as it was and the pad open; the other outcomes
// copy the entry.
void frmNumPad::OnKey(int key)
{
    switch (logic_.Press(key)) {
    case NumberPadLogic::Outcome::Ignored: return;
    case NumberPadLogic::Outcome::Refused:
        qv::ui().ShowMsg(qvui::Text(logic_.RefusalTextId()), logic_.RefusalStyle(), QString(), 0);
        return;
    case NumberPadLogic::Outcome::Accepted:
        // Copied before Finish(), because the caller reads the result once the modal display has
        // ended.
        numberEntered_ = logic_.Entry();
        Finish(false);
        return;
    case NumberPadLogic::Outcome::Cancelled:
        // The entry is handed over on cancel too, so the caller must check CancelForm() before
        // using it.
        numberEntered_ = logic_.Entry();
        Finish(true);
        return;
    case NumberPadLogic::Outcome::Changed:
        lblNumDisplay_->setText(logic_.Display());
        numberEntered_ = logic_.Entry();
        return;
    }
}
