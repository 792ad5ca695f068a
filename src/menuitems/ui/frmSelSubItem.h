#pragma once
// The sub-item picker: the items that may still be added on the left, the chosen ones on the
// right, moved with the two arrows or a double touch. Hidden, not closed, by OK and Cancel, so
// a later showing finds the lists as they were left; Reload reads them again.
#include "core/ui/TouchUi.h"

#include <vector>

class QListWidget;

class frmSelSubItem : public qvui::TouchDialog {
    Q_OBJECT
public:
    frmSelSubItem(long id, double itemLevel, QWidget* parent = nullptr);
    // The chosen item keys in list order.
    std::vector<long> SelectedIds() const;
    // The level of the item whose sub-items are chosen: only higher levels are offered.
    double Level() const { return level_; }

protected:
    void Load() override;

private:
    void Reload();
    void Move(QListWidget* from, QListWidget* to);
    void Confirm();

    long id_;
    double level_;
    QListWidget* list1_;
    QListWidget* list2_;
};
