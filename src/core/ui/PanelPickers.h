#pragma once
// Pickers of one record by one large button: the venues (with an optional all-venues button
// first) and the rows of a query the caller supplies. A list longer than the buttons pages.
#include "core/ListPickerLogic.h"
#include "core/ui/TouchUi.h"

#include <cstdint>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace qvui {

// The button panel both pickers are made of: a prompt, a grid of buttons, page buttons when
// the entries do not fit, and the exit button.
class PanelPickerBase : public TouchDialog {
    Q_OBJECT
public:
    struct Entry {
        int32_t id = 0;
        QString name;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    int Page() const { return pager_.Page(); }
    int PageCount() const { return pager_.PageCount(); }

protected:
    PanelPickerBase(const QString& formName, const QString& buttonName, int columns, int pageSize, QWidget* parent);
    // Fills entries_ and, when there are none, says so in the prompt.
    void SetEntries(std::vector<Entry> entries);
    virtual void Picked(const Entry& entry) = 0;

    QLabel* lbpPrompt_;
    QPushButton* cmdExit_;

private:
    void ShowPage();

    QString buttonName_;
    int columns_;
    int pageSize_;
    std::vector<Entry> entries_;
    qv::PanelPager pager_;
    std::vector<QPushButton*> buttons_;
    QPushButton* cmdPrevPage_;
    QPushButton* cmdNextPage_;
    QLabel* lblPage_;
};

} // namespace qvui

class frmSelectVenue : public qvui::PanelPickerBase {
    Q_OBJECT
public:
    // Two rows and a half of four buttons fit beside the exit button; more venues page.
    static constexpr int kButtonsPerPage = 10;
    explicit frmSelectVenue(QWidget* parent = nullptr);
    // Put an all-venues button (id 0) first.
    void SetAllButton(bool on) { allButton_ = on; }
    int32_t VenueIdSelected() const { return venueIdSelected_; }
    QString VenueNameSelected() const { return venueNameSelected_; }

protected:
    void Load() override;
    void Picked(const Entry& entry) override;

private:
    bool allButton_ = false;
    int32_t venueIdSelected_ = 0;
    QString venueNameSelected_;
};

class frmSelectPanel : public qvui::PanelPickerBase {
    Q_OBJECT
public:
    static constexpr int kButtonsPerPage = 20;
    explicit frmSelectPanel(QWidget* parent = nullptr);
    // Column 0 the id, column 1 the name shown on the button.
    void SetSQL(const QString& sql) { sql_ = sql; }
    // For callers that already hold their rows: these buttons instead of a query.
    void SetRows(std::vector<Entry> rows)
    {
        rows_ = std::move(rows);
        useRows_ = true;
    }
    int32_t IdSelected() const { return idSelected_; }
    QString NameSelected() const { return nameSelected_; }

protected:
    void Load() override;
    void Picked(const Entry& entry) override;

private:
    QString sql_;
    std::vector<Entry> rows_;
    bool useRows_ = false;
    int32_t idSelected_ = 0;
    QString nameSelected_;
};
