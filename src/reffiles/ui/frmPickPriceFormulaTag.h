#pragma once
// The pick list of the formula language's tags, with a note for the quantity and guest-count
// tags. Pick (or a double touch) hands back the tag of the current line; closed without a
// pick, TagSelected is empty. The lines come from reffiles::PickTagLogic.
#include "core/ui/TouchUi.h"

class QLabel;
class QListWidget;

class frmPickPriceFormulaTag : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPickPriceFormulaTag(QWidget* parent = nullptr);
    QString TagSelected() const { return tagSelected_; }

private:
    void Pick();

    QString tagSelected_;
    QListWidget* lstTag_;
    QLabel* lbpNarrative_;
};
