#pragma once
// A date picker that may be left without a date: a tick box before it (shown only when the
// date is optional) says whether it holds one. Used by the booking history's criteria and the
// date-range dialog.
#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace reservations_ui {

class OptionalDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDateEdit(const QString& objectName, QWidget* parent = nullptr);

    // Optional: the tick box shows; otherwise the picker always holds its date.
    void SetOptional(bool optional);
    bool IsOptional() const { return optional_; }
    // The date, or nullopt when the optional date is not ticked.
    std::optional<QDate> Date() const;
    void SetDate(const QDate& date);
    void SetTicked(bool ticked);
    bool Ticked() const;
    // The date display setting ("yyyy/mm/dd", "MM/dd/yy", ...).
    void SetDisplayFormat(const QString& dateFormatSetting);
    QDateEdit* Picker() const { return picker_; }
    QCheckBox* TickBox() const { return tick_; }

Q_SIGNALS:
    void changed();

private:
    bool optional_ = false;
    QCheckBox* tick_;
    QDateEdit* picker_;
};

} // namespace reservations_ui
