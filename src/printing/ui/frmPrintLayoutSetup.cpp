/*
 * Edits the head and foot texts and the logo of one print layout at a time. The logic holds the
 * current row and is told of changes, while the text boxes hold the text being typed, so Navigate
 * and Ok pass both texts to it and call ShowRow when another or freshly read row has to appear.
 * Logo changes go to the logic at once, and logo_ keeps the unscaled picture for the sample.
 * ShowRow sets filling_ so that its own writing does not count as an edit.
 */
#include "printing/ui/frmPrintLayoutSetup.h"

#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/ui/FormRoutines.h"
#include "printing/PaintSurfaces.h"
#include "printing/ui/frmPickPrintoutTag.h"
#include "printing/ui/frmPreviewPrintSample.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A static shared by all instances of the form, built on first use. While it is empty, LoadLogo
// opens the real file dialog.
frmPrintLayoutSetup::FileChooser& Chooser()
{
    static frmPrintLayoutSetup::FileChooser chooser;
    return chooser;
}

// Works like Chooser; while it is empty, InsertTag opens frmPickPrintoutTag.
frmPrintLayoutSetup::TagChooser& TagPicker()
{
    static frmPrintLayoutSetup::TagChooser chooser;
    return chooser;
}

// Qt splits the entries at the double semicolons.
const QString kFilter = QStringLiteral("Bitmap files(*.bmp);;JPG files(*.jpg);;GIF files(*.gif);;Icon Files(*.ico);;"
                                       "All Files(*.*)");

// The logo box: 1000 twips high, as the print-outs draw the logo.
constexpr int kLogoHeight = 1000 / 15;
// 15 twips make one pixel here: 3000 / 15 = 200 wide, and 1000 / 15 = 66 high by integer division.
// Preview multiplies by the same 15 to get back to twips, so the factors must change together.
constexpr int kLogoWidth = 3000 / 15;

// Builds an editor box with a fixed-pitch font and no wrapping, so character columns line up and a
// long line is not shown as two.
QPlainTextEdit* TextBox(const char* name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(qv::printing::MapFont(qv::printing::PrintFont{QStringLiteral("Courier New"), 12, false}));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setMinimumSize(qvui::Px(5500), qvui::Px(1600));
    return box;
}

} // namespace

void frmPrintLayoutSetup::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }
void frmPrintLayoutSetup::SetTagChooser(TagChooser chooser) { TagPicker() = std::move(chooser); }

