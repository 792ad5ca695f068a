#pragma once
// How a print layout under edit looks on paper: logo, head, a body sample and foot, the tags
// filled with sample values.
#include "core/ui/TouchUi.h"
#include "printing/PrintLayoutLogic.h"

namespace printing_ui {
class PreviewPicture;
}

class frmPreviewPrintSample : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPreviewPrintSample(QWidget* parent = nullptr);
    // Accepted, not used.
    void SetCheckId(long id) { (void)id; }
    void SetBodyLines(const QString& text) { sample_.bodyLines = text; }
    void SetHeadlines(const QString& text) { sample_.headLines = text; }
    void SetFootLines(const QString& text) { sample_.footLines = text; }
    void SetPrintName(const QString& name) { sample_.printName = name; }
    // The editor's logo picture and the width of its box, in twips.
    void SetLogoImage(const QImage& logo, double boxWidthTwips)
    {
        sample_.logo = logo;
        sample_.logoBoxWidth = boxWidthTwips;
    }
    void SetHasLogo(bool has) { sample_.hasLogo = has; }
    printing_ui::PreviewPicture* Picture() const { return picture_; }

protected:
    void Load() override;

private:
    qv::printing::LayoutSample sample_;
    printing_ui::PreviewPicture* picture_;
};
