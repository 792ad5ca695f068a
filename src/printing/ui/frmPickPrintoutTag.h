#pragma once
// The tag picker of the layout editor: the thirteen tags with their descriptions.
#include "core/ui/TouchUi.h"

class QListWidget;

class frmPickPrintoutTag : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPickPrintoutTag(QWidget* parent = nullptr);
    // The chosen tag; empty when none was chosen.
    const QString& TagSelected() const { return tagSelected_; }

protected:
    void Load() override;

private:
    void Pick();

    QString tagSelected_;
    QListWidget* lstTag_;
};