frmPrintLayoutSetup::frmPrintLayoutSetup(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintLayoutSetup"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    cmdNav0_ = qvui::TouchButton(QStringLiteral("cmdNav0"), QStringLiteral("<<"), this, qvui::kMinTouch);
    lbpPrintName_ = new QLabel(this);
    lbpPrintName_->setObjectName(QStringLiteral("lbpPrintName"));
    lbpPrintName_->setFont(qvui::TouchFont(18));
    lbpPrintName_->setAlignment(Qt::AlignCenter);
    cmdNav1_ = qvui::TouchButton(QStringLiteral("cmdNav1"), QStringLiteral(">>"), this, qvui::kMinTouch);
    top->addWidget(cmdNav0_);
    top->addWidget(lbpPrintName_, 1);
    top->addWidget(cmdNav1_);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* texts = new QGridLayout;
    lbpHeadlines_ = new QLabel(this);
    lbpHeadlines_->setObjectName(QStringLiteral("lbpHeadlines"));
    lbpBodyLines_ = new QLabel(this);
    lbpBodyLines_->setObjectName(QStringLiteral("lbpBodyLines"));
    lbpFootLines_ = new QLabel(this);
    lbpFootLines_->setObjectName(QStringLiteral("lbpFootLines"));
    txtHeadLines_ = TextBox("txtHeadLines", this);
    txtBodyLines_ = TextBox("txtBodyLines", this);
    // The body is a sample taken from the defaults and not an editable part of the layout; Move
    // and Save receive the head and foot texts alone.
    txtBodyLines_->setReadOnly(true);
    txtFootLines_ = TextBox("txtFootLines", this);
    cmdInsertTag0_ = qvui::TouchButton(QStringLiteral("cmdInsertTag0"), QString(), this);
    cmdInsertTag1_ = qvui::TouchButton(QStringLiteral("cmdInsertTag1"), QString(), this);
    texts->addWidget(lbpHeadlines_, 0, 0);
    texts->addWidget(cmdInsertTag0_, 0, 1, Qt::AlignRight);
    texts->addWidget(txtHeadLines_, 1, 0, 1, 2);
    texts->addWidget(lbpBodyLines_, 2, 0, 1, 2);
    texts->addWidget(txtBodyLines_, 3, 0, 1, 2);
    texts->addWidget(lbpFootLines_, 4, 0);
    texts->addWidget(cmdInsertTag1_, 4, 1, Qt::AlignRight);
    texts->addWidget(txtFootLines_, 5, 0, 1, 2);
    body->addLayout(texts, 1);

    auto* side = new QVBoxLayout;
    picture1_ = new QLabel(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFixedSize(kLogoWidth, kLogoHeight);
    picture1_->setFrameShape(QFrame::Box);
    picture1_->setAlignment(Qt::AlignCenter);
    cmdLoadLogo_ = qvui::TouchButton(QStringLiteral("cmdLoadLogo"), QString(), this);
    cmdClearLogo_ = qvui::TouchButton(QStringLiteral("cmdClearLogo"), QString(), this);
    cmdRestoreDefault_ = qvui::TouchButton(QStringLiteral("cmdRestoreDefault"), QString(), this);
    cmdPreview_ = qvui::TouchButton(QStringLiteral("cmdPreview"), QString(), this);
    side->addWidget(picture1_);
    side->addWidget(cmdLoadLogo_);
    side->addWidget(cmdClearLogo_);
    side->addSpacing(24);
    side->addWidget(cmdRestoreDefault_);
    side->addWidget(cmdPreview_);
    side->addStretch(1);
    body->addLayout(side);
    root->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    bottom->addStretch(1);
    bottom->addWidget(cmdOk_);
    bottom->addWidget(cmdCancel_);
    root->addLayout(bottom);

    connect(cmdNav0_, &QPushButton::clicked, this, [this] { Navigate(0); });
    connect(cmdNav1_, &QPushButton::clicked, this, [this] { Navigate(1); });
    connect(cmdInsertTag0_, &QPushButton::clicked, this, [this] { InsertTag(0); });
    connect(cmdInsertTag1_, &QPushButton::clicked, this, [this] { InsertTag(1); });
    connect(cmdLoadLogo_, &QPushButton::clicked, this, &frmPrintLayoutSetup::LoadLogo);
    connect(cmdClearLogo_, &QPushButton::clicked, this, &frmPrintLayoutSetup::ClearLogo);
    connect(cmdRestoreDefault_, &QPushButton::clicked, this, &frmPrintLayoutSetup::RestoreDefault);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmPrintLayoutSetup::Preview);
    connect(cmdOk_, &QPushButton::clicked, this, &frmPrintLayoutSetup::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
    // Typing marks the layout as changed. ShowRow fills the same boxes with filling_ set, so just
    // showing a row does not mark it.
    for (QPlainTextEdit* box : {txtHeadLines_, txtFootLines_})
        connect(box, &QPlainTextEdit::textChanged, this, [this] {
            if (!filling_) logic_.SetChanged();
        });
}

void frmPrintLayoutSetup::Load()
{
    setWindowTitle(qvui::Text(3315));
    cmdLoadLogo_->setText(qvui::Text(3933));
    cmdClearLogo_->setText(qvui::Text(3934));
    lbpHeadlines_->setText(qvui::Text(3316));
    lbpBodyLines_->setText(qvui::Text(3317));
    lbpFootLines_->setText(qvui::Text(3318));
    cmdInsertTag0_->setText(qvui::Text(3240));
    cmdInsertTag1_->setText(qvui::Text(3240));
    cmdCancel_->setText(qvui::Text(3164));
    cmdPreview_->setText(qvui::Text(3319));
    cmdRestoreDefault_->setText(qvui::Text(3320));
    logic_.Load();
    ShowRow();
}

// Writes the current row into the fields and replaces whatever the boxes held, so typed text must
// have been handed to the logic before. Without a current row the fields stay as they are.
void frmPrintLayoutSetup::ShowRow()
{
    const auto* row = logic_.Current();
    if (!row) return;
    // setPlainText emits textChanged before it returns, so the flag has to be set before the first
    // text and cleared after the last.
    filling_ = true;
    lbpPrintName_->setText(logic_.DisplayName());
    txtHeadLines_->setPlainText(qv::printing::PrintLayoutSetupLogic::ToEditor(row->headLines));
    txtFootLines_->setPlainText(qv::printing::PrintLayoutSetupLogic::ToEditor(row->footLines));
    const qv::printing::LayoutDefaults defaults = logic_.Defaults();
    txtBodyLines_->setPlainText(qv::printing::PrintLayoutSetupLogic::ToEditor(defaults.bodySample));
    cmdRestoreDefault_->setEnabled(defaults.exists);
    filling_ = false;
    ShowLogo(logic_.StoredLogoPicture());
}

// Keeps the full picture in logo_ and shows a copy scaled to the box with its proportions kept:
// 400 x 100 becomes 200 x 50 in the 200 x 66 box. A null picture empties both.
void frmPrintLayoutSetup::ShowLogo(const QImage& picture)
{
    logo_ = picture;
    if (picture.isNull()) {
        picture1_->clear();
        return;
    }
    picture1_->setPixmap(QPixmap::fromImage(picture.scaled(picture1_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Passes the typed texts along so that the logic has them before it leaves the row. On a result
// other than Moved or Reread the boxes are not refilled, and the typed text stays.
void frmPrintLayoutSetup::Navigate(int index)
{
    const auto moved = logic_.Move(index, txtHeadLines_->toPlainText(), txtFootLines_->toPlainText());
    using Move = qv::printing::PrintLayoutSetupLogic::MoveResult;
    if (moved == Move::Moved || moved == Move::Reread) ShowRow();
}

// Index 0 means the head text, any other value the foot text; the two buttons pass 0 and 1.
void frmPrintLayoutSetup::InsertTag(int index)
{
    QString tag;
    if (TagPicker()) {
        tag = TagPicker()(this);
    } else {
        frmPickPrintoutTag picker(this);
        picker.exec();
        tag = picker.TagSelected();
    }
    QPlainTextEdit* box = index == 0 ? txtHeadLines_ : txtFootLines_;
    // Replaces the selection; with none the tag goes in at the cursor.
    box->textCursor().insertText(tag);
    // Gives the focus back to the text, so the user can go on typing behind the tag.
    box->setFocus();
    logic_.SetChanged();
}

void frmPrintLayoutSetup::LoadLogo()
{
    const QString path = Chooser() ? Chooser()(this, kFilter) : QFileDialog::getOpenFileName(this, QString(), QString(), kFilter);
    if (path.isEmpty()) return;
    QString error;
    // The logic decides whether the file is accepted. If it refuses, its message is shown and the
    // picture on display stays; ShowLogo runs only after acceptance.
    if (!logic_.ChooseLogo(path, &error)) {
        qv::ui().ShowMsg(error, qv::vbExclamation, qvui::Text(2042), 0);
        return;
    }
    ShowLogo(QImage(path));
}

void frmPrintLayoutSetup::ClearLogo()
{
    logic_.ClearLogo();
    ShowLogo(QImage());
}

// Puts the default texts into the boxes and leaves the logo alone. The logic gets these texts with
// the next Navigate or Ok, not here.
void frmPrintLayoutSetup::RestoreDefault()
{
    const qv::printing::LayoutDefaults defaults = logic_.Defaults();
    if (!defaults.exists) return;
    txtHeadLines_->setPlainText(qv::printing::PrintLayoutSetupLogic::ToEditor(defaults.head));
    txtFootLines_->setPlainText(qv::printing::PrintLayoutSetupLogic::ToEditor(defaults.foot));
    logic_.SetChanged();
}

// Shows the sample from what is in the boxes now, unsaved edits included; nothing is saved for it.
void frmPrintLayoutSetup::Preview()
{
    const auto* row = logic_.Current();
    frmPreviewPrintSample sample(this);
    sample.SetHasLogo(!logic_.NewLogo().isEmpty());
    // Turns the box width back into twips, the unit the sample expects: 200 * 15.0 = 3000.
    sample.SetLogoImage(logo_, picture1_->width() * 15.0);
    sample.SetHeadlines(txtHeadLines_->toPlainText());
    sample.SetFootLines(txtFootLines_->toPlainText());
    sample.SetBodyLines(txtBodyLines_->toPlainText());
    sample.SetPrintName(row ? row->printOutName : QString());
    sample.exec();
}

// Closes the dialog only when the logic reports Saved. A conflict refills the boxes from the
// current row; after any other result the dialog stays open with the typed text untouched.
void frmPrintLayoutSetup::Ok()
{
    const auto saved = logic_.Save(txtHeadLines_->toPlainText(), txtFootLines_->toPlainText());
    if (saved == qv::printing::PrintLayoutSetupLogic::SaveResult::Saved) {
        Finish(false);
        return;
    }
    // Another workstation's texts are shown now; nothing of them was overwritten.
    if (saved == qv::printing::PrintLayoutSetupLogic::SaveResult::Conflict) ShowRow();
}
