// A Formboard program on fresh data and programs folders, signed in, with a writer's and a caller's thread context
// on its database; its messages are kept and answered with `answer`.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <vector>

#include "database/database.h"
#include "displays/program.h"
#include "support/runtime_calls.h"

namespace qv::test {

class FormboardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<displays::Program>(
            displays::Display::Formboard,
            shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const fw::Message& m) {
            messages.push_back(m);
            return answer;
        });
        program->signIn();
        writer = std::make_unique<db::ThreadContext>(*program->database());
        caller = std::make_unique<db::ThreadContext>(*program->database());
    }
    void TearDown() override
    {
        caller.reset();
        writer.reset();
        program.reset();
    }

    RuntimeCalls rt() { return RuntimeCalls(*program->runtime()); }
    static bool waitUntil(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

    QTemporaryDir data, programs;
    std::unique_ptr<displays::Program> program;
    std::unique_ptr<db::ThreadContext> writer, caller;
    std::vector<fw::Message> messages;
    int answer = 0;
};

} // namespace qv::test
