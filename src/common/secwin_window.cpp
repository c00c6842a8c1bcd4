/*
 * Gives the security windows their shared handling of controls, passwords, messages and closing. A
 * pressed button enters through takeAccepted, which answers Cancel and Close itself and passes the
 * rest to the window's press; that usually ends in completeOrTell, which closes the window or
 * shows the refusal. Password entries are cut off from the framework in init, emptied whenever
 * they are read, and emptied once more in kill. A window that overrides init must therefore call
 * this one too.
 */
#include "common/secwin_window.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "database/context.h"
#include "framework/runtime.h"
#include "security/messages.h"

namespace qv::common {

SecwinWindow::SecwinWindow(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, QString name)
    : Procedure(rt, ctx), layer_(layer), name_(std::move(name))
{
}

QLineEdit* SecwinWindow::lineEdit(const QString& control) const
{
    // Gives null when the control is missing or of another type, which the callers in this class
    // test for. The const_cast is needed because window() is not const.
    return qobject_cast<QLineEdit*>(const_cast<SecwinWindow*>(this)->window()->control(control));
}

QCheckBox* SecwinWindow::checkBox(const QString& control) const
{
    return qobject_cast<QCheckBox*>(const_cast<SecwinWindow*>(this)->window()->control(control));
}

QTableView* SecwinWindow::tableView(const QString& control) const
{
    return qobject_cast<QTableView*>(const_cast<SecwinWindow*>(this)->window()->control(control));
}

QStandardItemModel* SecwinWindow::attachModel(const QString& control, const QStringList& headers)
{
    // The model is a child of this window, since a view does not take ownership of the model it is
    // given.
    auto* model = new QStandardItemModel(0, static_cast<int>(headers.size()), this);
    model->setHorizontalHeaderLabels(headers);
    if (QTableView* view = tableView(control)) {
        view->setModel(model);
        view->horizontalHeader()->setStretchLastSection(true);
    }
    return model;
}

QString SecwinWindow::text(const QString& control) const
{
    const QLineEdit* e = lineEdit(control);
    return e ? e->text().trimmed() : QString();
}

void SecwinWindow::setEntry(const QString& control, const QString& text)
{
    if (QLineEdit* e = lineEdit(control))
        e->setText(text);
}

QString SecwinWindow::takePassword(const QString& control)
{
    QLineEdit* e = lineEdit(control);
    if (!e)
        return {};
    // Not trimmed, unlike text(): blanks at either end are part of a password.
    QString password = e->text();
    e->clear();
    return password;
}

std::optional<QString> SecwinWindow::takeConfirmedPassword()
{
    QString password = takePassword(QStringLiteral("?Password"));
    // Both entries have been emptied by the time the texts are compared. Two empty entries count
    // as equal, so a caller may receive an empty password.
    if (password != takePassword(QStringLiteral("?Confirm"))) {
        tell(QStringLiteral("The passwords do not match."));
        return std::nullopt;
    }
    return password;
}

void SecwinWindow::tell(sec::Error e, std::function<void()> then)
{
    tell(messageOf(e), std::move(then));
}

sec::SecurityMessage SecwinWindow::messageOf(sec::Error e) const
{
    // the store's own words for a read or write that failed: the server or the file, and why
    if (const db::Status failure = e == sec::Error::StoreFailure ? store().failure() : db::Status{}; !failure.ok())
        return {db::errorTitle(failure.code), failure.message};
    return {QStringLiteral("Security"), sec::errorText(e)};
}

void SecwinWindow::tell(const QString& text, std::function<void()> then)
{
    tell(sec::SecurityMessage{QStringLiteral("Security"), text}, std::move(then));
}

void SecwinWindow::tell(const sec::SecurityMessage& m, std::function<void()> then)
{
    // The continuation moves into the callback, as it must outlive this call; it may be empty,
    // hence the test before it runs.
    runtime().show(
        {m.title, m.text, {}, false},
        [then = std::move(then)](int) {
            if (then)
                then();
        },
        frameWidget());
}

void SecwinWindow::completeOrTell(sec::Error e)
{
    if (e != sec::Error::None)
        tell(e);
    else
        finish(db::Response::Completed);
}

void SecwinWindow::init()
{
    // Password entries report nothing to the framework, so it keeps no copy of what is typed in them.
    for (const QString& name : window()->controlNames()) {
        // The declaration tells which entries hold passwords.
        const fw::ControlDecl* d = window()->declOf(name);
        if (d && d->kind == fw::ControlKind::Entry && (d->flags & fw::Password))
            if (QLineEdit* e = lineEdit(name))
                QObject::disconnect(e, &QLineEdit::editingFinished, nullptr, nullptr);
    }
}

void SecwinWindow::takeAccepted(const QString& control)
{
    if (control == QLatin1String("?CANCEL") || control == QLatin1String("?CLOSE")) {
        finish(db::Response::Cancelled);
        return;
    }
    press(control);
}

// Covers passwords typed but not taken, as when the window is cancelled.
void SecwinWindow::kill()
{
    for (const QString& name : window()->controlNames()) {
        const fw::ControlDecl* d = window()->declOf(name);
        if (d && (d->flags & fw::Password))
            if (QLineEdit* e = lineEdit(name))
                e->clear();
    }
}

} // namespace qv::common
