/*
 * Builds two touch dialogs, the about box and the fact table opened from it. The constructors
 * create the widgets and wire the buttons, while the Load overrides fill in texts and values from
 * the application state, so a dialog has no captions until Load has run. Two function slots shared
 * by the whole process let other code supply the setup checklist and the way a web address is
 * opened. The click handlers look into these slots at the moment of the click and fall back to a
 * message or the desktop's browser when a slot is empty.
 */
#include "menu/ui/frmAbout.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "menu/AboutFacts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The slot lives inside the function, so it is constructed on first use and can be filled at any
// point of the start-up. Handing out a reference lets the setter and the click handler work on the
// same object.
std::function<void(QWidget*)>& InitialSetup()
{
    static std::function<void(QWidget*)> show;
    return show;
}

std::function<void(const QString&)>& UrlOpener()
{
    static std::function<void(const QString&)> open;
    return open;
}

// The separator belongs to its parent widget, which deletes it. The name tells the two separators
// of the about box apart.
QFrame* Line(QWidget* parent, const QString& name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// A new function replaces the one before. Installing an empty one brings back the fallback
// message, because the button tests the slot at each click.
void frmAbout::SetInitialSetup(std::function<void(QWidget*)> show) { InitialSetup() = std::move(show); }
void frmAbout::SetUrlOpener(std::function<void(const QString&)> open) { UrlOpener() = std::move(open); }

frmAbout::frmAbout(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    auto* root = new QHBoxLayout(this);
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // An application without a window icon still gets a picture, the style's standard computer
    // icon.
    const QIcon icon =
        QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(64, 64));
    picIcon->setAlignment(Qt::AlignTop);
    root->addWidget(picIcon);

    auto* text = new QVBoxLayout;
    // Shared make-up of the text labels: they wrap, and their text can be selected with the mouse,
    // for instance to copy a version number. The size is 12 points unless the caller gives
    // another.
    auto label = [this](const char* name, double pt = 12) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(pt));
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblTitle_ = label("lblTitle", 20);
    lblVersion_ = label("lblVersion");
    lblDbVersion_ = label("lblDbVersion");
    // A path has no blanks to wrap at: its middle gives way to "…" (the whole path is the tip).
    lblDBName_ = new qvui::ElidedLabel(QStringLiteral("lblDBName"), this, Qt::ElideMiddle);
    lblDBName_->setFont(qvui::TouchFont(10));
    lblDescription_ = label("lblDescription");
    lblDisclaimer_ = label("lblDisclaimer", 10);
    text->addWidget(lblTitle_);
    text->addWidget(lblVersion_);
    text->addWidget(lblDbVersion_);
    text->addWidget(lblDBName_);
    text->addWidget(Line(this, QStringLiteral("Line1_0")));
    text->addWidget(lblDescription_);
    text->addWidget(Line(this, QStringLiteral("Line1_1")));
    text->addWidget(lblDisclaimer_);
    text->addStretch();
    // Wide enough that the wrapped texts take a few lines each and never run into each other.
    auto* textColumn = new QWidget(this);
    textColumn->setObjectName(QStringLiteral("fraText"));
    textColumn->setLayout(text);
    textColumn->setMinimumWidth(qvui::Px(6000));
    root->addWidget(textColumn, 1);

    auto* buttons = new QVBoxLayout;
    cmdOK_ = new qvui::TileButton(QStringLiteral("cmdOK"), this, qvui::kMinTouch * 3, qvui::kMinTouch);
    cmdSysInfo_ = new qvui::TileButton(QStringLiteral("cmdSysInfo"), this, qvui::kMinTouch * 3, qvui::kMinTouch);
    cmdInitialSetup_ = new qvui::TileButton(QStringLiteral("cmdInitialSetup"), this, qvui::kMinTouch * 3, qvui::kMinTouch);
    cmdWebSite_ = new qvui::TileButton(QStringLiteral("cmdWebSite"), this, qvui::kMinTouch * 3, qvui::kMinTouch);
    // A fixed size policy stops the layout from stretching the buttons when the dialog grows; the
    // stretch added below them takes the spare height instead.
    for (QPushButton* b : {cmdOK_, cmdSysInfo_, cmdInitialSetup_, cmdWebSite_})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cmdOK_->setDefault(true);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdSysInfo_);
    buttons->addWidget(cmdInitialSetup_);
    buttons->addWidget(cmdWebSite_);
    buttons->addStretch();
    root->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    // The slot is tested here and not in the constructor, so a checklist installed after the box
    // was built is still found. The box passes itself as the parent.
    connect(cmdInitialSetup_, &QPushButton::clicked, this, [this] {
        if (InitialSetup())
            InitialSetup()(this);
        else
            qv::ui().ShowMsg(qvui::Text(92013), qv::vbInformation, QString(), 0);
    });
    connect(cmdWebSite_, &QPushButton::clicked, this, [] {
        const QString url = CommonRoutines::VendorWebAddress();
        if (UrlOpener())
            UrlOpener()(url);
        else
            QDesktopServices::openUrl(QUrl(url));
    });
}

