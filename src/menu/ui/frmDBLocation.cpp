/*
 * Lets the user type or browse for a database file and hands the choice to DbLocationLogic, which
 * decides whether the program switches to it. Load shows the starting path, Browse replaces it
 * with a picked file, and OnOk runs the logic and closes the dialog only on a successful switch.
 * The picked path is kept apart from the text field, because the logic is told separately about a
 * file that came from browsing. Options such as the login flag and the initialising step are read
 * when OK is pressed.
 */
#include "menu/ui/frmDBLocation.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "menu/ui/frmEnterWorkstation.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmDBLocation::FileChooser& Chooser()
{
    static frmDBLocation::FileChooser chooser;
    return chooser;
}

} // namespace

// The chooser is shared by all instances of the form; an empty one makes Browse use the Qt dialog
// again.
void frmDBLocation::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

frmDBLocation::frmDBLocation(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmDBLocation"));
    setMinimumWidth(qvui::Px(6500) * 3 / 2);
    auto* root = new QVBoxLayout(this);
    lbpCurrentLocation_ = new QLabel(this);
    lbpCurrentLocation_->setObjectName(QStringLiteral("lbpCurrentLocation"));
    txtDBName_ = new QLineEdit(this);
    txtDBName_->setObjectName(QStringLiteral("txtDBName"));
    txtDBName_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    cmdBrowse_ = qvui::TouchButton(QStringLiteral("cmdBrowse"), QStringLiteral("Browse"), this);
    auto* path = new QHBoxLayout;
    path->addWidget(txtDBName_, 1);
    path->addWidget(cmdBrowse_);
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), qvui::Text(13003), this);
    cancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), qvui::Text(3164), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton_);
    root->addWidget(lbpCurrentLocation_);
    root->addLayout(path);
    root->addLayout(buttons);

    connect(cmdBrowse_, &QPushButton::clicked, this, &frmDBLocation::Browse);
    connect(ok, &QPushButton::clicked, this, &frmDBLocation::OnOk);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Replaces the captions the constructor gave to the Browse and Cancel buttons; the OK button keeps
// its first one.
void frmDBLocation::Load()
{
    setWindowTitle(qvui::Text(3989));
    lbpCurrentLocation_->setText(qvui::Text(3989));
    cmdBrowse_->setText(qvui::Text(652));
    cancelButton_->setText(qvui::Text(245));
    txtDBName_->setText(CommonRoutines::DbLocationLogic::PathAtLoad());
}

void frmDBLocation::Browse()
{
    QString file;
    if (Chooser()) {
        file = Chooser()(this, initPath_);
    } else {
        // Qt's own file dialog, so that its labels can speak the user's language too.
        QFileDialog dialog(this, qvui::Text(3989), initPath_, qvui::Text(13017));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Restricts the choice to a file that exists, so a mistyped name is not accepted.
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::LookIn, qvui::Text(13022));
        dialog.setLabelText(QFileDialog::FileName, qvui::Text(13023));
        dialog.setLabelText(QFileDialog::FileType, qvui::Text(13024));
        dialog.setLabelText(QFileDialog::Accept, qvui::Text(13025));
        dialog.setLabelText(QFileDialog::Reject, qvui::Text(3164));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty()) {
        // Closing the file dialog without a file cancels the whole dialog.
        Finish(true);
        return;
    }
    // Remembered beside the field, whose text the user may still edit. A path that was merely
    // typed leaves this empty.
    chosenPath_ = file;
    txtDBName_->setText(file);
}

void frmDBLocation::OnOk()
{
    // Each press starts with fresh logic, so nothing carries over from a failed attempt except the
    // remembered pick. FileChosen has to come before Ok, which gets whatever the field holds now.
    CommonRoutines::DbLocationLogic logic(showLogin_);
    if (!chosenPath_.isEmpty()) logic.FileChosen(chosenPath_);
    // An unset step is not passed on as an empty function; the shorter call leaves the choice of
    // the step to the logic.
    lastResult_ = initSystem_ ? logic.Ok(txtDBName_->text(), initSystem_) : logic.Ok(txtDBName_->text());
    // With any other result the dialog stays open, so the user can correct the path or cancel.
    if (lastResult_ == CommonRoutines::DbLocationLogic::OkResult::Switched) Finish(false);
}
