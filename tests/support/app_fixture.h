// A program's pieces for the window tests: a database in a temporary data folder and a runtime on it whose message
// boxes are recorded and answered by the test.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QtTest/QTest>

#include "support/database_fixture.h"
#include "support/runtime_calls.h"

namespace qv::test {

class AppTest : public ::testing::Test {
protected:
    // Opens `dictionary` with the files of `tables` ({}: every table's) and starts a runtime on it whose settings
    // file is `ini` in the data folder; `backend`, when given, holds the files in place of the SQLite backend. Call
    // it under ASSERT_NO_FATAL_FAILURE.
    void openApp(const db::Schema& dictionary, std::vector<std::string> tables, const QString& ini,
                 std::unique_ptr<db::Backend> backend = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(database, dictionary, dir, std::move(tables), std::nullopt, std::move(backend)));
        rt.open(*database, dir.filePath(ini));
        rt->setAnswerer([this](const fw::Message& m) {
            messages.push_back(m);
            return answers.isEmpty() ? answer : answers.takeFirst();
        });
    }

    // Types `text` key by key into the entry `control` of `p`, over what it held.
    static void keyIn(fw::Procedure* p, const QString& control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(control));
        ASSERT_TRUE(e) << control.toStdString();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    db::Schema schema; // a test's own dictionary, when it has one: it outlives the database
    QTemporaryDir dir;
    std::vector<fw::Message> messages; // every message box shown, in order
    QList<int> answers;                // the buttons the user presses (0: the first), in order; then `answer`
    int answer = 0;
    std::unique_ptr<db::Database> database;
    OwnedRuntime rt;
};

} // namespace qv::test
