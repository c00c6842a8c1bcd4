// The console's login window answered as its operator answers it: the user and the password typed, OK pressed.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>

#include "boutdesk/console.h"
#include "framework/procedure.h"
#include "support/runtime_calls.h"

namespace qv::test {

inline void signInAs(boutdesk::ConsoleProgram& program, const QString& user, const QString& password)
{
    program.signIn();
    fw::Procedure* login = RuntimeCalls(*program.runtime()).find(QStringLiteral("SecwinLoginScreen"));
    ASSERT_TRUE(login);
    qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Login")))->setText(user);
    qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Password")))->setText(password);
    login->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
}

} // namespace qv::test
