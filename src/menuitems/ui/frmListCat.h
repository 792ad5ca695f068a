#pragma once
// The category picker of the category screen's Find: the categories by name from Z to A; Pick
// or a double-click hands back the chosen key in SelectedValue. Closed without a pick,
// SelectedValue stays empty.
#include "core/ui/TouchUi.h"

#include <QVariant>

class QListWidget;

class frmListCat : public qvui::TouchDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedValue READ SelectedValue WRITE setSelectedValue)
public:
    explicit frmListCat(QWidget* parent = nullptr);
    QVariant SelectedValue() const { return selectedValue_; }
    void setSelectedValue(const QVariant& v) { selectedValue_ = v; }

protected:
    void Load() override;

private:
    void Pick();

    QVariant selectedValue_;
    QListWidget* dblCategory_;
};
