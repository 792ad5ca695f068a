#include "register/ui/frmPreviewPrnList.h"

#include "printing/ui/PreviewPicture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Wide enough for every column of both lists (the menu list's price mode starts at 4500).
constexpr double kPictureWidth = 6600;
} // namespace

frmPreviewPrnList::frmPreviewPrnList(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPreviewPrnList"));
    auto* root = new QVBoxLayout(this);
    picture_ = new printing_ui::PreviewPicture(kPictureWidth, this);
    root->addWidget(picture_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdPrint = qvui::TouchButton(QStringLiteral("cmdPrint"), qvui::Text(3407), this);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), this);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // A second touch while the list prints must not print it twice.
        if (busy_) return;
        busy_ = true;
        Logic().Print();
        busy_ = false;
        Finish(false);
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Finish(true); });
    int height = 800;
    if (const QScreen* s = QGuiApplication::primaryScreen()) height = std::min(height, s->availableGeometry().height() - 40);
    resize(picture_->minimumWidth() + 40, std::max(480, height));
}

qv::cashreg::PreviewPrnListLogic frmPreviewPrnList::Logic() const
{
    qv::cashreg::PreviewPrnListLogic l;
    l.ListName = ListName;
    l.CashRegHistoryId = CashRegHistoryId;
    l.CashRegisterId = CashRegisterId;
    l.MenuId = MenuId;
    return l;
}

void frmPreviewPrnList::Load()
{
    setWindowTitle(qvui::Text(3323));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto& out = picture_->Output();
    out.Cls();
    out.SetHeight(100000);
    out.SetFontName(QStringLiteral("Courier New"));
    // A small margin above the title, so the picture's edge does not touch it.
    out.SetCurrentY(120);
    Logic().ShowList(out);
    QGuiApplication::restoreOverrideCursor();
    picture_->Refresh();
}
