#include "printing/ui/PreviewPicture.h"

#include <QLabel>
#include <QPainter>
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
    // The bar takes the touch style's width; a width of its own here would reach past the
    // area's edge, which lays the bar out at the style's width.
    setMinimumWidth(static_cast<int>(widthTwips / 15) + 2 * kPaperMargin + 48);
}

void PreviewPicture::Refresh()
{
    if (surface_->Revision() == shown_) return;
    shown_ = surface_->Revision();
    // The paper on a white border, as a printer leaves one: no line starts or ends at the
    // picture's edge.
    const QImage page = surface_->Render();
    QPixmap pixmap(page.width() + 2 * kPaperMargin, page.height() + 2 * kPaperMargin);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawImage(kPaperMargin, kPaperMargin, page);
    painter.end();
    picture_->setPixmap(pixmap);
    picture_->resize(pixmap.size());
}

} // namespace printing_ui
