// A small tournament for the result windows and reports: two kata events of sixteen competitors with their later
// rounds and places, a team event, a competitor and manual results, written on the test's own thread context.
#pragma once

#include <QString>
#include <memory>

#include "database/context.h"
#include "support/app_fixture.h"

namespace qv::test {

class ResultsTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets a field of `r` by its name (without prefix) from text.
    static void put(db::Record& r, const std::string& field, const QString& text);

    // A kata event whose first competitor is `first`, in the event named `eventName`; returns its number.
    std::int64_t addKataEvent(const QString& eventName, const QString& first, const QString& queue = "2");
    std::int64_t addTeamEvent(const QString& eventName, const QString& queue = "2");
    std::int64_t addIndividualEvent(const QString& eventName, const QString& queue = "2");
    std::int64_t addCompetitor(const QString& full);

    std::unique_ptr<db::ThreadContext> writer;
};

} // namespace qv::test
