// Every procedure the tournament manager registers, opened offscreen under each request it takes: lists browsed and
// picked from, forms under insert, change, view and delete, reports read to their end, the other windows as menus
// start them. None may throw (a control's `use`, a list's process-wide value or a field family the dictionary lacks
// throws when its window is built) and no report may fail on its own declaration.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtTest/QTest>
#include <exception>

#include "arenadesk/kata_five_judges/variant.h"
#include "arenadesk/procedures.h"
#include "arenadesk/shell/menu_table.h"
#include "database/context.h"
#include "database/fields/Globals.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/report_procedure.h"
#include "support/app_fixture.h"
#include "support/readme.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class EveryProcedure : public test::AppTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerProcedures(*rt);
        database->globals().set(g::ActiveTournamentCode, QStringLiteral("QV26"));
    }
    void TearDown() override
    {
        closeAll();
        rt.reset();
    }

    // Opens `name` under `request` on a thread context of its own whose buffer of `table` (when given) holds
    // `row`; returns the procedure, or nullptr when it threw (the failure names what) or answered at once.
    Procedure* open(const QString& name, Request request, std::optional<std::pair<TableId, Record>> row = {})
    {
        auto ctx = std::make_unique<ThreadContext>(*database);
        ctx->setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        if (row)
            ctx->table(row->first).rec() = row->second;
        Procedure* p = nullptr;
        try {
            p = rt->call(name, *ctx, request, nullptr, {});
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw: " << e.what();
        }
        contexts_.push_back(std::move(ctx));
        return p && !p->isFinished() ? p : nullptr;
    }

    // Closes every open window and lets the runtime destroy them.
    void closeAll()
    {
        for (int round = 0; round < 5 && !rt->openProcedures().isEmpty(); ++round)
            for (Procedure* p : rt->openProcedures())
                p->finish(Response::Cancelled);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        contexts_.clear();
    }

    // A stored row of `table` (blank but for what the table numbers itself), for the requests that open one.
    std::optional<Record> storedRow(TableId table)
    {
        ThreadContext writer(*database);
        Table& t = writer.table(table);
        t.rec().clear();
        if (t.insert().ok())
            return t.rec();
        t.set(-1); // a blank row is there already (a unique key): the first stored row
        if (t.next().ok())
            return t.rec();
        return std::nullopt;
    }

    std::vector<std::unique_ptr<ThreadContext>> contexts_;
};

TEST_F(EveryProcedure, OpensUnderEachRequestItTakesWithoutThrowing)
{
    const QStringList names = rt->registeredNames();
    ASSERT_GT(names.size(), 50);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        Procedure* p = open(name, Request::None);
        if (auto* form = qobject_cast<FormProcedure*>(p)) {
            const TableId table = form->formDecl().table;
            closeAll();
            EXPECT_TRUE(open(name, Request::Insert)) << "insert";
            closeAll();
            const std::optional<Record> row = storedRow(table);
            ASSERT_TRUE(row) << "a blank row of the form's table";
            for (Request r : {Request::Change, Request::View, Request::Delete}) {
                SCOPED_TRACE(static_cast<int>(r));
                answer = 1; // "&No" to the delete's confirmation
                const bool opened = open(name, r, std::pair{table, *row}) != nullptr;
                answer = 0;
                if (r != Request::Delete) {
                    EXPECT_TRUE(opened);
                }
                closeAll();
            }
            // the blank row goes again: a later form on the same table primes its own (a blank unique key of
            // this one would stand in its way)
            ThreadContext cleaner(*database);
            cleaner.table(table).rec() = *row;
            cleaner.table(table).remove();
        } else if (qobject_cast<ListProcedure*>(p)) {
            closeAll();
            open(name, Request::Select);
        } else if (auto* report = qobject_cast<ReportProcedure*>(p)) {
            if (report->stage() == ReportProcedure::Stage::ChoosingOrder)
                report->window()->post({EventKind::Accepted, QStringLiteral("?OK")});
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return report->isFinished() || report->stage() == ReportProcedure::Stage::Previewing ||
                       report->stage() == ReportProcedure::Stage::Ended;
            }));
            EXPECT_NE(report->outcome().status, ReportStatus::Failed) << report->outcome().error.toStdString();
        }
        closeAll();
        for (const Message& m : messages)
            EXPECT_NE(m.title, QStringLiteral("Procedure not defined")) << m.text.toStdString();
    }
}

// Every item of the menus and every report or display button of the kata forms that answers "Procedure not
// defined" is named in the README's list of what is not built yet, and everything the list names answers it.
TEST_F(EveryProcedure, TheReadmeNamesWhatIsNotBuiltYet)
{
    QStringList notDefined;
    for (const shell::MenuItem& i : arenadesk::mainMenu())
        if (i.run == shell::MenuRun::Start && !rt->isRegistered(i.target) && !notDefined.contains(i.target))
            notDefined << i.target;
    // the kata forms' report and display buttons, declared as data
    for (const arenadesk::kata16::FormVariant* v :
         {&arenadesk::kata16::sixteenVariant(), &arenadesk::kata16::eliteVariant()})
        for (const auto* buttons : {&v->reports, &v->displays})
            for (const arenadesk::kata16::Started& b : *buttons)
                if (const QString target = QString::fromLatin1(b.procedure);
                    !rt->isRegistered(target) && !notDefined.contains(target))
                    notDefined << target;
    const QStringList listed = test::notYetBuilt(QStringLiteral(QV_README), QStringLiteral("Arenadesk"));
    for (const QString& name : std::as_const(notDefined))
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " answers \"Procedure not defined\"";
    for (const QString& name : listed)
        EXPECT_FALSE(rt->isRegistered(name)) << name.toStdString() << " is built";
    EXPECT_FALSE(listed.isEmpty());
}

} // namespace
