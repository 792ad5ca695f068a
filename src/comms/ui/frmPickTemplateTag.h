#pragma once
// The pick list of the mail templates' tags. Pick (or a double touch) hands back the tag of the
// current line; closed without a pick, TagSelected is empty.
#include "core/ui/TouchUi.h"

class QListWidget;

class frmPickTemplateTag : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPickTemplateTag(QWidget* parent = nullptr);
    QString TagSelected() const { return tagSelected_; }

private:
    void Pick();

    QString tagSelected_;
    QListWidget* lstTag_;
};
