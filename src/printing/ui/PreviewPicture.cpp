#include "printing/ui/PreviewPicture.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

namespace printing_ui {

namespace {
std::unique_ptr<qv::printing::PictureSurface> MakeSurface(double width, qv::printing::PictureSurface*& keep)
{
    auto s = std::make_unique<qv::printing::PictureSurface>(width);
    keep = s.get();
    return s;
}
} // namespace

PreviewPicture::PreviewPicture(double widthTwips, QWidget* parent)
    : QScrollArea(parent), surface_(nullptr), output_(MakeSurface(widthTwips, surface_))
{
    setObjectName(QStringLiteral("picContainer"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(picture_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    // A finger drags the bar; the picture is a narrow ticket, so the bar stays in reach.
    verticalScrollBar()->setMinimumWidth(32);
    setMinimumWidth(static_cast<int>(widthTwips / 15) + 48);
}

void PreviewPicture::Refresh()
{
    if (surface_->Revision() == shown_) return;
    shown_ = surface_->Revision();
    const QPixmap pixmap = QPixmap::fromImage(surface_->Render());
    picture_->setPixmap(pixmap);
    picture_->resize(pixmap.size());
}

} // namespace printing_ui
