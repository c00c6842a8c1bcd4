// What the tests of the Arenadesk forms share: the register's pickers answered by the test, and a hosted test of a
// form on a kata event that another station stores and reads back.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "database/fields/KataEvent.h"
#include "support/hosted_fixture.h"

namespace qv::test {

// A picker of the register, answered by the test.
class StubPicker : public Host {
public:
    StubPicker(fw::Runtime& rt, db::ThreadContext& ctx, QString name) : Host(rt, ctx), name_(std::move(name)) {}
    QString name() const override { return name_; }

private:
    QString name_;
};

// Registers the tournament and competitor pickers as StubPickers.
inline void registerStubPickers(fw::Runtime& rt)
{
    for (const char* picker : {"SelectTournamentList", "SelectCompetidor"})
        fw::registerProcedure(rt, QString::fromLatin1(picker), [picker](fw::Runtime& r, db::ThreadContext& c) {
            return std::make_unique<StubPicker>(r, c, QString::fromLatin1(picker));
        });
}

class KataEventTest : public HostedTest {
protected:
    // A stored event, written by another station; `fill` gives it more.
    std::int64_t storeEvent(const std::function<void(db::Record&)>& fill = {})
    {
        db::Table& t = other->table(db::t::KataEvent);
        t.rec().clear();
        t.rec().set(db::f::KE::QUEUE, QStringLiteral("2"));
        if (fill)
            fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(db::f::KE::NUMERODECOMPETICION);
    }
    // The event `id` as another station reads it.
    db::Record stored(std::int64_t id)
    {
        db::Table& t = other->table(db::t::KataEvent);
        t.rec().clear();
        t.rec().set(db::f::KE::NUMERODECOMPETICION, id);
        EXPECT_TRUE(t.tryFetch(db::k::KE::KEYNUMERODECOMPETENCIA).ok());
        return t.rec();
    }
};

} // namespace qv::test
