// The calendar "Select a Date": a small window with a month calendar on the given date, OK and Cancel. It never
// blocks its caller: the chosen date comes back through a callback, which is not called when the user cancels.
#pragma once
#include <QDate>
#include <QDialog>
#include <functional>

class QCalendarWidget;

namespace qv::fw {

class DateDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the date the calendar opens on; an invalid or empty date opens on today.
    explicit DateDialog(const QDate& current, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    QDate date() const;

private:
    QCalendarWidget* calendar_ = nullptr;
};

// Opens the calendar over `parent` (window-modal) and calls `chosen` with the date the user accepts.
DateDialog* selectDate(const QDate& current, QWidget* parent, std::function<void(QDate)> chosen);

} // namespace qv::fw