void frmAbout::Load()
{
    const auto& s = qv::g();
    // The caption text carries the marker &s1, which gives way to the product name.
    setWindowTitle(qvui::Text(3935).replace(QStringLiteral("&s1"), s.gRegAppName));
    lblTitle_->setText(s.gRegAppName);
    // The descriptive version text wins over the plain version number when it is not empty.
    lblVersion_->setText(qvui::Text(4523) + u' ' + (s.gVersionText.isEmpty() ? s.gAppVersion : s.gVersionText));
    lblDbVersion_->setText(qvui::Text(4524) + u':' + s.gDbVersion);
    lblDBName_->SetText(s.gDbPath);
    lblDescription_->setText(qvui::Text(92014));
    lblDisclaimer_->setText(CommonRoutines::VendorWebAddress());
    // A caption already held in the application state is preferred; text 113 is looked up when
    // that one is empty.
    cmdOK_->setText(s.gLangCap113.isEmpty() ? qvui::Text(113) : s.gLangCap113);
    cmdSysInfo_->setText(qvui::Text(4513));
    cmdInitialSetup_->setText(qvui::Text(4522));
    cmdWebSite_->setText(qvui::Text(4526));
    // Users without the super-user flag see the setup button but cannot press it.
    cmdInitialSetup_->setEnabled(s.gIsSuperUser);
}

// The dialog lives on the stack and exec returns once it is closed, so it is gone before the about
// box, its parent, can be.
void frmAbout::StartSysInfo()
{
    frmSysInfo f(this);
    f.exec();
}

// The table and the OK button are kept in no member. Load finds them again by their object names,
// so a name changed here must be changed there too.
frmSysInfo::frmSysInfo(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSysInfo"));
    resize(qvui::Px(9000), qvui::Px(6000));
    auto* root = new QVBoxLayout(this);
    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("grdFacts"));
    table->setColumnCount(2);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    root->addWidget(table, 1);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOK"), QString(), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    root->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmSysInfo::Load()
{
    setWindowTitle(qvui::Text(92012));
    auto* table = findChild<QTableWidget*>(QStringLiteral("grdFacts"));
    const auto facts = CommonRoutines::SystemFacts();
    // The rows must exist before the loop, since setItem puts nothing into a row outside the
    // table. Three facts give rows 0 to 2; no facts leave the table empty.
    table->setRowCount(static_cast<int>(facts.size()));
    int r = 0;
    for (const auto& [label, value] : facts) {
        // The table takes ownership of the items.
        table->setItem(r, 0, new QTableWidgetItem(label));
        table->setItem(r, 1, new QTableWidgetItem(value));
        ++r;
    }
    // Measured after the loop because the width follows the labels now in the column; the value
    // column stretches over the rest.
    table->resizeColumnToContents(0);
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOK")))
        ok->setText(qv::g().gLangCap113.isEmpty() ? qvui::Text(113) : qv::g().gLangCap113);
}

void ShowAbout(QWidget* parent)
{
    frmAbout f(parent);
    f.exec();
}
