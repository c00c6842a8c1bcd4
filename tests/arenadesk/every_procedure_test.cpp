// Every procedure the tournament manager registers, opened offscreen under each request it takes: lists browsed and
// picked from, forms under insert, change, view and delete, reports read to their end, the other windows as menus
// start them. None may throw (a control's `use`, a list's process-wide value or a field family the dictionary lacks
// throws when its window is built) and no report may fail on its own declaration.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>
#include <exception>

#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/procedures.h"
#include "arenadesk/score_cards/card_table.h"
#include "arenadesk/shell/menu_table.h"
#include "database/context.h"
#include "database/fields/Globals.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/report_procedure.h"
#include "support/list_probe.h"
#include "support/app_fixture.h"
#include "support/window_tables.h"
#include "support/readme.h"
#include "support/window_checks.h"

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

// Every window the tournament manager opens (forms under insert, the rest as menus start them), as built: each
// entry of a text field takes the field's whole length, the entries declared with a picture show it, no control
// covers another where its window does not place it so, and no text is cut by its control.
TEST_F(EveryProcedure, WindowsTakeWholeFieldsAndShowEveryControlWhole)
{
    // overlaps their windows place on purpose: the last names of the eighth and sixteenth registered competitors
    // start two units inside the right-aligned first names (their rows' coordinates, as every other row's, are given);
    // the detail grid's label of competitor 15 starts inside the "R:" of competitor 14, whose place its row keeps
    const QSet<QString> placed = {
        QStringLiteral("PantallaJueces5SemiFinals16CompetitorsDisplay|?KE:REGISTRACIONCOMPETIDOR8|"
                       "?KE:REGISTRACIONCAPELLIDO8"),
        QStringLiteral("PantallaJueces5SemiFinals16CompetitorsDisplay|?KE:REGISTRACIONCOMPETIDOR16|"
                       "?KE:REGISTRACIONCAPELLIDO16"),
        QStringLiteral("PantallaKata5Judges16CompetitorsFullDetailResults|?STRING31|?STRING34"),
    };
    // controls their windows place beyond the edge on purpose: the kata forms' "Resultado" and the registration's
    // "Total Register", below the window, reached by their keys alone; the display windows' fills and bands
    QSet<QString> beyond = test::displaysPlacedPastTheEdge();
    beyond << QStringLiteral("RegisterCompetidores|?BUTTON3");
    for (const QString& form : {QStringLiteral("UpdateKataEventC16"), arenadesk::kata16::kEliteFormName})
        beyond << form + QStringLiteral("|?BUTTON1");
    // the detail grid's last row (competitors 15 and 16) past its window's right edge, where its scroll bars lead
    const QString grid = QStringLiteral("PantallaKata5Judges16CompetitorsFullDetailResults|");
    for (const char* slot : {"7_15", "8_16"})
        for (const char* field : {"NOMBRECOMPETIDOR", "APPELIDOCOMPETIDOR", "RESULTADOC", "RESULTADOTC", "RESULTADOAC"})
            beyond << grid + QStringLiteral("?KE:") + QLatin1String(field) + QLatin1String(slot);
    for (int n = 34; n <= 41; ++n) // their labels, "R:", "RT:" and "RA:"
        beyond << grid + QStringLiteral("?STRING%1").arg(n);
    for (int n = 15; n <= 16; ++n)
        beyond << grid + QStringLiteral("?LINE%1").arg(n);
    for (const arenadesk::cards::CardVariant& card : arenadesk::cards::cardVariants())
        if (card.size == 16) // the sixteen-competitor cards' save button and its twin, under the window
            for (const char* save : {"|?SAVE:3", "|?SAVE:2"})
                beyond << QLatin1String(card.form) + QLatin1String(save);
    QStringList lengths, overlaps, cuts, edges;
    for (const QString& name : rt->registeredNames()) {
        SCOPED_TRACE(name.toStdString());
        Procedure* p = open(name, Request::None);
        if (qobject_cast<FormProcedure*>(p)) {
            closeAll();
            open(name, Request::Insert);
        }
        for (Procedure* shown : rt->openProcedures()) {
            BuiltWindow* w = shown->window();
            if (!w || shown->isFinished())
                continue;
            overlaps << test::overlapFaults(*w, placed);
            cuts << test::cutTextFaults(*w);
            lengths << test::entryLengthFaults(*w, dictionary());
            edges << test::edgeFaults(*w, beyond);
        }
        closeAll();
    }
    overlaps.removeDuplicates();
    cuts.removeDuplicates();
    lengths.removeDuplicates();
    EXPECT_TRUE(lengths.isEmpty()) << lengths.size() << " entries:\n" << lengths.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.size() << " overlaps:\n"
                                    << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.size() << " cut texts:\n" << cuts.join(QLatin1Char('\n')).toStdString();
    edges.removeDuplicates();
    EXPECT_TRUE(edges.isEmpty()) << edges.size() << " past the edge:\n" << edges.join(QLatin1Char('\n')).toStdString();
}

