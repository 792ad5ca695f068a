#include "core/ui/ScrollBody.h"

#include <QScrollBar>

namespace qvui {

ScrollBody::ScrollBody(const QString& objectName, QWidget* body, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(body);
}

QSize ScrollBody::sizeHint() const
{
    // A scroll area's own hint is capped at a few dozen lines; the body's whole size is asked for
    // instead, with room for the scroll bar that a shorter screen adds beside it.
    if (!widget()) return QScrollArea::sizeHint();
    const QSize body = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return {body.width() + verticalScrollBar()->sizeHint().width(), body.height()};
}

QSize ScrollBody::minimumSizeHint() const
{
    if (!widget()) return QScrollArea::minimumSizeHint();
    return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
            QScrollArea::minimumSizeHint().height()};
}

} // namespace qvui
