/*
 * Shows the two language modes as radio buttons and stores the chosen one. The constructor reads
 * the stored mode into LangVersion, Load checks the matching button, and OnOk confirms, stores and
 * announces the choice before it closes the window. LangVersion is looked at only in Load, so a
 * caller can set another preselection between construction and opening.
 */
#include "utilities/ui/frmLinguor.h"

#include "core/UserInteraction.h"
#include "utilities/LinguorLogic.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using qv::utilities::LinguorLogic;

frmLinguor::frmLinguor(QWidget* parent) : TouchDialog(parent), LangVersion(LinguorLogic::StoredMode())
{
    setObjectName(QStringLiteral("frmLinguor"));
    setWindowTitle(QStringLiteral("Set language interface"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Set language interface of system"), this);
    label->setObjectName(QStringLiteral("lbpSetLang"));
    grid->addWidget(label, 0, 0, 1, 2);
    const QString captions[2] = {QStringLiteral("English only"),
                                 QStringLiteral("English, Traditional Chinese, Simplified Chinese")};
    // The index is the mode: 0 for English only, 1 for English with both Chinese scripts. Load and
    // OnOk rely on that order.
    for (int i = 0; i < 2; ++i) {
        optLang_[i] = new QRadioButton(captions[i], this);
        optLang_[i]->setObjectName(QStringLiteral("optLang%1").arg(i));
        optLang_[i]->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        // arg replaces both %1 marks with the same number, so the indicator is square.
        optLang_[i]->setStyleSheet(
            QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
        grid->addWidget(optLang_[i], 1, i);
    }
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), QStringLiteral("&OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    ok->setDefault(true);
    grid->addWidget(ok, 2, 0, Qt::AlignCenter);
    grid->addWidget(cancel, 2, 1, Qt::AlignCenter);
    setTabOrder(optLang_[0], label);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, &frmLinguor::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

bool frmLinguor::ChineseFontInstalled()
{
    // One font must carry both scripts: two fonts with one script each do not count.
    for (const QString& family : QFontDatabase::families(QFontDatabase::TraditionalChinese))
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) return true;
    return false;
}

void frmLinguor::Load() { optLang_[LangVersion != 0 ? 1 : 0]->setChecked(true); }

void frmLinguor::OnOk()
{
    const bool english = optLang_[0]->isChecked();
    // Only the multi-language choice is questioned. Any answer but Yes goes back to English only
    // and keeps the window open, with nothing stored yet.
    if (!english && qv::ui().ShowMsg(LinguorLogic::MultiLanguageQuestion(ChineseFontInstalled()), qv::vbYesNo | qv::vbQuestion,
                                     QStringLiteral("Information"), 0) != qv::vbYes) {
        optLang_[0]->setChecked(true);
        optLang_[0]->setFocus();
        return;
    }
    // Stored before the message, which tells the user the mode is set: a store that cannot be
    // written would otherwise be announced as done. The window stays so the user may cancel.
    if (!LinguorLogic::StoreMode(english ? 0 : 1)) {
        qv::ui().ShowMsg(LinguorLogic::NotStoredMessage(), qv::vbCritical, windowTitle(), 0);
        return;
    }
    // Set only after the store succeeded, so a failed attempt leaves the previous value for the
    // caller.
    LangVersion = english ? 0 : 1;
    qv::ui().ShowMsg(english ? LinguorLogic::EnglishOnlyMessage() : LinguorLogic::MultiLanguageMessage(), qv::vbInformation,
                     windowTitle(), 0);
    Finish(false);
}