// Every window that the table of kept places names, opened (a form to insert), moved and closed: the settings file
// holds its place after, or not, as the table says.
TEST_F(EveryProcedure, WindowsKeepTheirPlaceAsTheTableSays)
{
    auto openOne = [this](const QString& name) {
        Procedure* p = open(name, Request::None);
        if (qobject_cast<FormProcedure*>(p)) {
            closeAll();
            p = open(name, Request::Insert);
        }
        return p;
    };
    const QStringList faults = test::keptPlaceFaults(*rt, shell::ArenadeskWindows, openOne, [this] { closeAll(); });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every list the tournament manager opens: its search entry carries no tooltip.
TEST_F(EveryProcedure, NoListsSearchEntryCarriesATip)
{
    const QStringList faults = test::searchTipFaults(
        *rt, [this](const QString& name) { return open(name, Request::None); }, [this] { closeAll(); });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every form that the table of caption rules names, opened to insert: its caption is the one its rule gives.
TEST_F(EveryProcedure, FormCaptionsFollowTheirRules)
{
    const QStringList faults = test::captionFaults(
        *rt, shell::ArenadeskWindows, [this](const QString& name) { return open(name, Request::Insert); },
        [this] { closeAll(); });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Each kata list's Insert opens its form in the frame's area; the form is moved, and then the form and its list are
// closed by their close boxes in either order, at once or an event apart: nothing is touched once gone.
TEST_F(EveryProcedure, KataFormsAndTheirListsCloseInAnyOrder)
{
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    rt->setMdiArea(&area);
    const char* lists[] = {"BrowseKataEvent1",      "BrowseKataEventJ31",       "BrowseKataEventJ71",
                           "BrouseKataTradicional", "BrouseKataTradicionTeaml", "BrowseKataEventC8",
                           "BrowseKataEventJ7",     "BrowseEquipo3Kata"};
    for (const bool formFirst : {true, false})
        for (const bool eventBetween : {true, false})
            for (const char* name : lists) {
                SCOPED_TRACE(std::string(name) + (formFirst ? " form first" : " list first") +
                             (eventBetween ? "" : ", at once"));
                auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
                ASSERT_TRUE(list);
                list->takeToolbar(ToolbarAction::Insert);
                QCoreApplication::processEvents();
                Procedure* form = nullptr;
                for (Procedure* p : rt->openProcedures())
                    if (qobject_cast<FormProcedure*>(p))
                        form = p;
                ASSERT_TRUE(form) << "Insert opened no form";
                form->frameWidget()->move(form->frameWidget()->pos() + QPoint(40, 30));
                QCoreApplication::processEvents();
                answer = 0; // "&Yes" to "Are you sure you want to cancel?"
                QWidget* first = (formFirst ? form : list)->frameWidget();
                QWidget* second = (formFirst ? static_cast<Procedure*>(list) : form)->frameWidget();
                first->close();
                if (eventBetween)
                    QCoreApplication::processEvents();
                second->close();
                QCoreApplication::processEvents();
                closeAll();
                QTest::qWait(20);
            }
    rt->setMdiArea(nullptr);
}

// The pictures entries are declared with: what the entry shows for what is typed.
TEST_F(EveryProcedure, EntriesShowThePicturesTheirWindowsGiveThem)
{
    const struct {
        const char* window;
        const char* control;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"RegisterCompetidores", "?CM:TELEFONO", "7875551234", "(787) 555-1234"},
        {"RegisterCompetidores", "?CM:CELULAR", "(787) 555-9876", "(787) 555-9876"},
        {"RegisterCompetidores", "?CM:TELEFONODEPARIENTE", "939 555 0001", "(939) 555-0001"},
        {"UpdateTournamentList", "?TOL:CELULAR", "7875551234", "(787) 555-1234"},
        {"UpdateTournamentList", "?TOL:TELEFONO", "7875551234", "(787) 555-1234"},
    };
    Procedure* p = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        if (!p || p->name() != QLatin1String(c.window)) {
            closeAll();
            p = open(QString::fromLatin1(c.window), Request::Insert);
        }
        ASSERT_TRUE(p);
        auto* edit = qobject_cast<QLineEdit*>(p->window()->control(QString::fromLatin1(c.control)));
        ASSERT_TRUE(edit);
        edit->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(p->window()->update(QString::fromLatin1(c.control)));
        p->window()->display(QString::fromLatin1(c.control));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    }
}

// Every list and picker, at its design size, shows four rows or more (the country picker, the smallest, showed two).
TEST_F(EveryProcedure, ListsShowSeveralRowsAtTheirDesignSize)
{
    QStringList few;
    for (const QString& name : rt->registeredNames()) {
        auto* list = qobject_cast<ListProcedure*>(open(name, Request::Select));
        if (list && list->view() && list->view()->visibleRows() < 4)
            few << QStringLiteral("%1: %2 rows").arg(name).arg(list->view()->visibleRows());
        closeAll();
    }
    EXPECT_TRUE(few.isEmpty()) << few.join(QLatin1Char('\n')).toStdString();
}

// The bracket size advice windows open in the frame with a fixed border and no maximise button.
TEST_F(EveryProcedure, AdviceWindowsCannotBeMaximisedOrResized)
{
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    rt->setMdiArea(&area);
    for (const char* name : {"Mas16", "Mas8", "Mas4", "Menos8", "Menos4"}) {
        SCOPED_TRACE(name);
        Procedure* p = open(QString::fromLatin1(name), Request::None);
        ASSERT_TRUE(p);
        auto* sub = qobject_cast<QMdiSubWindow*>(p->frameWidget());
        ASSERT_TRUE(sub);
        EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(p->window()->widget()->minimumSize(), p->window()->widget()->maximumSize()) << "a fixed size";
        closeAll();
    }
    rt->setMdiArea(nullptr);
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
         {&arenadesk::kata16::sixteenVariant(), &arenadesk::kata16::eliteVariant(),
          &arenadesk::kata16::threeJudgesSixteenVariant(), &arenadesk::kata16::threeJudgesEliteVariant(),
          &arenadesk::kata16::traditionalVariant(), &arenadesk::kata16::traditionalTeamVariant(),
          &arenadesk::kata16::fiveJudgesEightVariant(), &arenadesk::kata16::fiveJudgesBoutVariant(),
          &arenadesk::kata16::threeJudgesBoutVariant(), &arenadesk::kata16::sevenJudgesBoutVariant()})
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
    for (const QString& name : listed)
        EXPECT_FALSE(name.startsWith(QLatin1Char('('))) << name.toStdString(); // the README or its section missing
}

} // namespace

