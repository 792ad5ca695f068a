#pragma once
// The picture of a preview screen: a preview output drawn at screen resolution, scrollable
// over its whole height. Other subsystems' preview screens draw their print-outs on it too.
#include "printing/PaintSurfaces.h"

#include <QScrollArea>

class QLabel;

namespace printing_ui {

class PreviewPicture : public QScrollArea {
    Q_OBJECT
public:
    // A picture of that width in twips; its height follows what the print-out sets.
    explicit PreviewPicture(double widthTwips, QWidget* parent = nullptr);
    // The white border around the paper, in pixels.
    static constexpr int kPaperMargin = 12;
    qv::printing::PreviewOutput& Output() { return output_; }
    const qv::printing::PictureSurface& Surface() const { return *surface_; }
    // Shows what was drawn since the last call.
    void Refresh();

private:
    qv::printing::PictureSurface* surface_;
    qv::printing::PreviewOutput output_;
    QLabel* picture_;
    int shown_ = -1;
};

} // namespace printing_ui
