// The whole tournament manager on a temporary data folder: every procedure registered, a station of its own
// (`writer`) that stores and reads rows behind the windows' back, and every window closed at the end.
#pragma once

#include <QCoreApplication>

#include "arenadesk/procedures.h"
#include "support/app_fixture.h"

namespace qv::test {

class ProgramTest : public AppTest {
protected:
    // Opens the files of `tables` ({}: every table's) and registers every procedure. Call it under
    // ASSERT_NO_FATAL_FAILURE.
    void openProgram(std::vector<std::string> tables = {})
    {
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), std::move(tables), QStringLiteral("Arenadesk.INI")));
        arenadesk::registerProcedures(*rt);
        writer = std::make_unique<db::ThreadContext>(*database);
    }

    // Closes every window (one closing may open another) before the runtime goes.
    void TearDown() override
    {
        for (int round = 0; round < 5 && !rt->openProcedures().isEmpty(); ++round)
            for (fw::Procedure* p : rt->openProcedures())
                p->finish(db::Response::Cancelled);
        QCoreApplication::processEvents();
        writer.reset();
        rt.reset();
    }

    std::unique_ptr<db::ThreadContext> writer;
};

} // namespace qv::test