// Prints every list that the tournament manager opens (columns, controls, tabs) to the file QV_LIST_PROBE names; run on
// request.
TEST_F(EveryProcedure, DISABLED_PrintsEveryList)
{
    QStringList lists;
    for (const QString& name : rt->registeredNames()) {
        closeAll();
        open(name, Request::None);
        test::probeOpenListsAndClose(*rt, lists);
    }
    ASSERT_TRUE(test::writeProbes(lists));
}

// Prints every window that the tournament manager opens other than its lists (each form under insert, change and
// view, with each control's state) to the file QV_LIST_PROBE names; run on request.
TEST_F(EveryProcedure, DISABLED_PrintsEveryWindow)
{
    QStringList windows;
    for (const QString& name : rt->registeredNames()) {
        closeAll();
        Procedure* p = open(name, Request::None);
        auto* form = qobject_cast<FormProcedure*>(p);
        if (p && !form && !qobject_cast<ListProcedure*>(p) && p->window())
            windows << test::probeWindow(name, QStringLiteral("open"), *p->window());
        if (!form)
            continue;
        const TableId table = form->formDecl().table;
        closeAll();
        if (Procedure* q = open(name, Request::Insert); q && q->window())
            windows << test::probeWindow(name, QStringLiteral("insert"), *q->window());
        closeAll();
        const std::optional<Record> row = storedRow(table);
        for (auto [r, what] : {std::pair{Request::Change, "change"}, std::pair{Request::View, "view"}}) {
            if (!row)
                break;
            if (Procedure* q = open(name, r, std::pair{table, *row}); q && q->window())
                windows << test::probeWindow(name, QString::fromLatin1(what), *q->window());
            closeAll();
        }
    }
    ASSERT_TRUE(test::writeProbes(windows));
}
