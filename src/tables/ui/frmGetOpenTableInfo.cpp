/*
 * Asks for the covers and expected duration of a party, and for a venue when the logic wants one.
 * The buttons change the values inside logic_, and ShowValues copies them back to the labels,
 * which serve for display only. AskOpenTableInfo wraps the whole exchange for a caller that needs
 * just the two numbers: it builds the dialog, runs it and copies the answers out after OK.
 */
#include "tables/ui/frmGetOpenTableInfo.h"

#include "core/CommonCaptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* Label(const char* name, QWidget* parent, double points = 14)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(points));
    return l;
}
} // namespace

frmGetOpenTableInfo::frmGetOpenTableInfo(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGetOpenTableInfo"));
    auto* root = new QVBoxLayout(this);
    lblMealPeriod_ = Label("lblMealPeriod", this, 16);
    lblMealPeriod_->setAlignment(Qt::AlignCenter);
    lbpPrompt_ = Label("lbpPrompt", this, 12);
    lbpPrompt_->setWordWrap(true);
    root->addWidget(lblMealPeriod_);
    root->addWidget(lbpPrompt_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(qvui::Px(200));
    lbpCovers_ = Label("lbpCovers", this);
    lblCovers_ = Label("lblCovers", this, 22);
    lblCovers_->setAlignment(Qt::AlignCenter);
    lblCovers_->setMinimumWidth(qvui::Px(1200));
    lblCovers_->setFrameShape(QFrame::Panel);
    lblCovers_->setFrameShadow(QFrame::Sunken);
    // The plus button is number 0 and the minus button number 1, although the minus stands left of
    // the number on the screen.
    cmdMore_ = qvui::TouchButton(QStringLiteral("cmdCovers_0"), QStringLiteral("+"), this, qvui::Px(1100), qvui::Px(1000));
    cmdFewer_ = qvui::TouchButton(QStringLiteral("cmdCovers_1"), QStringLiteral("-"), this, qvui::Px(1100), qvui::Px(1000));
    cmdMore_->setFont(qvui::TouchFont(22));
    cmdFewer_->setFont(qvui::TouchFont(22));
    grid->addWidget(lbpCovers_, 0, 0);
    grid->addWidget(cmdFewer_, 0, 1);
    grid->addWidget(lblCovers_, 0, 2);
    grid->addWidget(cmdMore_, 0, 3);

    lbpDuration_ = Label("lbpDuration", this);
    lblDuration_ = Label("lblDuration", this, 22);
    lblDuration_->setAlignment(Qt::AlignCenter);
    lblDuration_->setFrameShape(QFrame::Panel);
    lblDuration_->setFrameShadow(QFrame::Sunken);
    lbpMin_ = Label("lbpMin", this);
    cmdNumPad_ = qvui::TouchButton(QStringLiteral("cmdNumPad"), QStringLiteral("123"), this, qvui::Px(1100), qvui::Px(1000));
    cmdNumPad_->setFont(qvui::TouchFont(16));
    grid->addWidget(lbpDuration_, 1, 0);
    // The unit reads after the number it counts: "90 min".
    auto* duration = new QHBoxLayout;
    duration->addWidget(lblDuration_, 1);
    duration->addWidget(lbpMin_);
    // Spans the columns of the minus button and the covers number, which leaves the keypad button
    // directly below the plus.
    grid->addLayout(duration, 1, 1, 1, 2);
    grid->addWidget(cmdNumPad_, 1, 3);

    lbpVenueName_ = Label("lbpVenueName", this);
    cboVenue_ = new QComboBox(this);
    cboVenue_->setObjectName(QStringLiteral("cboVenue"));
    cboVenue_->setMinimumHeight(qvui::kMinTouch);
    cboVenue_->setFont(qvui::TouchFont(14));
    grid->addWidget(lbpVenueName_, 2, 0);
    grid->addWidget(cboVenue_, 2, 1, 1, 3);
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdOk_ =
        qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(1600), qvui::Px(900));
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::Px(1600), qvui::Px(900));
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    connect(cmdMore_, &QPushButton::clicked, this, [this] {
        logic_.MoreCovers();
        ShowValues();
    });
    connect(cmdFewer_, &QPushButton::clicked, this, [this] {
        logic_.FewerCovers();
        ShowValues();
    });
    // The labels are redrawn only when AskDuration reports true; otherwise they stay as they are.
    connect(cmdNumPad_, &QPushButton::clicked, this, [this] {
        if (logic_.AskDuration()) ShowValues();
    });
    // The index can go straight to the logic because Load adds the items in the order of Venues().
    connect(cboVenue_, &QComboBox::currentIndexChanged, this, [this](int i) { logic_.SelectVenue(i); });
    connect(cmdOk_, &QPushButton::clicked, this, &frmGetOpenTableInfo::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        Finish(true);
    });
}

// The values of the Set methods must be in place by now. The logic loads before the prompt, meal
// period and venues are read from it, and the size is adjusted last, once it is known which rows
// are hidden.
void frmGetOpenTableInfo::Load()
{
    setWindowTitle(logic_.FormCaption.isEmpty() ? qvui::Text(3477) : logic_.FormCaption);
    lbpCovers_->setText(qvui::Text(3478));
    lbpDuration_->setText(qvui::Text(3479));
    lbpMin_->setText(qvui::Text(3299));
    lbpVenueName_->setText(qvui::Text(3257));
    // Replaces the common OK caption given in the constructor.
    cmdOk_->setText(qvui::Text(13003));
    cmdCancel_->setText(qvui::Text(3164));
    logic_.Load();
    lbpPrompt_->setText(logic_.Prompt);
    lbpPrompt_->setVisible(!logic_.Prompt.isEmpty());
    lblMealPeriod_->setText(logic_.MealPeriodName());
    const bool venues = logic_.ShowsVenues();
    lbpVenueName_->setVisible(venues);
    cboVenue_->setVisible(venues);
    if (venues) {
        // The first item added to an empty combo box becomes current. Unblocked, that would send
        // index 0 to SelectVenue and could replace the preset venue before VenueIndex is read.
        const QSignalBlocker block(cboVenue_);
        for (const auto& v : logic_.Venues()) cboVenue_->addItem(v.name, static_cast<qlonglong>(v.id));
        cboVenue_->setCurrentIndex(logic_.VenueIndex());
    }
    ShowValues();
    adjustSize();
}

// Shows the logic's Shown values, which are asked for separately from the Covers() and Duration()
// that the caller reads after OK.
void frmGetOpenTableInfo::ShowValues()
{
    lblCovers_->setText(QString::number(logic_.ShownCovers()));
    lblDuration_->setText(QString::number(logic_.ShownDuration()));
}

// Confirm comes first, so the logic has settled its answers by the time exec returns and the
// caller reads them.
void frmGetOpenTableInfo::Ok()
{
    logic_.Confirm();
    Finish(false);
}

// Sets neither the open table mode nor a venue, so the logic's own defaults hold for both, and the
// venue is not handed back.
bool AskOpenTableInfo(long mealPeriodId, int& covers, int& duration, QWidget* parent)
{
    frmGetOpenTableInfo dialog(parent);
    dialog.SetMealPeriodId(mealPeriodId);
    // Asked as a check opens on the table: titled so, not as a booking.
    dialog.SetFormCaption(qvui::Text(3029));
    dialog.exec();
    if (dialog.CancelForm()) return false;
    // The references are first written here, past the cancel check, and before the local dialog
    // goes away with its answers.
    covers = dialog.Covers();
    duration = dialog.Duration();
    return true;
}
