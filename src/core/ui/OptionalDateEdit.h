#pragma once
// A date picker that may be left without a date: a tick box before it (shown only when the
// date is optional) says whether it holds one. Shared by every screen with an optional date.
#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace qvui {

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

} // namespace qvui
