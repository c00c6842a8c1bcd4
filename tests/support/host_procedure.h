// The list a form is called from in the tests and benchmarks: a window that shows nothing and stays open on its
// thread context while the form runs.
#pragma once

#include <memory>

#include "framework/procedure.h"

namespace qv::test {

class Host : public fw::Procedure {
public:
    using fw::Procedure::Procedure;
    QString name() const override { return QStringLiteral("Host"); }

    // Registers the host under "Host" in `rt`.
    static void registerIn(fw::Runtime& rt)
    {
        fw::registerProcedure(rt, QStringLiteral("Host"),
                              [](fw::Runtime& r, db::ThreadContext& c) { return std::make_unique<Host>(r, c); });
    }

protected:
    fw::WindowDecl declaration() const override
    {
        fw::WindowDecl w;
        w.procedure = name();
        w.flags = 0;
        w.savePosition = false;
        return w;
    }
};

} // namespace qv::test
