/*
 * Shows a month calendar in a dialog and hands the accepted date to a callback. selectDate()
 * returns while the dialog is still open, and the answer arrives later through the accepted
 * signal.
 */
#include "framework/date_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace qv::fw {

DateDialog::DateDialog(const QDate& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select a Date"));
    calendar_ = new QCalendarWidget(this);
    calendar_->setGridVisible(true);
    calendar_->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // a double click on a day takes it at once
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

QDate DateDialog::date() const
{
    return calendar_->selectedDate();
}

DateDialog* selectDate(const QDate& current, QWidget* parent, std::function<void(QDate)> chosen)
{
    auto* d = new DateDialog(current, parent);
    // The dialog deletes itself once closed, by OK or Cancel, so the returned pointer is good only
    // until then.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent there is no window to block, so the whole application is blocked instead.
    d->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(d, &QDialog::accepted, d, [d, chosen = std::move(chosen)] {
        if (chosen)
            chosen(d->date());
    });
    d->open();
    return d;
}

} // namespace qv::fw
