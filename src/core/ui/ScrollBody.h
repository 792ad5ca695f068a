#pragma once
#include <QScrollArea>

namespace qvui {

// The body of a form whose keys stand below it: on a screen shorter than the body it scrolls, so
// the keys stay on the screen; where the screen has room the window asks for the whole body.
class ScrollBody : public QScrollArea {
    Q_OBJECT
public:
    ScrollBody(const QString& objectName, QWidget* body, QWidget* parent);
    QSize sizeHint() const override;
    // As narrow as the body can be, so it is never cut at the side; as short as a few lines.
    QSize minimumSizeHint() const override;
};

} // namespace qvui
