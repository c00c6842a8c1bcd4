// The sixteen-competitor five-judge kata form against a temporary data folder: its opening (defaults written only
// when it may write), the dependent controls, "Register the Competitors", "RANDOM SELECT", "Update Results" through
// the kata rules, the lookups, a window opened to view, and a judge's card writing the same event meanwhile.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QAbstractAxis>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QPointer>
#include <QTabWidget>
#include <map>
#include <tuple>
#include <QTest>

#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/form.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/kata_forms/window.h"
#include "arenadesk/results/result_reports.h"
#include "framework/report_procedure.h"
#include "kata_rules/event_results.h"
#include "support/window_checks.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Categoria.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Katas.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "framework/graph.h"
#include "kata_boards/boards.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "form_fixtures.h"
#include "support/faulty_backend.h"
#include "support/hosted_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
namespace ctl = qv::arenadesk::kata16::ctl;
using qv::arenadesk::kata16::KataEventC16Form;

namespace {

const QString kForm = QStringLiteral("UpdateKataEventC16");
const QString kElite = QStringLiteral("UpdateKataEventEliteC16");
const QString kTournament = QStringLiteral("T2024");

struct Competitor {
    const char* first;
    const char* last;
    const char* tournament;
    const char* division;
    const char* category;
    int paid;  // CM:REGISTRACIONPAGOKATA
    int drawn; // CM:EXTRA5
};

// The list that calls the form (test::Host) is open on the list's thread context while the form runs.
class KataForm : public test::KataFormTest<KataEventC16Form> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(setUpOn(nullptr)); }
    void setUpOn(std::unique_ptr<db::Backend> backend)
    {
        ASSERT_NO_FATAL_FAILURE(
            openApp(dictionary(), test::kKataTables, QStringLiteral("Arenadesk.INI"), std::move(backend)));
        database->globals().set("ActiveTournamentCode", kTournament);
        arenadesk::registerKataForms(*rt);
        arenadesk::kata_lists::registerKataEventLists(*rt);
        test::registerStubPickers(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
        ASSERT_NO_FATAL_FAILURE(addKataReferences());
    }

    std::int64_t addCompetitor(const Competitor& c)
    {
        Table& t = other->table(t::Competidor);
        t.rec().clear();
        t.rec().set(f::CM::NOMBRECOM, QString::fromUtf8(c.first));
        t.rec().set(f::CM::APELLIDOCOM, QString::fromUtf8(c.last));
        t.rec().set(f::CM::FULLNAMEC, QString::fromUtf8(c.first) + QLatin1Char(' ') + QString::fromUtf8(c.last));
        t.rec().set(f::CM::CODIGODEEVENTO, QString::fromUtf8(c.tournament));
        t.rec().set(f::CM::DIVICION, QString::fromUtf8(c.division));
        t.rec().set(f::CM::CATEGORIA, QString::fromUtf8(c.category));
        t.rec().set(f::CM::PAIS, QStringLiteral("PR"));
        t.rec().set(f::CM::DOJONAME, QStringLiteral("Dojo ") + QString::fromUtf8(c.last));
        t.rec().set(f::CM::REGISTRACIONPAGOKATA, DecimalValue::fromInt(c.paid));
        t.rec().set(f::CM::EXTRA5, DecimalValue::fromInt(c.drawn));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::CM::IDCOMPETIDOR);
    }
    int drawnMark(std::int64_t id)
    {
        Table& t = other->table(t::Competidor);
        t.rec().clear();
        t.rec().set(f::CM::IDCOMPETIDOR, id);
        EXPECT_TRUE(t.tryFetch(k::CM::KEYNUMERORECORDID).ok());
        return static_cast<int>(t.rec().dec(f::CM::EXTRA5).toInt());
    }

    // The list leaves the highlighted event in the thread's buffer and calls the form.
    void open(std::int64_t id, Request r, const QString& name = kForm)
    {
        ASSERT_NO_FATAL_FAILURE(readEvent(id, r != Request::Insert));
        ASSERT_NO_FATAL_FAILURE(callForm(name, r));
    }
    bool checked(const QString& control) const { return qobject_cast<QAbstractButton*>(widget(control))->isChecked(); }
    // The two teams of the bouts in the register, so that their registered names are found.
    void registerTeams()
    {
        addCompetitor({"Norte", "Uno", "T2024", "MIXTA", "MIXTA", 1, 0});
        addCompetitor({"Sur", "Dos", "T2024", "MIXTA", "MIXTA", 1, 0});
    }
    // The value of set `set` of the form's first chart, drawn on the second tab.
    double chartValue(int set)
    {
        qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(1);
        QApplication::processEvents();
        const GraphData& data = form->charts()[0]->data();
        const auto v = data.value(set, 0);
        return v ? *v : -1;
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }
    // A window opened to view, its buttons pressed: it answered Cancelled, said nothing and left the stored event as
    // it was `before`.
    void expectViewLeftAlone(std::int64_t id, const Record& before)
    {
        EXPECT_EQ(response, Response::Cancelled);
        const Record after = stored(id);
        EXPECT_EQ(after.version(), before.version());
        EXPECT_EQ(after.values(), before.values());
        EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    }
};

// ------------------------------------------------------------------------------------------------ opening

TEST_F(KataForm, OpeningFillsTheBlankDefaultsAndWritesThemUnlessViewed)
{
    struct Case {
        Request request;
        const char* title;
        bool writes;
    };
    for (const Case& c :
         {Case{Request::Change, "Record Will Be Changed", true}, Case{Request::View, "View Record", false}}) {
        SCOPED_TRACE(c.title);
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(516));
            r.set(f::KE::DIVICION, QStringLiteral("JUVENIL"));
        });
        const std::int64_t version = stored(id).version();
        open(id, c.request);
        EXPECT_EQ(form->frameWidget()->windowTitle(), QString::fromLatin1(c.title));
        const Record r = stored(id);
        if (c.writes) {
            EXPECT_EQ(r.str(f::KE::CODIGOEVENTO), kTournament);
            EXPECT_EQ(r.str(f::KE::CATEGORIACODE), "MIXTA");
            EXPECT_EQ(r.str(f::KE::DIVICION), "JUVENIL") << "a value already there stays";
            EXPECT_EQ(r.str(f::KE::MODALIDAD), "Kata 5 Jueces");
            EXPECT_EQ(r.str(f::KE::TATAMIMATSNO), "TATAMI MAT 1");
            EXPECT_FALSE(form->isRecordChanged()) << "the defaults belong to the record the form opened";
        } else {
            EXPECT_EQ(r.version(), version) << "a window opened to view writes nothing";
            EXPECT_TRUE(r.str(f::KE::CODIGOEVENTO).isEmpty());
            EXPECT_TRUE(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1")))->isReadOnly());
        }
        for (const QString& b : {ctl::random, ctl::registerAll, ctl::updateChart, QStringLiteral("?CALLLOOKUP"),
                                 QStringLiteral("?BUTTON3")})
            EXPECT_EQ(widget(b)->isEnabled(), c.writes && b != ctl::random) << b.toStdString();
        for (const QString& b : {ctl::ok, ctl::cancel, ctl::save})
            EXPECT_TRUE(widget(b)->isEnabled()) << b.toStdString();
        EXPECT_EQ(form->charts().size(), 9u);
        form->finish(Response::Cancelled);
    }
}

// The active tournament's code given to a blank event at opening brings the tournament's name, date and city with it
// (stored with the other defaults), as a typed code does; a window opened to view takes and writes nothing.
TEST_F(KataForm, TheDefaultEventCodeBringsItsTournamentAtOpening)
{
    Table& tournaments = other->table(t::TournamentList);
    tournaments.rec().clear();
    tournaments.rec().set(f::TOL::CODIGODEEVENTO, kTournament);
    ASSERT_TRUE(tournaments.fetch(k::TOL::KEYCODIGODEEVENTO).ok());
    tournaments.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Copa Norte"));
    tournaments.rec().set(f::TOL::CIUDAD, QStringLiteral("Ponce"));
    tournaments.rec().set(f::TOL::FECHAEVENTO, QDate(2026, 12, 19));
    ASSERT_TRUE(tournaments.update().ok());
    for (const Request r : {Request::Change, Request::View}) {
        for (const QString& name : {QStringLiteral("BrowseKataTradicional"), kForm}) {
            SCOPED_TRACE(name.toStdString() + (r == Request::View ? " viewed" : " changed"));
            const std::int64_t id = storeEvent();
            open(id, r, name);
            const Record stored = this->stored(id);
            const bool writes = r == Request::Change;
            EXPECT_EQ(stored.str(f::KE::NOMBREDEEVENTO), writes ? QStringLiteral("Copa Norte") : QString());
            EXPECT_EQ(stored.str(f::KE::REGION), writes ? QStringLiteral("Ponce") : QString());
            EXPECT_EQ(stored.date(f::KE::FECHADEEVENTO), writes ? QDate(2026, 12, 19) : QDate());
            if (writes) {
                EXPECT_FALSE(form->isRecordChanged()) << "what the opening brought belongs to the record opened";
            }
            form->finish(Response::Cancelled);
        }
    }
}

// Each window's event block takes the tournament's address and city by its own mapping: the three- and seven-judge
// team kata bouts the address (its first 20 characters) under "Address:" (KE:REGION) and the city under "City:"
// (KE:MUNICIPIO); the five-judge family the city in KE:REGION and the address in KE:MUNICIPIO.
TEST_F(KataForm, EachWindowTakesTheTournamentsAddressAndCityByItsOwnMapping)
{
    using namespace arenadesk::kata16;
    Table& tournaments = other->table(t::TournamentList);
    tournaments.rec().clear();
    tournaments.rec().set(f::TOL::CODIGODEEVENTO, kTournament);
    ASSERT_TRUE(tournaments.fetch(k::TOL::KEYCODIGODEEVENTO).ok());
    tournaments.rec().set(f::TOL::CIUDAD, QStringLiteral("Ponce"));
    tournaments.rec().set(f::TOL::DIRECCION, QStringLiteral("Calle Mayor 123, Local 4"));
    ASSERT_TRUE(tournaments.update().ok());
    const QString cut = QStringLiteral("Calle Mayor 123, Loc"), whole = QStringLiteral("Calle Mayor 123, Local 4");
    const struct {
        QString form;
        QString region, municipio;
    } cases[] = {
        {kThreeJudgesBoutFormName, cut, QStringLiteral("Ponce")},
        {kSevenJudgesBoutFormName, cut, QStringLiteral("Ponce")},
        {kFiveJudgesBoutFormName, QStringLiteral("Ponce"), whole},
        {kForm, QStringLiteral("Ponce"), whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        const std::int64_t id = storeEvent();
        open(id, Request::Change, c.form);
        ASSERT_TRUE(form);
        const Record r = stored(id);
        EXPECT_EQ(r.str(f::KE::REGION), c.region);
        EXPECT_EQ(r.str(f::KE::MUNICIPIO), c.municipio);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// On a new data folder (the tournament added) the first event of every kata form saves at once: no picker opens for
// what the form gave it (nor, on the five-judge eight-competitor form, for what it left empty).
TEST_F(KataForm, AFirstEventOfEveryKindSavesAtOnce)
{
    using namespace arenadesk::kata16;
    for (const QString& name :
         {kForm, kEliteFormName, kThreeJudgesFormName, kThreeJudgesSixteenFormName, kThreeJudgesEliteFormName,
          kSevenJudgesFormName, kTraditionalFormName, kTraditionalTeamFormName, kFiveJudgesEightFormName,
          kFiveJudgesBoutFormName, kThreeJudgesBoutFormName, kSevenJudgesBoutFormName}) {
        SCOPED_TRACE(name.toStdString());
        ctx->table(t::KataEvent).rec().clear();
        ASSERT_NO_FATAL_FAILURE(callForm(name, Request::Insert));
        const std::int64_t id = form->table().rec().lng(f::KE::NUMERODECOMPETICION);
        press(ctl::ok);
        QApplication::processEvents();
        EXPECT_EQ(response, Response::Completed);
        EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rt->openProcedures().size(), 1u) << "no picker opened";
        // the five-judge eight-competitor form gives no default: its empty tatami is saved as it is
        EXPECT_EQ(stored(id).str(f::KE::TATAMIMATSNO),
                  name == kFiveJudgesEightFormName ? QString() : QStringLiteral("TATAMI MAT 1"));
        if (form)
            form->finish(Response::Cancelled);
        messages.clear();
    }
}

TEST_F(KataForm, CheckBoxesDriveTheControlsThatDependOnThem)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE::CARDMANUAL5, DecimalValue::fromInt(1)); });
    open(id, Request::Change);
    // scores from the judges' cards: card buttons and numbers shown, the twenty score groups closed
    EXPECT_FALSE(widget(ctl::cardButton(1))->isHidden());
    EXPECT_FALSE(widget(ctl::cardNumber(5))->isHidden());
    EXPECT_FALSE(widget(QStringLiteral("?GROUP1"))->isEnabled());
    EXPECT_FALSE(widget(QStringLiteral("?GROUP4F"))->isEnabled());
    EXPECT_TRUE(widget(ctl::byCategory)->isEnabled());
    EXPECT_TRUE(widget(ctl::byDivision)->isEnabled());
    for (const QString& b : {ctl::listCategory, ctl::listDivision, ctl::random, ctl::reset, ctl::resetCounter})
        EXPECT_FALSE(widget(b)->isEnabled()) << b.toStdString();

    press(ctl::cardManual);
    EXPECT_TRUE(widget(ctl::cardButton(3))->isHidden());
    EXPECT_TRUE(widget(QStringLiteral("?GROUP16"))->isEnabled());

    press(ctl::byCategory);
    EXPECT_FALSE(widget(ctl::byDivision)->isEnabled());
    EXPECT_TRUE(widget(ctl::listCategory)->isEnabled());
    press(ctl::byCategory);
    press(ctl::byDivision);
    EXPECT_FALSE(widget(ctl::byCategory)->isEnabled());
    EXPECT_TRUE(widget(ctl::listDivision)->isEnabled());
    EXPECT_FALSE(widget(ctl::listCategory)->isEnabled());

    press(ctl::randomEnable);
    EXPECT_TRUE(widget(ctl::random)->isEnabled());
    press(ctl::resetEnable);
    EXPECT_TRUE(widget(ctl::reset)->isEnabled());
    EXPECT_TRUE(widget(ctl::resetCounter)->isEnabled());
}

// ------------------------------------------------------------------------------------------ registrations

TEST_F(KataForm, RegisterTheCompetitorsCopiesTheRowsIntoTheSlotsAndWritesThem)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
        r.set(f::KE::REGISTRACIONCAPELLIDO1, QStringLiteral("Lopez"));
        r.set(f::KE::REGISTRACIONCOMPETIDOR9, QStringLiteral("Luis"));
        r.set(f::KE::REGISTRACIONCAPELLIDO16, QStringLiteral("Vega"));
        r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Stale"));
    });
    open(id, Request::Change);
    type(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR2"), QStringLiteral("Eva"));
    press(ctl::registerAll);
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::NOMBRECOMPETIDOR1), "Ana");
    EXPECT_EQ(r.str(f::KE::APPELIDOCOMPETIDOR1), "Lopez");
    EXPECT_EQ(r.str(f::KE::NOMBRECOMPETIDOR2), "Eva") << "what was typed counts";
    EXPECT_EQ(r.str(f::KE::NOMBRECOMPETIDOR1_9), "Luis");
    EXPECT_EQ(r.str(f::KE::APPELIDOCOMPETIDOR8_16), "Vega");
    EXPECT_TRUE(r.str(f::KE::NOMBRECOMPETIDOR3).isEmpty());
}

TEST_F(KataForm, RandomSelectTakesOnlyPaidUndrawnCompetitorsOfTheActiveTournament)
{
    struct Case {
        QString box;
        QStringList drawn; // first names, in the registration rows
        const char* counted;
    };
    const Competitor people[] = {
        {"Ana", "Lopez", "T2024", "JUVENIL", "KATA A", 1, 0}, {"Ben", "Unpaid", "T2024", "JUVENIL", "KATA A", 0, 0},
        {"Cid", "Drawn", "T2024", "JUVENIL", "KATA A", 1, 1}, {"Dan", "Elsewhere", "T2023", "JUVENIL", "KATA A", 1, 0},
        {"Eva", "Senior", "T2024", "SENIOR", "KATA A", 1, 0}, {"Fay", "Cruz", "t2024", "Juvenil", "KATA B", 1, 0},
        {"Gil", "Other", "T2023", "JUVENIL", "KATA A", 1, 1},
    };
    // Fay's tournament and division differ from the event's in case alone: she is another tournament's competitor
    for (const Case& c : {Case{ctl::byDivision, {"Ana"}, "2"}, Case{ctl::byCategory, {"Ana", "Eva"}, "3"}}) {
        SCOPED_TRACE(c.box.toStdString());
        std::vector<std::int64_t> ids;
        for (const Competitor& p : people)
            ids.push_back(addCompetitor(p));
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::DIVICION, QStringLiteral("JUVENIL"));
            r.set(f::KE::CATEGORIACODE, QStringLiteral("KATA A"));
            r.set(f::KE::REGISTRACIONCOMPETIDOR5, QStringLiteral("Old"));
            r.set(f::KE::KATAC5, QStringLiteral("Old kata"));
        });
        open(id, Request::Change);
        press(c.box);
        press(ctl::randomEnable);
        press(ctl::random);

        const Record r = stored(id);
        EXPECT_EQ(r.str(f::KE::REGISTRACIONCOMPETIDOR1), c.drawn[0]);
        EXPECT_EQ(r.str(f::KE::REGISTRACIONCOMPETIDOR2), c.drawn.value(1));
        EXPECT_TRUE(r.str(f::KE::REGISTRACIONCOMPETIDOR3).isEmpty());
        EXPECT_TRUE(r.str(f::KE::REGISTRACIONCOMPETIDOR5).isEmpty()) << "the rows are cleared first";
        EXPECT_TRUE(r.str(f::KE::KATAC5).isEmpty());
        EXPECT_EQ(r.str(f::KE::REGISTRACIONCAPELLIDO1), "Lopez");
        EXPECT_EQ(r.str(f::KE::PAISC1), "PR");
        EXPECT_EQ(r.str(f::KE::DOJONOMBRE1), "Dojo Lopez");
        // the registered competitors of the tournament in the division or category count, drawn or not
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(ctl::count))->text().trimmed(), c.counted);
        for (size_t i = 0; i < std::size(people); ++i) {
            const bool taken = c.drawn.contains(QString::fromUtf8(people[i].first));
            EXPECT_EQ(drawnMark(ids[i]), taken ? 1 : people[i].drawn) << people[i].first;
        }
        EXPECT_EQ(messageTexts(), QStringList{"Done"});
        messages.clear();
        form->finish(Response::Cancelled);
        // the next event finds them drawn; "Reset All Counter." frees them again
        open(id, Request::Change);
        press(c.box);
        press(ctl::resetEnable);
        press(ctl::resetCounter);
        EXPECT_EQ(messageTexts(), QStringList{"Done"});
        EXPECT_EQ(drawnMark(ids[0]), 0);
        EXPECT_EQ(drawnMark(ids[2]), 0) << "drawn before, in the same division and category";
        EXPECT_EQ(drawnMark(ids[6]), 1) << "another tournament's competitor stays drawn";
        form->finish(Response::Cancelled);
        messages.clear();
        // a clean register for the next case
        Table& cm = other->table(t::Competidor);
        for (std::int64_t cid : ids) {
            cm.rec().clear();
            cm.rec().set(f::CM::IDCOMPETIDOR, cid);
            ASSERT_TRUE(cm.tryFetch(k::CM::KEYNUMERORECORDID).ok());
            ASSERT_TRUE(cm.remove().ok());
        }
    }
}

// A draw with nobody to place says so and leaves the slots as they were (no box chosen, nobody registered, or
// everybody drawn by the press before); a draw that placed somebody stores the event and ends with "Done".
TEST_F(KataForm, ADrawWithNobodyToPlaceSaysSoAndAFinishedOneSaysDone)
{
    const QString nobody = QStringLiteral("Nobody is left to draw");
    addReference(f::DIV::DIVISIONES, "JUVENIL");
    for (const QString& name : {kForm, kElite}) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::DIVICION, QStringLiteral("JUVENIL"));
            r.set(f::KE::REGISTRACIONCOMPETIDOR5, QStringLiteral("Old"));
        });
        open(id, Request::Change, name);
        const std::int64_t version = stored(id).version(); // with the defaults the opening wrote
        press(ctl::randomEnable);
        press(ctl::random);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Check the division or the category box")));
        press(ctl::byDivision);
        press(ctl::random);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[1].text.startsWith(nobody)) << messages[1].text.toStdString();
        EXPECT_EQ(messages[1].title, "Validation");
        EXPECT_EQ(stored(id).version(), version) << "nothing stored";
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR5")))->text().trimmed(),
                  "Old")
            << "nothing blanked";

        messages.clear();
        const std::int64_t ana = addCompetitor({"Ana", "Lopez", "T2024", "JUVENIL", "KATA A", 1, 0});
        press(ctl::random);
        EXPECT_EQ(messageTexts(), QStringList{"Done"});
        EXPECT_EQ(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1), "Ana");
        EXPECT_TRUE(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR5).isEmpty()) << "the rows are blanked first";
        EXPECT_EQ(drawnMark(ana), 1);

        // pressed again, with Ana drawn already: the rows stay as drawn
        messages.clear();
        press(ctl::random);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(nobody));
        EXPECT_EQ(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1), "Ana");
        press(ctl::ok);
        EXPECT_EQ(response, Response::Completed);
        EXPECT_EQ(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1), "Ana") << "OK stores no blanks";
        other->table(t::Competidor).rec().clear();
        other->table(t::Competidor).rec().set(f::CM::IDCOMPETIDOR, ana);
        ASSERT_TRUE(other->table(t::Competidor).tryFetch(k::CM::KEYNUMERORECORDID).ok());
        ASSERT_TRUE(other->table(t::Competidor).remove().ok());
    }
}

TEST_F(KataForm, MoreThanSixteenCompetitorsWarnsOpensMas16AndFillsSixteen)
{
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 18; ++i) {
        const QByteArray first = "C" + QByteArray::number(i + 1);
        ids.push_back(addCompetitor({first.constData(), "Kata", "T2024", "MIXTA", "MIXTA", 1, 0}));
    }
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    press(ctl::byDivision);
    press(ctl::randomEnable);
    press(ctl::random);

    EXPECT_EQ(messageTexts(), (QStringList{"Son más de 16 Competidores \n ", "Fabo de dividirlos Manualmente. \n "}));
    EXPECT_EQ(messages[0].title, "Validation");
    Procedure* advice = rt->find(QStringLiteral("Mas16"));
    ASSERT_TRUE(advice);
    EXPECT_TRUE(form->isSuspended());
    EXPECT_TRUE(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1).isEmpty())
        << "nothing is drawn before the advice closes";

    advice->window()->post({EventKind::Accepted, QStringLiteral("?OK")});
    QApplication::processEvents();
    EXPECT_FALSE(form->isSuspended());
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::REGISTRACIONCOMPETIDOR1), "C1");
    EXPECT_EQ(r.str(f::KE::REGISTRACIONCOMPETIDOR16), "C16");
    EXPECT_EQ(drawnMark(ids[15]), 1);
    EXPECT_EQ(drawnMark(ids[16]), 0) << "the seventeenth stays free for another chart";
    EXPECT_EQ(drawnMark(ids[17]), 0);
}

// What the draw counts: the registered competitors of the active tournament in the event's division, drawn or not,
// matched as written (case matters, trailing blanks do not); more than sixteen bring the advice, after which the
// free ones are drawn. Each case is a division of its own.
TEST_F(KataForm, TheDrawCountsTheRegisteredCompetitorsOfTheDivision)
{
    struct Group {
        int count;
        const char* tournament;
        const char* division; // null: the event's
        int paid, drawn;
    };
    struct Case {
        const char* what;
        QString division; // the event's
        std::vector<Group> groups;
        int counted;
        bool advice;
        int placed;
    };
    const QString long21 = QStringLiteral("DIVISION OF 21 CHARS");
    const Case cases[] = {
        {"16 paid, 2 unpaid, 1 of another tournament",
         QStringLiteral("D1"),
         {{16, "T2024", nullptr, 1, 0}, {2, "T2024", nullptr, 0, 0}, {1, "T2023", nullptr, 1, 0}},
         16,
         false,
         16},
        {"20 paid and free", QStringLiteral("D2"), {{20, "T2024", nullptr, 1, 0}}, 20, true, 16},
        {"17 paid, 5 of them drawn before",
         QStringLiteral("D3"),
         {{5, "T2024", nullptr, 1, 1}, {12, "T2024", nullptr, 1, 0}},
         17,
         true,
         12},
        {"tournament and division differing in case",
         QStringLiteral("JUVENIL"),
         {{2, "T2024", nullptr, 1, 0}, {3, "t2024", nullptr, 1, 0}, {4, "T2024", "juvenil", 1, 0}},
         2,
         false,
         2},
        {"trailing blanks", QStringLiteral("D5   "), {{3, "T2024", "D5", 1, 0}}, 3, false, 3},
        {"an event division beyond the register's twenty characters",
         long21 + QLatin1Char('X'),
         {{2, "T2024", "DIVISION OF 21 CHARS", 1, 0}},
         0,
         false,
         0},
    };
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        for (const Group& g : c.groups)
            for (int i = 0; i < g.count; ++i) {
                const QByteArray division = g.division ? QByteArray(g.division) : c.division.trimmed().toUtf8();
                const QByteArray first = "C" + QByteArray::number(++added);
                addCompetitor(
                    {first.constData(), "Kata", g.tournament, division.constData(), "MIXTA", g.paid, g.drawn});
            }
        const std::int64_t id = storeEvent([&c](Record& r) { r.set(f::KE::DIVICION, c.division); });
        open(id, Request::Change);
        press(ctl::byDivision);
        press(ctl::randomEnable);
        press(ctl::random);
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(ctl::count))->text().trimmed(), QString::number(c.counted));
        Procedure* advice = rt->find(QStringLiteral("Mas16"));
        EXPECT_EQ(advice != nullptr, c.advice);
        EXPECT_EQ(messageTexts().contains(QStringLiteral("Son más de 16 Competidores \n ")), c.advice);
        if (advice) {
            advice->window()->post({EventKind::Accepted, QStringLiteral("?OK")});
            QApplication::processEvents();
        }
        int placed = 0;
        const Record r = stored(id);
        for (int n = 1; n <= 16; ++n)
            placed += r.str(r.indexOf("REGISTRACIONCOMPETIDOR" + std::to_string(n))).isEmpty() ? 0 : 1;
        EXPECT_EQ(placed, c.placed);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

TEST_F(KataForm, AFailedWriteOfTheEventStopsTheDrawBeforeAnyCompetitorIsMarked)
{
    const std::int64_t who = addCompetitor({"Ana", "Lopez", "T2024", "MIXTA", "MIXTA", 1, 0});
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    stored(id);
    ASSERT_TRUE(other->table(t::KataEvent).remove().ok()); // another station deletes the event meanwhile

    press(ctl::byDivision);
    press(ctl::randomEnable);
    press(ctl::random);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Record Not Found");
    EXPECT_EQ(drawnMark(who), 0);
}

// A draw stopped between a competitor's slot and their drawn mark, by a write of either that fails as a kill would
// stop it: the competitor is placed in at most one event, and the next event's draw takes them once.
class KataDrawStopped : public KataForm, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        test::FaultyBackend::table = GetParam();
        test::FaultyBackend::heal();
        ASSERT_NO_FATAL_FAILURE(setUpOn(std::make_unique<test::FaultyBackend>()));
    }
    void TearDown() override { test::FaultyBackend::heal(); }
};

TEST_P(KataDrawStopped, NobodyIsPlacedTwice)
{
    const std::int64_t who = addCompetitor({"Ana", "Lopez", "T2024", "MIXTA", "MIXTA", 1, 0});
    const std::int64_t events[] = {storeEvent(), storeEvent()};
    auto draw = [&](std::int64_t id, std::optional<Status> fault) {
        open(id, Request::Change);
        press(ctl::byDivision);
        press(ctl::randomEnable);
        test::FaultyBackend::writeFault = std::move(fault);
        press(ctl::random);
        test::FaultyBackend::heal();
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    };
    draw(events[0], Status{ErrorCode::ServerLost, QStringLiteral("The server was lost."), {}});
    ASSERT_EQ(messages.size(), 1u) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages[0].text, "The server was lost.");
    messages.clear();
    draw(events[1], std::nullopt);
    EXPECT_EQ(messageTexts(), QStringList{"Done"});
    EXPECT_EQ(drawnMark(who), 1);
    int placed = 0;
    for (std::int64_t id : events)
        placed += stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1) == QLatin1String("Ana") ? 1 : 0;
    EXPECT_EQ(placed, 1);
}

INSTANTIATE_TEST_SUITE_P(FailingWrite, KataDrawStopped, ::testing::Values("Competidor", "KataEvent"));

// --------------------------------------------------------------------------------------------- results

TEST_F(KataForm, UpdateResultsWritesTheSlotsAndPlacesThroughTheKataRules)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
        const struct {
            Field first, last;
            const char* name;
            int score;
        } rows[] = {{f::KE::NOMBRECOMPETIDOR1, f::KE::APPELIDOCOMPETIDOR1, "Ana", 7},
                    {f::KE::NOMBRECOMPETIDOR2, f::KE::APPELIDOCOMPETIDOR2, "Ben", 9},
                    {f::KE::NOMBRECOMPETIDOR1_9, f::KE::APPELIDOCOMPETIDOR1_9, "Cid", 8}};
        for (const auto& s : rows) {
            r.set(s.first, QString::fromLatin1(s.name));
            r.set(s.last, QStringLiteral("Ruiz"));
            const QString suffix =
                QString::fromLatin1(r.def().fields()[static_cast<size_t>(s.first.index)].name.c_str())
                    .mid(16); // after NOMBRECOMPETIDOR
            for (int j = 1; j <= 5; ++j)
                for (const char* kind : {"T", "A"})
                    r.setText(
                        r.indexOf(QStringLiteral("JUEZ%1%2C%3").arg(j).arg(QLatin1String(kind), suffix).toStdString()),
                        QString::number(s.score));
        }
    });
    Record expected = stored(id);
    ASSERT_FALSE(kata::apply(kata::compute(expected, kata::fiveJudgesSixteen()), expected));

    open(id, Request::Change);
    press(ctl::save);
    ASSERT_TRUE(form && !form->isFinished()) << "the window stays open";
    EXPECT_TRUE(messages.empty());
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ben Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Cid Ruiz");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), "Ana Ruiz");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(516));
    for (const Field fld : {f::KE::RESULTADOC1, f::KE::RESULTADOC2, f::KE::RESULTADOC1_9, f::KE::PRIMERLUGARPUNTOS,
                            f::KE::TERCERLUGARPUNTOS, f::KE::DESPLEGAEMPATES1})
        EXPECT_EQ(r.dec(fld), expected.dec(fld)) << r.def().fields()[static_cast<size_t>(fld.index)].name;
    EXPECT_FALSE(form->isRecordChanged()) << "the window manager saved it as well";
}

// An override box gives its place the semi-finalist's name as the last "Update Results" found it, with 0.00: a
// blank name before the first press, and not a name edited since the last one.
TEST_F(KataForm, OverrideBoxesGiveTheNamesOfTheLastUpdateResults)
{
    for (const char* name : {"Ana", "Ben", "Cid", "Dan", "Zed"}) // the register knows the semi-finalists
        addCompetitor({name, "Ruiz", "T2024", "MIXTA", "MIXTA", 1, 0});
    const std::int64_t id = storeEvent([](Record& r) {
        const struct {
            Field first, last;
            const char* name;
        } finalists[] = {{f::KE::NOMBRECOMPETIDOR1F, f::KE::APPELIDOCOMPETIDOR1F, "Ana"},
                         {f::KE::NOMBRECOMPETIDOR2F, f::KE::APPELIDOCOMPETIDOR2F, "Ben"},
                         {f::KE::NOMBRECOMPETIDOR3F, f::KE::APPELIDOCOMPETIDOR3F, "Cid"},
                         {f::KE::NOMBRECOMPETIDOR4F, f::KE::APPELIDOCOMPETIDOR4F, "Dan"}};
        for (const auto& s : finalists) {
            r.set(s.first, QString::fromLatin1(s.name));
            r.set(s.last, QStringLiteral("Ruiz"));
        }
        r.set(f::KE::PRIMERLUGARNOMBREFINAL, QStringLiteral("Earlier"));
        r.set(f::KE::PRIMERLUGARPUNTOSFINAL, *DecimalValue::parse("9.50"));
    });
    open(id, Request::Change);
    struct Step {
        const char* what;
        std::function<void()> act;
        int place;          // the box ticked
        Field name, points; // its place's fields
        const char* expected;
    };
    const Step steps[] = {
        {"before the first Update Results", [] {}, 1, f::KE::PRIMERLUGARNOMBREFINAL, f::KE::PRIMERLUGARPUNTOSFINAL, ""},
        {"after it", [this] { press(ctl::save); }, 2, f::KE::SEGUNDOLUGARNOMBREFINAL, f::KE::SEGUNDOLUGARPUNTOSFINAL,
         "Ben Ruiz"},
        {"a name edited since",
         [this] {
             buffer().set(f::KE::NOMBRECOMPETIDOR2F, QStringLiteral("Zed"));
             form->window()->display();
         },
         3, f::KE::TERCERLUGARNOMBREFINAL, f::KE::TERCERLUGARPUNTOSFINAL, "Ben Ruiz"},
        {"pressed again", [this] { press(ctl::save); }, 4, f::KE::CUARTOLUGARNOMBREFINAL, f::KE::CUARTOLUGARPUNTOSFINAL,
         "Zed Ruiz"},
    };
    for (const Step& st : steps) {
        st.act();
        ASSERT_TRUE(form && !form->isFinished()) << st.what;
        press(ctl::overrideBox(st.place, 2));
        EXPECT_EQ(buffer().str(st.name), QString::fromLatin1(st.expected)) << st.what;
        EXPECT_EQ(buffer().dec(st.points).toString(2), "0.00") << st.what;
    }
    EXPECT_TRUE(messages.empty());
}

// Each chart's click values are known by name, 0 and blank until a point is pressed.
TEST_F(KataForm, ChartClickValuesAreKnownByName)
{
    open(storeEvent(), Request::Change);
    ASSERT_EQ(form->charts().size(), 9u);
    for (const char* object : {"ThisGraph4", "ThisGraph43", "ThisGraph44", "ThisGraph45", "ThisGraph66", "ThisGraph67",
                               "ThisGraph72", "ThisGraph73", "ThisGraph74"}) {
        const QString o = QString::fromLatin1(object);
        EXPECT_EQ(form->vars().get(o + ":ClickedOnPointNumber"), Value(0.0)) << object;
        EXPECT_EQ(form->vars().get(o + ":ClickedOnPointName"), Value(QString())) << object;
        EXPECT_EQ(form->vars().get(o + ":ClickedOnSetNumber"), Value(std::int64_t{0})) << object;
    }
    // A press on the second chart's "Ao" bar sets that chart's values only.
    emit form->charts()[1]->pointPressed(2, 1, QStringLiteral("Results"));
    EXPECT_EQ(form->vars().get("ThisGraph43:ClickedOnSetNumber"), Value(std::int64_t{2}));
    EXPECT_EQ(form->vars().get("ThisGraph43:ClickedOnPointNumber"), Value(1.0));
    EXPECT_EQ(form->vars().get("ThisGraph43:ClickedOnPointName"), Value(QStringLiteral("Results")));
    EXPECT_EQ(form->vars().get("ThisGraph4:ClickedOnSetNumber"), Value(std::int64_t{0}));
}

TEST_F(KataForm, OkMarksAnEventOfNoKindAsTheFormsOwn)
{
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    press(ctl::ok);
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(516));
}

// ------------------------------------------------------------------------------------------------ lookups

TEST_F(KataForm, LookupsOpenTheirPickerAndCopyWhatWasPicked)
{
    Table& tol = other->table(t::TournamentList);
    tol.rec().clear();
    tol.rec().set(f::TOL::CODIGODEEVENTO, QStringLiteral("OPEN25"));
    tol.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Open 2025"));
    tol.rec().set(f::TOL::CIUDAD, QStringLiteral("Ponce"));
    ASSERT_TRUE(tol.insert().ok());
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE::NOMBREDEEVENTO, QStringLiteral("Old name")); });
    open(id, Request::Change);

    // choosing a tab moves the focus onto its first control, a blank finalist name: no picker opens for that
    auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
    QApplication::setActiveWindow(form->frameWidget());
    sheet->setCurrentIndex(1);
    widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1"))->setFocus(Qt::MouseFocusReason);
    sheet->setCurrentIndex(5);
    ASSERT_EQ(QApplication::focusWidget(), widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1F")));
    EXPECT_FALSE(rt->find(QStringLiteral("SelectCompetidor")));

    // a value that the table has: entering the field opens nothing
    type(QStringLiteral("?KE:CODIGOEVENTO"), QStringLiteral("open25"));
    ASSERT_TRUE(form->window()->update());
    form->window()->post({EventKind::Selected, QStringLiteral("?KE:CODIGOEVENTO")});
    EXPECT_FALSE(rt->find(QStringLiteral("SelectTournamentList")));

    // the lookup button always opens the picker; a pick copies the tournament's details
    press(QStringLiteral("?CALLLOOKUP"));
    Procedure* picker = rt->find(QStringLiteral("SelectTournamentList"));
    ASSERT_TRUE(picker);
    ctx->table(t::TournamentList).rec() = tol.rec();
    picker->finish(Response::Completed);
    EXPECT_EQ(buffer().str(f::KE::CODIGOEVENTO), "OPEN25");
    EXPECT_EQ(buffer().str(f::KE::NOMBREDEEVENTO), "Open 2025");
    EXPECT_EQ(buffer().str(f::KE::REGION), "Ponce");

    // a blank registration name is not in the register: its picker opens; closing it without a pick clears the row
    buffer().set(f::KE::REGISTRACIONCAPELLIDO3, QStringLiteral("Kept?"));
    form->window()->post({EventKind::Selected, QStringLiteral("?KE:REGISTRACIONCOMPETIDOR3")});
    picker = rt->find(QStringLiteral("SelectCompetidor"));
    ASSERT_TRUE(picker);
    picker->finish(Response::Cancelled);
    EXPECT_TRUE(buffer().str(f::KE::REGISTRACIONCAPELLIDO3).isEmpty());
    form->finish(Response::Cancelled);

    // opened to view, no lookup opens a picker or changes a field
    open(id, Request::View);
    form->window()->post({EventKind::Selected, QStringLiteral("?KE:REGISTRACIONCOMPETIDOR3")});
    press(QStringLiteral("?CALLLOOKUP"));
    EXPECT_FALSE(rt->find(QStringLiteral("SelectCompetidor")));
    EXPECT_FALSE(rt->find(QStringLiteral("SelectTournamentList")));
    form->finish(Response::Cancelled);

    // the elite form's buttons and score groups by the numbers its window gives them
    open(id, Request::Change, kElite);
    for (const auto& [button, picker] :
         {std::pair{"?CALLLOOKUP:22", "SelectCompetidor"}, std::pair{"?CALLLOOKUP:20", "SelectCompetidor"},
          std::pair{"?CALLLOOKUP:43", "SelectCompetidor"}, std::pair{"?CALLLOOKUP", "SelectTournamentList"}}) {
        press(QString::fromLatin1(button));
        Procedure* opened = rt->find(QString::fromLatin1(picker));
        ASSERT_TRUE(opened) << button;
        opened->finish(Response::Cancelled);
    }
    for (const bool cards : {true, false}) {
        if (checked(ctl::cardManual) != cards)
            press(ctl::cardManual);
        for (const char* group : {"?GROUP9:17", "?GROUP16", "?GROUP2SF", "?GROUP1W"})
            EXPECT_EQ(widget(QString::fromLatin1(group))->isEnabled(), !cards) << group;
    }
}

// -------------------------------------------------------------------------------------- view, two writers

TEST_F(KataForm, OpenedToViewNothingIsWrittenWhateverIsPressed)
{
    const std::int64_t free = addCompetitor({"Ana", "Lopez", "T2024", "MIXTA", "MIXTA", 1, 0}); // a draw would take her
    const std::int64_t drawn =
        addCompetitor({"Ben", "Cruz", "T2024", "MIXTA", "MIXTA", 0, 1}); // a reset would free him
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::DIVICION, QStringLiteral("MIXTA"));
        r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
        r.set(f::KE::NOMBRECOMPETIDOR1F, QStringLiteral("Ana"));
    });
    const Record before = stored(id);
    open(id, Request::View);
    form->vars().set(ctl::varDivision, std::int64_t{1}); // as if the boxes had been ticked
    form->vars().set(ctl::varRandom, std::int64_t{1});
    form->vars().set(ctl::varReset, std::int64_t{1});
    for (const QString& c : {ctl::registerAll, ctl::random, ctl::resetCounter, ctl::reset, ctl::overrideBox(1, 1),
                             ctl::resultado, ctl::updateChart, ctl::save})
        press(c);
    const Record after = stored(id);
    EXPECT_EQ(after.version(), before.version());
    EXPECT_EQ(after.values(), before.values());

    // the one write of a view: "Close SB Windows:" writes the close flag alone, onto the event as stored
    EXPECT_TRUE(widget(ctl::closeFlag)->isEnabled());
    buffer().set(f::KE::NOMBRECOMPETIDOR1F, QStringLiteral("Not to be written"));
    buffer().set(f::KE::CERRAR, DecimalValue::fromInt(1));
    press(ctl::closeFlag);
    Record flagged = before;
    flagged.set(f::KE::CERRAR, DecimalValue::fromInt(1));
    EXPECT_EQ(stored(id).values(), flagged.values());
    press(ctl::ok);
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(drawnMark(free), 0);
    EXPECT_EQ(drawnMark(drawn), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(KataForm, AJudgesCardWritingMeanwhileKeepsItsScores)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana"));
        r.set(f::KE::CARDMANUAL5, DecimalValue::fromInt(1));
    });
    open(id, Request::Change);
    type(QStringLiteral("?KE:NOMBRECOMPETIDOR2"), QStringLiteral("Ben"));

    // judge 2's card registers its scores on its own thread
    auto registerCard = [&](const char* score, int cardNumber) {
        stored(id);
        Record& r = other->table(t::KataEvent).rec();
        r.setText(f::KE::JUEZ2TC1, QString::fromLatin1(score));
        r.set(f::KE::KATAJUEZCARD2, DecimalValue::fromInt(cardNumber));
        ASSERT_TRUE(other->table(t::KataEvent).update().ok());
    };
    registerCard("8.50", 7);

    press(ctl::save); // "Update Results": the form's own write, then the window manager's save
    Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ2TC1), DecimalValue(850, 2));
    EXPECT_EQ(r.dec(f::KE::KATAJUEZCARD2), DecimalValue::fromInt(7));
    EXPECT_EQ(r.str(f::KE::NOMBRECOMPETIDOR2), "Ben");
    EXPECT_TRUE(messages.empty());

    // "Update Chart" brings the card's scores in and keeps what the window has not saved yet
    registerCard("9.00", 8);
    type(QStringLiteral("?KE:DOJONOMBRE1"), QStringLiteral("Shotokan"));
    press(ctl::updateChart);
    EXPECT_EQ(buffer().dec(f::KE::JUEZ2TC1), DecimalValue(900, 2));
    EXPECT_EQ(buffer().str(f::KE::DOJONOMBRE1), "Shotokan");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:JUEZ2TC1")))->text().trimmed(), "9.00");

    // a card write after that: OK does not write over it (the framework reports the other station's change)
    registerCard("7.00", 9);
    press(ctl::ok);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Record Was Not Updated");
    r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ2TC1), DecimalValue(700, 2));
    EXPECT_EQ(r.dec(f::KE::KATAJUEZCARD2), DecimalValue::fromInt(9));
}

// --------------------------------------------------------------------------------------------- Mas16

TEST_F(KataForm, Mas16AnswersCompletedOnlyForOkOutsideASelection)
{
    struct Case {
        Request request;
        const char* control;
        Response expected;
    };
    for (const Case& c :
         {Case{Request::None, "?OK", Response::Completed}, Case{Request::Select, "?OK", Response::Cancelled},
          Case{Request::None, "?CANCEL", Response::Cancelled}}) {
        std::optional<Response> answered;
        Procedure* p = rt->call(QStringLiteral("Mas16"), *ctx, c.request, host, [&](Response r) { answered = r; });
        ASSERT_TRUE(p);
        EXPECT_EQ(ctx->globalRequest, Request::None);
        EXPECT_EQ(p->frameWidget()->windowTitle(), "Message...");
        p->window()->post({EventKind::Accepted, QString::fromLatin1(c.control)});
        EXPECT_EQ(answered, c.expected) << c.control;
        EXPECT_EQ(ctx->globalResponse, c.expected);
    }
}

} // namespace

// --------------------------------------------------------------------------------------------- elite

namespace {

// Five judges giving every score `score` to the slot of `suffix` ("1", "1_9", "2F", "1W"), named `first` Ruiz.
void seatScored(Record& r, const QString& suffix, const char* first, const char* score)
{
    r.set(r.indexOf(("NOMBRECOMPETIDOR" + suffix).toStdString()), QString::fromLatin1(first));
    r.set(r.indexOf(("APPELIDOCOMPETIDOR" + suffix).toStdString()), QStringLiteral("Ruiz"));
    for (int j = 1; j <= 5; ++j)
        for (const char* kind : {"T", "A"})
            r.setText(r.indexOf(QStringLiteral("JUEZ%1%2C%3").arg(j).arg(QLatin1String(kind), suffix).toStdString()),
                      QString::fromLatin1(score));
}

} // namespace

// The elite form is the same form with its own later stages: tab 6 the semi-final bouts, tab 7 the final bout;
// "Update Results" places the bouts and the medals and marks the event as five-judge; "Resultado" ranks slots 1 to
// 8 alone, into the buffer.
TEST_F(KataForm, EliteFormPlacesTheBoutsAndTheMedals)
{
    const std::int64_t id = storeEvent([](Record& r) {
        seatScored(r, QStringLiteral("1"), "Ana", "7");
        seatScored(r, QStringLiteral("2"), "Ben", "8");
        seatScored(r, QStringLiteral("1_9"), "Cid", "9");
        seatScored(r, QStringLiteral("1F"), "Ana", "8");
        seatScored(r, QStringLiteral("2F"), "Ben", "7");
        seatScored(r, QStringLiteral("3F"), "Cid", "6");
        seatScored(r, QStringLiteral("4F"), "Dan", "9");
        seatScored(r, QStringLiteral("1W"), "Ana", "8");
        seatScored(r, QStringLiteral("2W"), "Dan", "9");
        r.set(f::KE::SEGUNDOLUGARPUNTOS, DecimalValue(777, 2)); // an earlier "Update Results"
    });
    open(id, Request::Change, kElite);
    ASSERT_TRUE(form);
    auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tabText(5), "&6) Semi Finals Competition Results");
    EXPECT_EQ(sheet->tabText(6), "&7) Finals Competition Results");
    EXPECT_EQ(form->charts().size(), 8u);
    EXPECT_TRUE(widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1W")));

    press(ctl::resultado);
    EXPECT_EQ(buffer().str(f::KE::PRIMERLUGARNOMBRE), "Ben Ruiz") << "slot 9 takes no part";
    EXPECT_EQ(buffer().dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "21.00");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:SEGUNDOLUGARPUNTOS")))->text().trimmed(), "21.00")
        << "the second place is shown with its own points";
    EXPECT_TRUE(stored(id).str(f::KE::PRIMERLUGARNOMBRE).isEmpty()) << "nothing written";

    press(ctl::save);
    EXPECT_TRUE(messages.empty());
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Cid Ruiz");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREFINAL), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBREFINAL), "Ben Ruiz");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBREFINAL), "Dan Ruiz");
    EXPECT_EQ(r.str(f::KE::CUARTOLUGARNOMBREFINAL), "Cid Ruiz");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREWIN), "Dan Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBREWIN), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBREWIN), "Ben Ruiz");
    EXPECT_EQ(r.str(f::KE::CUARTOLUGARNOMBREWIN), "Cid Ruiz");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(526));
}

// Cancel on the advice window stops the draw before anything is blanked, written or marked.
TEST_F(KataForm, CancelOnTheAdviceStopsTheDrawUnchanged)
{
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 17; ++i) {
        const QByteArray first = "C" + QByteArray::number(i + 1);
        ids.push_back(addCompetitor({first.constData(), "Kata", "T2024", "MIXTA", "MIXTA", 1, 0}));
    }
    const std::int64_t id =
        storeEvent([](Record& r) { r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Typed")); });
    open(id, Request::Change, kElite);
    press(ctl::byDivision);
    press(ctl::randomEnable);
    press(ctl::random);
    Procedure* advice = rt->find(QStringLiteral("Mas16"));
    ASSERT_TRUE(advice);
    advice->window()->post({EventKind::Accepted, QStringLiteral("?CANCEL")});
    QApplication::processEvents();
    EXPECT_FALSE(form->isSuspended());
    EXPECT_EQ(buffer().str(f::KE::REGISTRACIONCOMPETIDOR1), "Typed");
    EXPECT_EQ(stored(id).str(f::KE::REGISTRACIONCOMPETIDOR1), "Typed");
    for (const std::int64_t c : ids)
        EXPECT_EQ(drawnMark(c), 0);
}

// From the elite list to a computed event: insert, enter the scores, "Update Results", then Cancel: the event
// saved once stays in the file, computed.
TEST_F(KataForm, FromTheEliteListToAComputedEventThatCancelKeeps)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseKataEventEliteC16")));
    ASSERT_TRUE(list);
    QApplication::processEvents();
    list->insertRecord();
    QApplication::processEvents();
    form = qobject_cast<KataEventC16Form*>(rt->find(kElite));
    ASSERT_TRUE(form);
    const std::int64_t id = form->table().rec().lng(f::KE::NUMERODECOMPETICION);
    ASSERT_GT(id, 0);
    seatScored(form->table().rec(), QStringLiteral("1"), "Ana", "8");
    seatScored(form->table().rec(), QStringLiteral("2"), "Ben", "7");
    form->window()->display();
    auto* save = qobject_cast<QAbstractButton*>(form->window()->control(ctl::save));
    save->click();
    QApplication::processEvents();
    qobject_cast<QAbstractButton*>(form->window()->control(ctl::cancel))->click();
    QApplication::processEvents();
    EXPECT_TRUE(!form || form->isFinished());
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ana Ruiz");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(526));
    EXPECT_EQ(list->model()->rowCount(), 1);
    list->finish(Response::Completed);
}

// "Save Results" stores a new event's results; the save after it stops at a tatami mat the list does not hold and
// whose picker is closed: the form says what is missing, and Cancel keeps the results stored.
TEST_F(KataForm, ResultsStoredBeforeAStoppedSaveSurviveCancel)
{
    fw::registerProcedure(*rt, QStringLiteral("SelectTatamiMats"), [](Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("SelectTatamiMats"));
    });
    ctx->table(t::KataEvent).rec().clear();
    ASSERT_NO_FATAL_FAILURE(callForm(kElite, Request::Insert));
    const std::int64_t id = form->table().rec().lng(f::KE::NUMERODECOMPETICION);
    seatScored(form->table().rec(), QStringLiteral("1"), "Ana", "8");
    seatScored(form->table().rec(), QStringLiteral("2"), "Ben", "7");
    form->table().rec().set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 9"));
    form->window()->display();
    press(ctl::save);
    QApplication::processEvents();
    Procedure* picker = rt->find(QStringLiteral("SelectTatamiMats"));
    ASSERT_TRUE(picker);
    picker->finish(Response::Cancelled);
    QApplication::processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("\"TATAMI MAT 9\" is not in TatamiMats")))
        << messages.back().text.toStdString();
    EXPECT_EQ(stored(id).str(f::KE::PRIMERLUGARNOMBRE), "Ana Ruiz");
    // a change after the results, never stored, is what Cancel drops; the question says the record stays
    type(QStringLiteral("?KE:NOMBREDEEVENTO"), QStringLiteral("Not stored"));
    press(ctl::cancel);
    QApplication::processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, formtext::confirmCancelKept);
    EXPECT_EQ(response, Response::Cancelled); // answered Yes
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::TATAMIMATSNO), "TATAMI MAT 9");
    EXPECT_NE(r.str(f::KE::NOMBREDEEVENTO), "Not stored");
}

// The tournaments' reads fail as they do while the server is away.
class KataFormOutage : public KataForm {
protected:
    void SetUp() override
    {
        test::FaultyBackend::table = "TournamentList";
        test::FaultyBackend::heal();
        ASSERT_NO_FATAL_FAILURE(setUpOn(std::make_unique<test::FaultyBackend>()));
    }
    void TearDown() override { test::FaultyBackend::heal(); }
};

// A look-up whose read fails is no value missing from its list: the save says the server is away and opens no
// picker; once the server is back the same save goes through.
TEST_F(KataFormOutage, ALookUpDuringAnOutageSaysSoAndOpensNoPicker)
{
    ctx->table(t::KataEvent).rec().clear();
    ASSERT_NO_FATAL_FAILURE(callForm(kElite, Request::Insert));
    const std::int64_t id = form->table().rec().lng(f::KE::NUMERODECOMPETICION);
    type(QStringLiteral("?KE:NOMBREDEEVENTO"), QStringLiteral("Outage"));
    const QString lost = QStringLiteral("The connection to the database server desk@db:5432/t was lost.");
    test::FaultyBackend::readFault = Status{ErrorCode::ServerLost, lost, {}};
    messages.clear();
    press(ctl::save);
    QApplication::processEvents();
    EXPECT_FALSE(rt->find(QStringLiteral("SelectTournamentList")));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.startsWith(lost)) << messageTexts().join(QLatin1Char('|')).toStdString();
    for (const QString& text : messageTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("is not in"))) << text.toStdString();
    ASSERT_TRUE(form) << "the form stays open";
    // the server back, the same save goes through
    test::FaultyBackend::heal();
    messages.clear();
    press(ctl::save);
    QApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(rt->find(QStringLiteral("SelectTournamentList")));
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).values(), form->table().rec().values());
}

// Leaving a look-up field while the server is away: the field, refused, takes the cursor back and looks its value up
// again; the one failure shows one box.
TEST_F(KataFormOutage, LeavingALookUpFieldDuringAnOutageShowsOneBox)
{
    rt->setAnswerer({}); // the real boxes
    ctx->table(t::KataEvent).rec().clear();
    ASSERT_NO_FATAL_FAILURE(callForm(kElite, Request::Insert));
    form->frameWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->frameWidget()));
    const QString code = QStringLiteral("?KE:CODIGOEVENTO");
    auto* entry = qobject_cast<QLineEdit*>(widget(code));
    ASSERT_TRUE(entry);
    keyIn(form, code, QStringLiteral("T99"));
    test::FaultyBackend::readFault =
        Status{ErrorCode::ServerLost, QStringLiteral("The connection to the database server was lost."), {}};
    emit entry->editingFinished();
    QApplication::processEvents();
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            boxes << b;
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(form->window()->widget()->focusWidget(), entry) << "the refused field has the cursor back";
    for (QMessageBox* b : boxes)
        b->close();
    QApplication::processEvents();
}

// ------------------------------------------------------------------------------------------ lookups, every way

namespace {

enum class Trigger { Entered, Accepted, Button, Saved };
enum class Outcome {
    Found,     // the value is in the reference table: no picker
    Completed, // not found (or the "..." button): the picker opens and a row is picked
    Cancelled, // the picker opens and is closed without a choice
};

// A lookup field of the form and what goes with its value.
struct Place {
    const char* what;
    Field entry;
    const char* button;
    std::vector<Field> related;      // surname, country, dojo / the tournament's name, organiser, city, address
    std::vector<const char*> picked; // the related values the reference row brings
};

} // namespace

// Each lookup field, each way it is checked, each answer: a found value and a picked row bring what goes with them
// (a found one on acceptance only, the typed text staying); a picker cancelled after entering or accepting the
// field clears what the value would have brought and keeps the typed text (an acceptance, a save too, stops there);
// a cancelled "..." picker changes nothing.
TEST_F(KataForm, LookupsByTriggerAndAnswer)
{
    addCompetitor({"Ana", "Lopez", "T2024", "MIXTA", "MIXTA", 1, 0}); // PR, "Dojo Lopez"
    {
        Table& tol = other->table(t::TournamentList);
        tol.rec().clear();
        tol.rec().set(f::TOL::CODIGODEEVENTO, QStringLiteral("OPEN25"));
        tol.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Open 2025"));
        tol.rec().set(f::TOL::NOMBREDELDIRECTOREVENTO, QStringLiteral("Eva Director"));
        tol.rec().set(f::TOL::NOMBREORGANIZACION, QStringLiteral("The Organisation"));
        tol.rec().set(f::TOL::CIUDAD, QStringLiteral("Ponce"));
        tol.rec().set(f::TOL::DIRECCION, QStringLiteral("Calle 1"));
        ASSERT_TRUE(tol.insert().ok());
    }
    const std::vector<const char*> competitor = {"Lopez", "PR", "Dojo Lopez"};
    const Place places[] = {
        {"registration row 3",
         f::KE::REGISTRACIONCOMPETIDOR3,
         "?CALLLOOKUP:26",
         {f::KE::REGISTRACIONCAPELLIDO3, f::KE::PAISC3, f::KE::DOJONOMBRE3},
         competitor},
        {"semi-finalist 2F",
         f::KE::NOMBRECOMPETIDOR2F,
         "?CALLLOOKUP:32",
         {f::KE::APPELIDOCOMPETIDOR2F, f::KE::PAISC2F, f::KE::DOJONOMBRE2F},
         competitor},
        {"event code",
         f::KE::CODIGOEVENTO,
         "?CALLLOOKUP",
         {f::KE::NOMBREDEEVENTO, f::KE::NOMBREDEORGANIZADOR, f::KE::REGION, f::KE::MUNICIPIO},
         {"Open 2025", "Eva Director", "Ponce", "Calle 1"}},
    };
    struct Case {
        Trigger trigger;
        Outcome outcome;
    };
    const Case cases[] = {
        {Trigger::Entered, Outcome::Found},      {Trigger::Entered, Outcome::Completed},
        {Trigger::Entered, Outcome::Cancelled},  {Trigger::Accepted, Outcome::Found},
        {Trigger::Accepted, Outcome::Completed}, {Trigger::Accepted, Outcome::Cancelled},
        {Trigger::Button, Outcome::Completed},   {Trigger::Button, Outcome::Cancelled},
        {Trigger::Saved, Outcome::Found},        {Trigger::Saved, Outcome::Completed},
        {Trigger::Saved, Outcome::Cancelled},
    };
    const char* const triggers[] = {"entered", "accepted", "button", "saved"};
    const char* const outcomes[] = {"found", "completed", "cancelled"};
    for (const Place& p : places) {
        const bool isEvent = p.entry == f::KE::CODIGOEVENTO;
        const QString entry =
            QLatin1Char('?') + QString::fromStdString(dictionary()
                                                          .tables()[static_cast<size_t>(t::KataEvent.index)]
                                                          .fields()[static_cast<size_t>(p.entry.index)]
                                                          .name)
                                   .prepend(QStringLiteral("KE:"));
        const QString picked = isEvent ? QStringLiteral("OPEN25") : QStringLiteral("Ana");
        // the found value typed in another case; an unknown one
        const QString typed = isEvent ? QStringLiteral("open25") : QStringLiteral("ana");
        for (const Case& c : cases) {
            const std::string label = std::string(p.what) + ", " + triggers[static_cast<int>(c.trigger)] + ", " +
                                      outcomes[static_cast<int>(c.outcome)];
            SCOPED_TRACE(label);
            const std::int64_t id = storeEvent([&](Record& r) {
                r.set(p.entry, QStringLiteral("Old"));
                for (Field fld : p.related)
                    r.set(fld, QStringLiteral("Old"));
            });
            open(id, Request::Change);
            const QString value = c.outcome == Outcome::Found ? typed : QStringLiteral("Zzz");
            switch (c.trigger) {
            case Trigger::Entered:
                buffer().set(p.entry, value);
                form->window()->display();
                form->window()->post({EventKind::Selected, entry});
                break;
            case Trigger::Accepted:
                type(entry, value);
                ASSERT_TRUE(form->window()->update());
                form->window()->post({EventKind::Accepted, entry});
                break;
            case Trigger::Button:
                type(entry, value);
                press(QString::fromLatin1(p.button));
                break;
            case Trigger::Saved:
                type(entry, value);
                press(ctl::ok);
                break;
            }
            const QString pickerName =
                isEvent ? QStringLiteral("SelectTournamentList") : QStringLiteral("SelectCompetidor");
            Procedure* picker = rt->find(pickerName);
            if ((picker != nullptr) != (c.outcome != Outcome::Found)) {
                ADD_FAILURE() << (picker ? "a picker opened for a value that is found" : "no picker opened");
                if (picker)
                    picker->finish(Response::Cancelled);
                if (form && !form->isFinished())
                    form->finish(Response::Cancelled);
                continue;
            }
            if (picker) {
                if (c.outcome == Outcome::Completed) {
                    Table& ref = ctx->table(isEvent ? t::TournamentList : t::Competidor);
                    Table& src = other->table(isEvent ? t::TournamentList : t::Competidor);
                    src.rec().clear();
                    src.rec().set(isEvent ? f::TOL::CODIGODEEVENTO : f::CM::NOMBRECOM, picked);
                    ASSERT_TRUE(src.tryFetch(isEvent ? k::TOL::KEYCODIGODEEVENTO : k::CM::NOMBREKEY).ok());
                    ref.rec() = src.rec();
                }
                picker->finish(c.outcome == Outcome::Completed ? Response::Completed : Response::Cancelled);
                QApplication::processEvents();
            }
            // what the place holds afterwards, in the buffer (and in the file once saved)
            const bool cancelled = c.outcome == Outcome::Cancelled;
            const bool saved = c.trigger == Trigger::Saved && !cancelled;
            const Record r = saved ? stored(id) : Record(buffer());
            if (c.trigger == Trigger::Saved) {
                EXPECT_EQ(response, cancelled ? std::nullopt : std::optional(Response::Completed));
            }
            QString expectValue = value;
            if (c.outcome == Outcome::Completed)
                expectValue = picked;
            if (c.trigger == Trigger::Button && cancelled)
                expectValue = QStringLiteral("Zzz"); // as typed
            EXPECT_EQ(r.str(p.entry).trimmed(), expectValue);
            for (size_t i = 0; i < p.related.size(); ++i) {
                QString expected = QString::fromLatin1(p.picked[i]);
                if (cancelled)
                    expected = c.trigger == Trigger::Button ? QStringLiteral("Old") : QString();
                else if (c.outcome == Outcome::Found && c.trigger == Trigger::Entered)
                    expected = QStringLiteral("Old"); // entering a found value changes nothing
                EXPECT_EQ(r.str(p.related[i]).trimmed(), expected) << "related field " << i;
            }
            if (c.trigger == Trigger::Saved && cancelled) {
                EXPECT_EQ(stored(id).str(p.entry).trimmed(), "Old") << "nothing was saved";
                EXPECT_EQ(QApplication::focusWidget(), widget(entry));
            }
            if (form && !form->isFinished())
                form->finish(Response::Cancelled);
        }
    }
}

// "Update Results" places the competitors by the scores as stored: a judge's card that stored new scores since the
// form read the event counts, and what the window changed and has not stored yet stays.
TEST_F(KataForm, UpdateResultsPlacesByTheScoresAsStored)
{
    for (const char* name : {"Ana", "Ben"})
        addCompetitor({name, "Ruiz", "T2024", "MIXTA", "MIXTA", 1, 0});
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
        seatScored(r, QStringLiteral("1"), "Ana", "7");
        seatScored(r, QStringLiteral("2"), "Ben", "8");
    });
    open(id, Request::Change);
    type(QStringLiteral("?KE:DOJONOMBRE1"), QStringLiteral("Shotokan"));
    {
        // the judges' cards store Ana's new scores meanwhile
        Record r = stored(id);
        seatScored(r, QStringLiteral("1"), "Ana", "9");
        other->table(t::KataEvent).rec() = r;
        ASSERT_TRUE(other->table(t::KataEvent).update().ok());
    }
    press(ctl::save);
    ASSERT_TRUE(form && !form->isFinished());
    EXPECT_TRUE(messages.empty());
    Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Ben Ruiz");
    EXPECT_EQ(r.str(f::KE::DOJONOMBRE1), "Shotokan");
    Record expected = r;
    ASSERT_FALSE(kata::apply(kata::compute(expected, kata::fiveJudgesSixteen()), expected));
    EXPECT_EQ(r.values(), expected.values()) << "the stored places follow the stored scores";
}

// ------------------------------------------------------------------------- the eight-competitor forms

namespace {

const QString kThree = QStringLiteral("UpdateKataEventJ3");
const QString kSeven = QStringLiteral("UpdateKataEvent7");
const QString kTraditional = QStringLiteral("BrowseKataTradicional");
const QString kTraditionalTeam = QStringLiteral("BrowseKataTradicionalTeam");
const QString kBout5 = QStringLiteral("UpdateKataEvent1");
const QString kBout3 = QStringLiteral("UpdateKataEventJ31");
const QString kBout7 = QStringLiteral("UpdateKataEvent71");

// Judge j's technical and athletic scores of slot n as a judge's card stores them, on another station.
void storeCard(ThreadContext& other, std::int64_t id, int judge, int slot, const char* technical, const char* athletic)
{
    Table& t = other.table(t::KataEvent);
    t.rec().clear();
    t.rec().set(f::KE::NUMERODECOMPETICION, id);
    ASSERT_TRUE(t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    t.rec().setText(t.rec().indexOf(QStringLiteral("JUEZ%1TC%2").arg(judge).arg(slot).toStdString()),
                    QString::fromLatin1(technical));
    t.rec().setText(t.rec().indexOf(QStringLiteral("JUEZ%1AC%2").arg(judge).arg(slot).toStdString()),
                    QString::fromLatin1(athletic));
    t.rec().set(t.rec().indexOf(QStringLiteral("KATAJUEZCARD%1").arg(judge).toStdString()),
                DecimalValue::fromInt(judge));
    ASSERT_TRUE(t.update().ok());
}

} // namespace

// Opened to view, the three- and seven-judge and the traditional forms write nothing: not their defaults, not from
// any button.
TEST_F(KataForm, EightCompetitorFormsOpenedToViewWriteNothing)
{
    for (const QString& name : {kThree, kSeven, kTraditional, kTraditionalTeam}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
            r.setText(f::KE::JUEZ1TC1, QStringLiteral("8.00"));
        });
        const Record before = stored(id);
        open(id, Request::View, name);
        EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("View Record"));
        // (the close flag box, the one control a view writes through, has its own test)
        // (the team form's "Get Result" and "Reset" are ?BUTTON2:3 and ?BUTTON5, disabled with "Print")
        if (name == kTraditionalTeam) {
            for (const QString& c : {QStringLiteral("?BUTTON2:3"), ctl::resetSides, ctl::print8})
                EXPECT_FALSE(widget(c)->isEnabled()) << c.toStdString();
        }
        // the traditional form's displays are disabled with its writing buttons
        if (name == kTraditional) {
            for (const char* c : {"?BUTTON3", "?BUTTON3:2", "?BUTTON3:3"})
                EXPECT_FALSE(widget(QString::fromLatin1(c))->isEnabled()) << c;
        }
        // the three-judge form disables its three displays and both its "Get Results" (tab 2's, then tab 3's)
        if (name == kThree) {
            for (const char* c : {"?BUTTON3", "?BUTTON3:2", "?BUTTON3:3", "?BUTTON6:2", "?BUTTON6:3"})
                EXPECT_FALSE(widget(QString::fromLatin1(c))->isEnabled()) << c;
        }
        // the seven-judge form keeps "Display results" usable and disables the full and the second displays
        if (name == kSeven) {
            EXPECT_TRUE(widget(QStringLiteral("?BUTTON3"))->isEnabled());
            for (const char* c : {"?BUTTON3:2", "?BUTTON3:3"})
                EXPECT_FALSE(widget(QString::fromLatin1(c))->isEnabled()) << c;
        }
        for (const QString& c :
             {ctl::registerAll, ctl::resultado, ctl::updateChart, QStringLiteral("?BUTTON2:3"), ctl::save,
              ctl::cardButton(1), ctl::drawForm, ctl::ok}) // (?BUTTON5: the traditional "Get Results")
            press(c);
        expectViewLeftAlone(id, before);
    }
}

// The three-judge form: its defaults written at opening; a judge's card press holds "Save results" until "Get
// Results" has read the cards' scores; "Save results" keeps what the cards stored meanwhile, sums the technical
// scores, places the competitors and keeps the kind 308; "Resultado" weighs them into the buffer only.
TEST_F(KataForm, ThreeJudgeFormKeepsTheCardsScoresAndSumsThem)
{
    rt->registerProcedure(QStringLiteral("BrowseCardJuez22"), [](Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("BrowseCardJuez22"));
    });
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
        r.set(f::KE::REGISTRACIONCAPELLIDO1, QStringLiteral("Ruiz"));
        r.set(f::KE::REGISTRACIONCOMPETIDOR2, QStringLiteral("Ben"));
        r.set(f::KE::REGISTRACIONCAPELLIDO2, QStringLiteral("Cruz"));
        r.set(f::KE::CARDMANUAL3, DecimalValue::fromInt(1));
        r.set(f::KE::KEYDE357, DecimalValue::fromInt(308));
    });
    open(id, Request::Change, kThree);
    EXPECT_EQ(stored(id).str(f::KE::MODALIDAD), "Kata 3 Jueces");
    EXPECT_FALSE(widget(QStringLiteral("?GROUP1"))->isEnabled()) << "card mode: the cards give the scores";
    press(ctl::registerAll);
    EXPECT_EQ(stored(id).str(f::KE::NOMBRECOMPETIDOR2), "Ben");

    press(ctl::cardButton(2));
    EXPECT_FALSE(widget(ctl::save)->isEnabled());
    for (int judge = 1; judge <= 3; ++judge) {
        storeCard(*other, id, judge, 1, "8.00", "7.00");
        storeCard(*other, id, judge, 2, judge == 3 ? "9.00" : "8.50", "7.50");
    }
    press(QStringLiteral("?BUTTON6:3")); // "Get Results" of the third tab, as the second tab's
    EXPECT_TRUE(widget(ctl::save)->isEnabled());
    EXPECT_EQ(buffer().dec(f::KE::JUEZ3TC2).toString(2), "9.00");

    press(ctl::resultado);                                            // into the buffer only
    EXPECT_EQ(buffer().dec(f::KE::RESULTADOTC2).toString(2), "1.82"); // 26.00 x 0.07
    EXPECT_EQ(buffer().dec(f::KE::RESULTADOAC2).toString(2), "0.68"); // 22.50 x 0.03 = 0.675
    EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC2).toString(2), "0.00");

    storeCard(*other, id, 1, 3, "5.00", "5.00"); // a card stored after the last reading
    press(ctl::save);
    const Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ1TC3).toString(2), "5.00");
    EXPECT_EQ(r.dec(f::KE::KATAJUEZCARD3), DecimalValue::fromInt(3));
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "24.00");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "26.00");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ben Cruz");
    EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "24.00");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), "") << "slot 3 holds no competitor";
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(308));
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();

    // The charts' background schemes, pair by pair.
    ASSERT_EQ(form->charts().size(), 4u);
    std::vector<int> schemes;
    for (const ProgramGraph* chart : form->charts())
        schemes.push_back(chart->look().axisStyle);
    EXPECT_EQ(schemes, (std::vector<int>{6, 5, 4, 4}));
}

// The seven-judge form: the middle three of seven, kind 7 on its modality, a tie at second asking for a manual
// result there alone; its four charts show the stored results in pairs, the last point named "4".
TEST_F(KataForm, SevenJudgeFormScoresTheMiddleThreeAndChartsThePairs)
{
    const std::int64_t id = storeEvent([](Record& r) {
        const char* names[] = {"Ana", "Ben", "Cris", "Dora"};
        const char* technical[] = {"9", "8", "8", "7"};
        for (int n = 1; n <= 4; ++n) {
            r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1").arg(n).toStdString()),
                  QString::fromLatin1(names[n - 1]));
            for (int j = 1; j <= 7; ++j)
                r.setText(r.indexOf(QStringLiteral("JUEZ%1TC%2").arg(j).arg(n).toStdString()),
                          QString::fromLatin1(technical[n - 1]));
        }
    });
    open(id, Request::Change, kSeven);
    ASSERT_EQ(form->charts().size(), 4u);
    press(ctl::save);
    Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::RESULTADOTC1).toString(2), "1.89"); // 27 x 0.07
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "1.68");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ana");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), " Buscar Resultado Manual");
    EXPECT_EQ(r.dec(f::KE::DESPLEGAEMPATES2).toString(2), "2.00");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), " Buscar Resultado Manual") << "Ben and Cris fill places 2 and 3";
    EXPECT_EQ(r.str(f::KE::CUARTOLUGARNOMBRE), "Dora");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(708));
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();

    qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(2);
    QApplication::processEvents();
    qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(1);
    QApplication::processEvents();
    const GraphData& pair = form->charts()[0]->data();
    ASSERT_EQ(pair.pointCount(), 1);
    EXPECT_EQ(pair.pointName(0), "Competition 1");
    EXPECT_DOUBLE_EQ(*pair.value(1, 0), 1.89);
    EXPECT_DOUBLE_EQ(*pair.value(2, 0), 1.68);
    EXPECT_EQ(form->charts()[0]->header(), "Competitors 1 & 2");
    EXPECT_EQ(form->charts()[3]->data().pointName(0), "4");
    EXPECT_EQ(form->charts()[3]->data().value(1, 0), 0.0);
    for (const ProgramGraph* chart : form->charts())
        EXPECT_EQ(chart->look().axisStyle, 4) << "the background scheme of every chart";
}

// The bars of the five-judge and seven-judge eight-competitor forms' charts as drawn: Aka red outlined light red and
// Ao blue outlined light blue, shadowed silver, on axis style 4 (a silver wall shading to white, a black grid); the
// five-judge form's second chart draws its Aka in the palette's first colour, with the chart's own outline and shadow;
// the three-judge form's bars are light red outlined red and light blue outlined blue, with the chart's own shadow.
TEST_F(KataForm, EightFormChartsDrawTheirBarsInTheirSetsColours)
{
    const QColor red(255, 0, 0), lightRed(255, 192, 192), blue(0, 0, 255), lightBlue(192, 192, 255);
    const auto colour = [](int rgb) { return decimalColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    struct Case {
        const QString& form;
        size_t chart;
        bool paletteAka;
        bool lightBars = false;
    };
    const QString& five = arenadesk::kata16::kFiveJudgesEightFormName;
    const Case cases[] = {{five, 0, false},   {five, 1, true},          {five, 2, false},
                          {five, 3, false},   {kSeven, 0, false},       {kSeven, 1, false},
                          {kSeven, 3, false}, {kThree, 2, false, true}, {kThree, 3, false, true}};
    const std::int64_t id = storeEvent([](Record& r) {
        for (int n = 1; n <= 8; ++n) {
            r.setText(r.indexOf(QStringLiteral("RESULTADOC%1").arg(n).toStdString()), QString::number(20 + n));
            r.setText(r.indexOf(QStringLiteral("JUEZ3AC%1").arg(n).toStdString()), QString::number(20 + n));
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString() + " chart " + std::to_string(c.chart + 1));
        if (!form || form->name() != c.form) {
            if (form)
                form->finish(Response::Cancelled);
            QApplication::processEvents();
            open(id, Request::Change, c.form);
        }
        ASSERT_EQ(form->charts().size(), 4u);
        qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(1 + static_cast<int>(c.chart) / 2);
        QApplication::processEvents();
        ProgramGraph& g = *form->charts()[c.chart];
        g.draw();
        EXPECT_EQ(g.look().axisStyle, 4);
        const GraphSetStyle aka = g.setStyle(1), ao = g.setStyle(2);
        EXPECT_EQ(ao.colours.shadow, c.lightBars ? kAutoColour : colour(0xC0C0C0));
        EXPECT_EQ(aka.colours.shadow, c.paletteAka || c.lightBars ? kAutoColour : colour(0xC0C0C0));
        ASSERT_EQ(g.chart()->series().size(), 1);
        auto* bars = qobject_cast<QAbstractBarSeries*>(g.chart()->series().front());
        ASSERT_TRUE(bars);
        ASSERT_EQ(bars->barSets().size(), 2);
        QBarSet* first = bars->barSets()[0];
        QBarSet* second = bars->barSets()[1];
        EXPECT_EQ(first->label(), "Aka");
        EXPECT_EQ(first->color(), c.paletteAka ? paletteColour(g.look().dataStyle, 0) : c.lightBars ? lightRed : red);
        if (!c.paletteAka) {
            EXPECT_EQ(first->borderColor(), c.lightBars ? red : lightRed);
        }
        EXPECT_EQ(second->color(), c.lightBars ? lightBlue : blue);
        EXPECT_EQ(second->borderColor(), c.lightBars ? blue : lightBlue);
        EXPECT_DOUBLE_EQ(first->at(0), 21.0 + 2.0 * static_cast<double>(c.chart));
        // axis style 4: the wall shades from silver down to white under a black grid two pixels wide
        const QGradient* wall = g.chart()->plotAreaBackgroundBrush().gradient();
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->stops().front().second, QColor(192, 192, 192));
        EXPECT_EQ(wall->stops().back().second, QColor(Qt::white));
        for (const QAbstractAxis* axis : g.chart()->axes()) {
            EXPECT_EQ(axis->gridLinePen().color(), QColor(Qt::black));
            EXPECT_EQ(axis->gridLinePen().width(), 2);
        }
        // the five-judge form's bars carry their values
        EXPECT_EQ(bars->isLabelsVisible(), &c.form == &five);
        // "Technical and athletic" stands whole beside the short plot, in smaller type or on more lines where it
        // must: the chart draws it without cutting it
        QStringList titles;
        for (QGraphicsItem* item : g.chart()->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                if (const QString shown = text->toPlainText().simplified(); shown.startsWith(QLatin1String("Tech")))
                    titles << shown;
        EXPECT_EQ(titles, QStringList{QStringLiteral("Technical and athletic")});
        for (const QAbstractAxis* axis : g.chart()->axes(Qt::Vertical))
            EXPECT_GE(axis->titleFont().pointSizeF(), 5);
    }
    form->finish(Response::Cancelled);
    QApplication::processEvents();
}

// The three- and seven-judge forms' lookup buttons, by their names on each window, open "Select  Katas" for a
// registration's kata and "Select the modality record" for the modality.
TEST_F(KataForm, EightCompetitorFormsLookUpKatasAndModalitiesInTheirPickers)
{
    for (const char* picker : {"SelectKatas", "BrowseSelectNobresKatas", "SelectModalidades", "SelectModalidad"})
        fw::registerProcedure(*rt, QString::fromLatin1(picker), [picker](Runtime& r, ThreadContext& c) {
            return std::make_unique<test::StubPicker>(r, c, QString::fromLatin1(picker));
        });
    const std::int64_t id = storeEvent([](Record&) {});
    const struct {
        const QString& form;
        const char* button;
        const char* picker;
    } cases[] = {{kThree, "?CALLLOOKUP:15", "SelectKatas"},
                 {kSeven, "?CALLLOOKUP:3", "SelectKatas"},
                 {kThree, "?CALLLOOKUP", "SelectModalidades"},
                 {kSeven, "?CALLLOOKUP:5", "SelectModalidades"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString() + " " + c.button);
        open(id, Request::Change, c.form);
        press(QString::fromLatin1(c.button));
        Procedure* opened = rt->find(QString::fromLatin1(c.picker));
        ASSERT_TRUE(opened);
        opened->finish(Response::Cancelled);
        QApplication::processEvents();
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The three- and seven-judge lists show the events of their own form, those of no kind yet and those an earlier
// build marked with their judge count, coloured by kind as each list's table says; the third tab shows the active
// tournament's events only.
TEST_F(KataForm, JudgesListsColourTheirKindsAndLimitTheEventCodeTab)
{
    const int kinds[] = {0, 3, 5, 7, 316, 516, 308, 708};
    std::map<int, std::int64_t> ids;
    for (const int kind : kinds)
        ids[kind] = storeEvent([kind](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            r.set(f::KE::CODIGOEVENTO, kind == 7 ? QStringLiteral("OTHER") : kTournament);
        });
    struct Case {
        const char* list;
        std::vector<std::pair<int, int>> shown; // kind, colour
        int onEventCodeTab;
    };
    const Case cases[] = {
        {"BrowseKataEventJ3", {{0, kNoColor}, {3, rgb(255, 128, 255)}, {308, rgb(255, 128, 255)}}, 3},
        {"BrowseKataEventJ7", {{0, kNoColor}, {7, rgb(128, 255, 255)}, {708, rgb(128, 255, 255)}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(list);
        QApplication::processEvents();
        EXPECT_EQ(list->model()->rowCount(), static_cast<int>(c.shown.size()));
        for (const auto& [kind, colour] : c.shown) {
            ListRow row;
            row.records = {stored(ids[kind])};
            // "Match Result" first, then the six event columns, then the names and results
            EXPECT_EQ(list->decl().rowColors(row, 1).background, colour) << kind;
            EXPECT_EQ(list->decl().rowColors(row, 6).background, colour) << kind;
            EXPECT_EQ(list->decl().rowColors(row, 0).background, kNoColor) << "only the event columns";
            EXPECT_EQ(list->decl().rowColors(row, 7).background, kNoColor) << "only the event columns";
        }
        list->chooseTab(2);
        QApplication::processEvents();
        EXPECT_EQ(list->model()->rowCount(), c.onEventCodeTab) << "the other tournament's event is not on that tab";
        list->finish(Response::Completed);
        QApplication::processEvents();
    }
}

// The sixteen-competitor forms of three judges, ordinary and elite.
struct ThreeJudgesSixteen {
    const char* form;
    const char* modality; // what a defaulted event takes
    int kind;             // what its first "Update Results" marks
};
const ThreeJudgesSixteen kThreeSixteen[] = {{"UpdateKataEventC16J3", "Kata 3 Jueces 16", 316},
                                            {"UpdateKataEventEliteC16J3", "Kata 3 Jueces", 326}};

// Opened to view, they write nothing: not their defaults, not from any button.
TEST_F(KataForm, ThreeJudgeSixteenFormsOpenedToViewWriteNothing)
{
    for (const ThreeJudgesSixteen& v : kThreeSixteen) {
        SCOPED_TRACE(v.form);
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
            r.setText(f::KE::JUEZ1TC1, QStringLiteral("8.00"));
        });
        const Record before = stored(id);
        open(id, Request::View, QString::fromLatin1(v.form));
        EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("View Record"));
        for (const QString& c : {ctl::registerAll, ctl::random, ctl::reset, ctl::overrideBox(1, 2), ctl::resultado,
                                 ctl::updateChart, ctl::save, ctl::ok})
            press(c);
        expectViewLeftAlone(id, before);
    }
}

// An earlier build's event that no family has claimed takes neither the form's modality nor its kind at opening, both
// at the first "Update Results", which claims it and scores the three judges' cards (stored meanwhile by their own
// stations, and kept) with the sums weighted 0.7 and 0.3.
TEST_F(KataForm, ThreeJudgeSixteenFormsKeepTheCardsScoresAndMarkTheirKind)
{
    for (const ThreeJudgesSixteen& v : kThreeSixteen) {
        SCOPED_TRACE(v.form);
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana"));
            r.set(f::KE::APPELIDOCOMPETIDOR1, QStringLiteral("Ruiz"));
            r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Ben"));
            r.set(f::KE::APPELIDOCOMPETIDOR2, QStringLiteral("Cruz"));
        });
        open(id, Request::Change, QString::fromLatin1(v.form));
        EXPECT_EQ(stored(id).str(f::KE::MODALIDAD), "");
        EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(0));
        EXPECT_TRUE(widget(ctl::cardButton(3)) != nullptr);
        EXPECT_EQ(widget(ctl::cardButton(4)), nullptr) << "three judges, three cards";
        for (int judge = 1; judge <= 3; ++judge) {
            storeCard(*other, id, judge, 1, "7.80", "8.00");
            storeCard(*other, id, judge, 2, judge == 3 ? "9.00" : "8.00", "8.00");
        }
        press(ctl::save);
        const Record r = stored(id);
        EXPECT_EQ(r.dec(f::KE::JUEZ3TC2).toString(2), "9.00") << "the card's score survives the save";
        EXPECT_EQ(r.dec(f::KE::KATAJUEZCARD3), DecimalValue::fromInt(3));
        EXPECT_EQ(r.dec(f::KE::RESULTADOTC1).toString(2), "16.38"); // 23.40 x 0.7
        EXPECT_EQ(r.dec(f::KE::RESULTADOAC1).toString(2), "7.20");  // 24.00 x 0.3
        EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "24.70");  // 17.50 + 7.20
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ben Cruz");
        EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Ana Ruiz");
        EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(v.kind));
        EXPECT_EQ(r.str(f::KE::MODALIDAD), v.modality);
        EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
        press(ctl::ok);
        EXPECT_EQ(response, Response::Completed);
    }
}

// OK on an event without a kind marks it as the form's own, as "Update Results" would.
TEST_F(KataForm, ThreeJudgeSixteenOkMarksTheFormsKind)
{
    for (const ThreeJudgesSixteen& v : kThreeSixteen) {
        SCOPED_TRACE(v.form);
        const std::int64_t id = storeEvent();
        open(id, Request::Change, QString::fromLatin1(v.form));
        press(ctl::ok);
        EXPECT_EQ(response, Response::Completed);
        EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(v.kind));
    }
}

// Their "Resultado", off the window's edge, scores five judges: it is hidden, and the window opens with the focus on
// its sheet, so Space then OK computes nothing (three judges' 8.00 would have become 16.00 there); "Update Results"
// waits for "Update Chart".
TEST_F(KataForm, ThreeJudgeSixteenFormsOpenWhereAUserStarts)
{
    for (const ThreeJudgesSixteen& v : kThreeSixteen) {
        SCOPED_TRACE(v.form);
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana"));
            for (const Field judge :
                 {f::KE::JUEZ1TC1, f::KE::JUEZ2TC1, f::KE::JUEZ3TC1, f::KE::JUEZ1AC1, f::KE::JUEZ2AC1, f::KE::JUEZ3AC1})
                r.set(judge, DecimalValue::fromInt(8));
        });
        open(id, Request::Change, QString::fromLatin1(v.form));
        EXPECT_TRUE(widget(ctl::resultado)->isHidden());
        EXPECT_FALSE(widget(ctl::save)->isEnabled()) << "until \"Update Chart\" reads the stored scores";
        press(ctl::updateChart);
        EXPECT_TRUE(widget(ctl::save)->isEnabled());
        QWidget* focus = form->window()->widget()->focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_NE(focus, widget(ctl::resultado));
        EXPECT_TRUE(widget(ctl::sheet)->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Space);
        press(ctl::ok);
        EXPECT_EQ(response, Response::Completed);
        EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1).toString(2), "0.00");
    }
}

// The five-judge forms open on their sheet too, their "Resultado" left where it stands: a key pressed at once and OK
// keep the places "Update Results" stored, a slot-9 gold included (slots 1 to 8 alone would give slot 2 gold).
TEST_F(KataForm, FiveJudgeSixteenFormsOpenWhereAUserStarts)
{
    for (const auto& [name, rules] :
         {std::pair{kForm, kata::fiveJudgesSixteen()}, std::pair{kElite, kata::fiveJudgesElite()}}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id = storeEvent([&rules](Record& r) {
            r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Ana"));
            r.set(f::KE::NOMBRECOMPETIDOR1_9, QStringLiteral("Ben"));
            for (int j = 1; j <= 5; ++j) {
                r.set(kata::KataLayout::get().slot(kata::Family::FirstRound, 2).score(j, kata::Kind::Technical),
                      DecimalValue::fromInt(9));
                r.set(kata::KataLayout::get().slot(kata::Family::FirstRound, 9).score(j, kata::Kind::Technical),
                      DecimalValue::fromInt(10));
            }
            ASSERT_FALSE(kata::apply(kata::compute(r, rules), r));
        });
        ASSERT_EQ(stored(id).str(f::KE::PRIMERLUGARNOMBRE), QStringLiteral("Ben"));
        open(id, Request::Change, name);
        EXPECT_FALSE(widget(ctl::resultado)->isHidden());
        QWidget* focus = form->window()->widget()->focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_TRUE(widget(ctl::sheet) == focus || widget(ctl::sheet)->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Space);
        press(ctl::ok);
        const Record r = stored(id);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), QStringLiteral("Ben"));
        EXPECT_EQ(r.dec(f::KE::PRIMERLUGARPUNTOS).toString(2), "21.00");
        EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), QStringLiteral("Ana"));
        EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS).toString(2), "18.90");
    }
}

// The elite window is a wizard: no tab headers, its buttons in a row at the top right over the sheet, its pages turned
// through "Windows Tab", also when it is opened to view; the ordinary window keeps its headers.
TEST_F(KataForm, EliteFormIsAWizardTurnedThroughWindowsTab)
{
    const WindowDecl elite = arenadesk::kata16::kataEventWindow(arenadesk::kata16::eliteVariant());
    EXPECT_EQ(elite.at.w, 614);
    EXPECT_EQ(elite.at.h, 445);
    const std::int64_t id = storeEvent();
    for (const QString& name : {kForm, kElite, QStringLiteral("UpdateKataEventEliteC16J3")}) {
        SCOPED_TRACE(name.toStdString());
        open(id, Request::View, name);
        auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->currentIndex(), 0);
        EXPECT_EQ(sheet->tabBar()->isVisibleTo(sheet), name == kForm);
        if (name == kForm) {
            form->finish(Response::Cancelled);
            continue;
        }
        // the five-judge elite's row above the pages, the three-judge elite's at the foot of the window
        const QRect frame = form->window()->widget()->rect();
        const bool foot = name == QLatin1String("UpdateKataEventEliteC16J3");
        for (const QString& b : {ctl::tabMenu, ctl::updateChart, ctl::save, ctl::ok, ctl::cancel}) {
            const QRect at = widget(b)->geometry();
            if (foot) {
                EXPECT_GT(at.top(), sheet->geometry().bottom()) << b.toStdString() << " under the sheet";
                EXPECT_LE(at.bottom(), frame.bottom()) << b.toStdString() << " inside the window";
            } else {
                EXPECT_LT(at.bottom(), sheet->geometry().top()) << b.toStdString() << " above the sheet";
            }
            EXPECT_GT(at.left(), frame.width() / 4) << b.toStdString() << " at the right";
        }
        if (foot) { // left to right as the window numbers its controls
            int x = -1;
            for (const QString& b : {ctl::ok, ctl::cancel, ctl::save, ctl::updateChart, ctl::tabMenu,
                                     QStringLiteral("?BUTTON11:2"), QStringLiteral("?BUTTON4")}) {
                EXPECT_GT(widget(b)->geometry().left(), x) << b.toStdString();
                x = widget(b)->geometry().left();
            }
        }
        EXPECT_GT(widget(ctl::resultado)->geometry().left(), frame.width()) << "off the window's edge";
        EXPECT_TRUE(widget(ctl::tabMenu)->isEnabled()) << "the only way to the other pages";
        press(ctl::tabMenu);
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                menu = m;
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 7);
        EXPECT_TRUE(menu->actions()[0]->isChecked());
        menu->actions()[5]->trigger();
        menu->close();
        EXPECT_EQ(sheet->currentIndex(), 5);
        press(ctl::ok);
        EXPECT_EQ(response, Response::Cancelled);
    }
}

// A judge's score is a number from 0 to 10: anything else is refused with the entry's message, the entry then shows
// the score its field holds, and nothing is stored; 10 itself is taken.
TEST_F(KataForm, AJudgesScoreOutsideItsRangeIsRefused)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE::APPELIDOCOMPETIDOR1, QStringLiteral("Ana")); });
    open(id, Request::Change);
    const QString entry = QStringLiteral("?KE:JUEZ1TC1");
    for (const char* typed : {"11", "-1", "abc", "10.01"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        type(entry, QString::fromLatin1(typed));
        press(ctl::save);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("The value of Judge 1 T must be a number from 0 to 10.00."));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(widget(entry))->text().trimmed().isEmpty()) << "the field's 0, blank";
        EXPECT_EQ(buffer().dec(f::KE::JUEZ1TC1).toString(2), "0.00");
        EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1).toString(2), "0.00");
    }
    messages.clear();
    type(entry, QStringLiteral("10"));
    press(ctl::save);
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(id).dec(f::KE::JUEZ1TC1).toString(2), "10.00");
}

// Finalists scored without a name take no final place, and the form says which slots want their names.
TEST_F(KataForm, ScoresWithoutANameAreNamed)
{
    // (last names only: a first name would be looked up in the register by the save)
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::APPELIDOCOMPETIDOR1F, QStringLiteral("Ana"));
        for (const Field judge :
             {f::KE::JUEZ1TC1F, f::KE::JUEZ2TC1F, f::KE::JUEZ3TC1F, f::KE::JUEZ1TC2F, f::KE::JUEZ2TC2F,
              f::KE::JUEZ3TC2F, f::KE::JUEZ1TC3F, f::KE::JUEZ2TC3F, f::KE::JUEZ3TC3F})
            r.set(judge, DecimalValue::fromInt(8));
    });
    open(id, Request::Change);
    press(ctl::save);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Slots 2F, 3F hold scores but no competitor's name: they "
                                                         "take no place.\nEnter the competitors' names, then compute "
                                                         "the results again.")});
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREFINAL).trimmed(), "Ana");
    EXPECT_TRUE(r.str(f::KE::SEGUNDOLUGARNOMBREFINAL).isEmpty());

    messages.clear();
    type(QStringLiteral("?KE:APPELIDOCOMPETIDOR2F"), QStringLiteral("Ben"));
    type(QStringLiteral("?KE:APPELIDOCOMPETIDOR3F"), QStringLiteral("Cid"));
    press(ctl::save);
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(stored(id).str(f::KE::SEGUNDOLUGARNOMBREFINAL).isEmpty());
}

// Two stations on one event: the same field changed on both since they read it is a conflict the second to save is
// told of, and the first one's value stays; changes of different fields are both kept.
TEST_F(KataForm, TwoStationsOnOneEventKeepEachOthersChanges)
{
    struct Case {
        const char* what;
        const char* fieldA;
        const char* fieldB;
        bool conflict;
    };
    const Case cases[] = {{"the same score", "JUEZ1TC1", "JUEZ1TC1", true},
                          {"two scores", "JUEZ1TC1", "JUEZ2TC1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE::APPELIDOCOMPETIDOR1, QStringLiteral("Ana")); });
        open(id, Request::Change); // station A
        // station B opens the event too, on a list of its own
        ThreadContext ctxB(*database);
        ctxB.setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        QPointer<Procedure> hostB = rt->call(QStringLiteral("Host"), ctxB, Request::None, nullptr, {});
        ASSERT_TRUE(hostB);
        Table& eventB = ctxB.table(t::KataEvent);
        eventB.rec().clear();
        eventB.rec().set(f::KE::NUMERODECOMPETICION, id);
        ASSERT_TRUE(eventB.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
        std::optional<Response> responseB;
        hostB->call(kForm, Request::Change, [&](Response x) { responseB = x; });
        QPointer<KataEventC16Form> formB;
        for (Procedure* p : rt->openProcedures())
            if (auto* f = qobject_cast<KataEventC16Form*>(p); f && &f->ctx() == &ctxB)
                formB = f;
        ASSERT_TRUE(formB);
        QApplication::processEvents();

        // station A saves 8.00, then B saves 7.00 through "Update Results"
        const QString a = QStringLiteral("?KE:") + QString::fromLatin1(c.fieldA);
        const QString b = QStringLiteral("?KE:") + QString::fromLatin1(c.fieldB);
        type(a, QStringLiteral("8.00"));
        press(ctl::save);
        ASSERT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
        qobject_cast<QLineEdit*>(formB->window()->control(b))->setText(QStringLiteral("7.00"));
        pressOn(formB, ctl::save);
        const Record r = stored(id);
        const int fieldA = r.indexOf(c.fieldA), fieldB = r.indexOf(c.fieldB);
        if (c.conflict) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, fw::formtext::changedTitle);
            EXPECT_EQ(r.dec(fieldA).toString(2), "8.00") << "nothing replaced unseen";
            EXPECT_EQ(qobject_cast<QLineEdit*>(formB->window()->control(b))->text().trimmed(), "8.00")
                << "B sees what A stored";
        } else {
            EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(r.dec(fieldA).toString(2), "8.00");
            EXPECT_EQ(r.dec(fieldB).toString(2), "7.00");
        }
        if (c.conflict) { // A's OK has nothing more to store
            press(ctl::ok);
            EXPECT_EQ(response, Response::Completed);
        }
        formB->finish(Response::Cancelled);
        hostB->finish(Response::Completed);
        QApplication::processEvents();
    }
}

// The traditional form: "Save Results" sums the three middle technical scores, shows the dropped highest and lowest
// beside their boxes, adds a ticked box's score into the tiebreak total only and places on the plain totals.
TEST_F(KataForm, TraditionalFormScoresTheMiddleThreeAndTheTiebreakers)
{
    const std::int64_t id = storeEvent([](Record& r) {
        const char* names[] = {"Ana", "Ben"};
        const char* scores[2][5] = {{"8.00", "7.50", "7.80", "8.20", "7.90"}, {"8.00", "8.00", "8.00", "8.00", "8.00"}};
        for (int n = 1; n <= 2; ++n) {
            r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1").arg(n).toStdString()),
                  QString::fromLatin1(names[n - 1]));
            for (int j = 1; j <= 5; ++j)
                r.setText(r.indexOf(QStringLiteral("JUEZ%1TC%2").arg(j).arg(n).toStdString()),
                          QString::fromLatin1(scores[n - 1][j - 1]));
        }
        r.set(f::KE::KTDBOXAC1, DecimalValue::fromInt(1));
    });
    open(id, Request::Change, kTraditional);
    EXPECT_TRUE(widget(ctl::sheet)->window()->windowTitle().startsWith(QStringLiteral("Record Will Be Changed")));
    // no draw resolution: the draw forms would mark and score the event as another family's
    EXPECT_EQ(widget(ctl::drawForm), nullptr);
    press(ctl::save);
    const Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::KTDESEAC1).toString(2), "8.20");
    EXPECT_EQ(r.dec(f::KE::KTDESEBC1).toString(2), "7.50");
    EXPECT_EQ(r.dec(f::KE::RESULTADOAC1).toString(2), "31.90");
    for (const QString& shown : {QStringLiteral("?KE:RESULTADOAC1:2"), QStringLiteral("?KE:RESULTADOAC1")}) {
        auto* e = qobject_cast<QLineEdit*>(widget(shown));
        ASSERT_TRUE(e) << shown.toStdString();
        EXPECT_EQ(e->text().trimmed(), QStringLiteral("31.90")) << "the tiebreak total, shown twice";
    }
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "24.00");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ben");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Ana");
    EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "23.70");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), "") << "empty slots take no place";
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(1508)) << "the traditional form marks its kind";
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    press(ctl::ok);
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(1508));
}

// The display buttons of the eight-competitor forms call the board they name, which shows the stored event (the
// traditional full board each slot's tiebreak total as well); the form is back in front once it closes.
TEST_F(KataForm, DisplayButtonsCallTheirBoards)
{
    kata_boards::registerKataBoards(*rt, kata_boards::Program::Arenadesk);
    const struct {
        const QString& form;
        const char* control;
        const char* text;
        const char* tip;
        const char* board;
        const char* caption;
    } cases[] = {
        {kTraditional, "?BUTTON3:2", "Results Full 2", "Display Full Results 2",
         "PantallaJueces5Competitor8FinalesFull", "Final Results"},
        {kTraditional, "?BUTTON3:3", "Results Full", "Display Full Results", "PantallaJueces5TradicionalFullDetail",
         "Resultado Final"},
        {kSeven, "?BUTTON3:2", "Display full results", "", "PantallaJueces5Competitor8FinalesFull", "Final Results"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.board);
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
            r.setText(f::KE::RESULTADOC1, QStringLiteral("23.70"));
            r.setText(f::KE::RESULTADOAC1, QStringLiteral("31.90"));
        });
        open(id, Request::Change, c.form);
        auto* button = qobject_cast<QAbstractButton*>(widget(QString::fromLatin1(c.control)));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        type(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR1"), QStringLiteral("Typed"));
        press(QString::fromLatin1(c.control));
        Procedure* board = rt->find(QString::fromLatin1(c.board));
        ASSERT_TRUE(board);
        EXPECT_EQ(board->frameWidget()->windowTitle(), QString::fromLatin1(c.caption));
        auto shown = [&](const char* field) {
            auto* e = qobject_cast<QLineEdit*>(board->window()->control(QStringLiteral("?KE:") + field));
            return e ? e->text().trimmed() : QStringLiteral("<none>");
        };
        EXPECT_EQ(shown("REGISTRACIONCOMPETIDOR1"), QStringLiteral("Ana")) << "the board shows the stored event";
        EXPECT_EQ(shown("RESULTADOC1"), QStringLiteral("23.70"));
        const bool second = QString::fromLatin1(c.board).contains(QLatin1String("Tradicional"));
        EXPECT_EQ(shown("RESULTADOAC1"), second ? QStringLiteral("31.90") : QStringLiteral("<none>"));
        board->finish(Response::Cancelled);
        QApplication::processEvents();
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR1")))->text(),
                  QStringLiteral("Typed"))
            << "the form's unsaved edit comes back";
        press(ctl::cancel);
    }
}

namespace {

// Slot n's name and its five judges' technical scores ("8.00 7.50 …").
void seatTechnical(Record& r, int n, const char* first, const char* scores)
{
    r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1").arg(n).toStdString()), QString::fromLatin1(first));
    r.set(r.indexOf(QStringLiteral("APPELIDOCOMPETIDOR%1").arg(n).toStdString()), QStringLiteral("Team"));
    const QStringList each = QString::fromLatin1(scores).split(QLatin1Char(' '));
    for (int j = 1; j <= 5; ++j)
        r.setText(r.indexOf(QStringLiteral("JUEZ%1TC%2").arg(j).arg(n).toStdString()), each[j - 1]);
}

} // namespace

// The team traditional form: the team event's blank fields filled and stored when it opens (a field holding a value
// keeps it); a window of the two sides without places, close box or third tab; "Save Results" scores Aka and Ao,
// ranks on the plain totals, level ones by the tiebreak totals, and shows "WIN" beside the side placed higher; OK
// keeps its kind.
TEST_F(KataForm, TraditionalTeamFormScoresTheSidesAndShowsTheWinner)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::KEYDE357, DecimalValue::fromInt(1502));
        r.set(f::KE::COLORAZUL, QStringLiteral("AZUL"));
        seatTechnical(r, 1, "Red", "8.00 7.50 7.80 8.20 7.90");
        seatTechnical(r, 2, "Blue", "7.00 7.20 7.40 7.60 7.80");
    });
    open(id, Request::Change, kTraditionalTeam);
    EXPECT_TRUE(form->frameWidget()->windowTitle().startsWith(QStringLiteral("Record Will Be Changed")));
    Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::CODIGOEVENTO), kTournament);
    EXPECT_EQ(r.str(f::KE::MODALIDAD), "Kata Equipo");
    EXPECT_EQ(r.str(f::KE::DIVICION), "MIXTA");
    EXPECT_EQ(r.str(f::KE::CATEGORIACODE), "MIXTA");
    EXPECT_EQ(r.str(f::KE::TATAMIMATSNO), "TATAMI MAT 1");
    EXPECT_EQ(r.str(f::KE::COLORROJO), "AKA");
    EXPECT_EQ(r.str(f::KE::COLORAZUL), "AZUL") << "a field holding a value keeps it";

    auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->count(), 2);
    EXPECT_EQ(sheet->tabText(1), "&2) Competitor 1 && 2"); // a lone '&' shown as such
    for (const char* absent : {"?KE:CERRAR:2", "?KE:REGISTRACIONCOMPETIDOR3", "?KE:PRIMERLUGARNOMBRE", "?BUTTON3"})
        EXPECT_FALSE(widget(QString::fromLatin1(absent))) << absent;
    EXPECT_TRUE(widget(QStringLiteral("?KE:COLORC4")));
    EXPECT_FALSE(widget(ctl::resetSides)->isHidden());
    EXPECT_TRUE(widget(ctl::winAka)->isHidden());
    // The lookups of what the window shows: the colours of slots 1 to 4 in Colores, the two sides' registrations.
    QStringList looked;
    for (const eventforms::Lookup& l : form->lookups())
        looked << l.control + QLatin1Char('=') + l.procedure;
    for (const char* shown :
         {"?KE:COLORC3=SelectColores", "?KE:COLORC4=SelectColores", "?KE:REGISTRACIONCOMPETIDOR2=SelectCompetidor"})
        EXPECT_TRUE(looked.contains(QString::fromLatin1(shown))) << shown;
    for (const char* hidden : {"?KE:COLORC5", "?KE:REGISTRACIONCOMPETIDOR3", "?KE:KATAC3"})
        EXPECT_TRUE(looked.filter(QString::fromLatin1(hidden) + QLatin1Char('=')).isEmpty()) << hidden;
    EXPECT_TRUE(widget(QStringLiteral("?WIN1B"))->isHidden());

    press(ctl::save);
    r = stored(id);
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "22.20");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Red Team");
    EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "22.20");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), "") << "empty slots take no place";
    EXPECT_FALSE(widget(ctl::winAka)->isHidden());
    EXPECT_TRUE(widget(QStringLiteral("?WIN1B"))->isHidden());

    // Level on the plain totals, Aka's "Alto:" (31.90) against Ao's "Bajo:" (31.50): the tiebreak totals give Aka
    // both the first place and the "WIN", each side keeping its plain total as its points.
    const char* level[] = {"7.80", "7.90", "7.90", "7.90", "8.10"};
    for (int j = 1; j <= 5; ++j)
        type(QStringLiteral("?KE:JUEZ%1TC2").arg(j), QString::fromLatin1(level[j - 1]));
    press(QStringLiteral("?KE:KTDBOXAC1"));
    press(QStringLiteral("?KE:KTDBOXBC2"));
    press(ctl::save);
    r = stored(id);
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::RESULTADOAC1).toString(2), "31.90");
    EXPECT_EQ(r.dec(f::KE::RESULTADOAC2).toString(2), "31.50");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Red Team");
    EXPECT_EQ(r.dec(f::KE::PRIMERLUGARPUNTOS).toString(2), "23.70");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Blue Team");
    EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::DESPLEGAEMPATES1).toString(2), "0.00");
    EXPECT_FALSE(widget(ctl::winAka)->isHidden());
    EXPECT_TRUE(widget(QStringLiteral("?WIN1B"))->isHidden());
    // Aka's box cleared: Ao's tiebreak is the higher, and Ao takes the place and the label together.
    press(QStringLiteral("?KE:KTDBOXAC1"));
    press(ctl::save);
    r = stored(id);
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Blue Team");
    EXPECT_TRUE(widget(ctl::winAka)->isHidden());
    EXPECT_FALSE(widget(QStringLiteral("?WIN1B"))->isHidden());
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();

    press(ctl::ok);
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(1502));
}

// A judge's card stores a score after "Save Results": the form's OK keeps the card's score and the card leaves the
// form's totals, each writer's fields as it wrote them.
TEST_F(KataForm, TraditionalTeamFormAndACardKeepEachOthersFields)
{
    const std::int64_t id = storeEvent([](Record& r) {
        seatTechnical(r, 1, "Red", "8.00 7.50 7.80 8.20 7.90");
        seatTechnical(r, 2, "Blue", "7.00 7.20 7.40 7.60 7.80");
    });
    open(id, Request::Change, kTraditionalTeam);
    press(ctl::save);
    storeCard(*other, id, 3, 2, "9.00", "0.00");
    press(ctl::ok);
    EXPECT_EQ(response, Response::Completed);
    const Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ3TC2).toString(2), "9.00");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "22.20") << "the total stands until the next Save Results";
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

// "Reset" reads the stored event over unsaved edits and empties both sides in the window only; the next "Save
// Results" stores them empty. Slots 3 and 4 are left alone.
TEST_F(KataForm, TraditionalTeamResetEmptiesBothSidesInTheWindowOnly)
{
    const std::int64_t id = storeEvent([](Record& r) {
        seatTechnical(r, 1, "Red", "8.00 7.50 7.80 8.20 7.90");
        seatTechnical(r, 2, "Blue", "8.20 7.50 7.80 8.00 7.90");
        seatTechnical(r, 3, "Third", "6 6 6 6 6");
        r.set(f::KE::PAISC1, QStringLiteral("PR"));
        r.set(f::KE::KTDBOXAC2, DecimalValue::fromInt(1));
    });
    open(id, Request::Change, kTraditionalTeam);
    press(ctl::save);
    EXPECT_FALSE(widget(QStringLiteral("?WIN1B"))->isHidden()) << "level totals, Ao's ticked Alto: 31.90 against 23.70";
    press(QStringLiteral("?KE:KTDBOXAC3")); // an edit not saved
    ASSERT_EQ(buffer().dec(f::KE::KTDBOXAC3), DecimalValue::fromInt(1));
    const Record before = stored(id);

    press(ctl::resetSides);
    EXPECT_EQ(stored(id).version(), before.version()) << "nothing written";
    EXPECT_TRUE(widget(QStringLiteral("?WIN1B"))->isHidden());
    EXPECT_TRUE(buffer().dec(f::KE::KTDBOXAC3).isZero()) << "the stored event replaced the unsaved edit";
    EXPECT_EQ(buffer().str(f::KE::NOMBRECOMPETIDOR3), "Third");
    for (const Field field : {f::KE::NOMBRECOMPETIDOR1, f::KE::PAISC1, f::KE::APPELIDOCOMPETIDOR2})
        EXPECT_EQ(buffer().str(field), "");
    for (const Field field :
         {f::KE::JUEZ1TC1, f::KE::RESULTADOC1, f::KE::KTDBOXAC2, f::KE::KTDESEAC2, f::KE::RESULTADOAC2})
        EXPECT_TRUE(buffer().dec(field).isZero());
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1")))->text(), "");

    press(ctl::save);
    const Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::NOMBRECOMPETIDOR1), "");
    EXPECT_TRUE(r.dec(f::KE::JUEZ2TC2).isZero());
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Third Team") << "the one side left holding a competitor";
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

// The elite form's eight charts: each pair's stored results as "Aka" (red, filled light red) and "Ao" (blue, filled
// light blue), both shaded silver, under the headers, axis titles and point names of each pair.
TEST_F(KataForm, EliteChartsNameTheirPairsAndFillTheirSets)
{
    struct Chart {
        const char *header, *x, *y, *point;
    };
    const Chart charts[] = {
        {"Competitors 1 & 2", "Finals results", "Technical and athletic", "Competition 1"},
        {"Competitors 3 & 4", "Finals results", "Technical and athletic", "Competition 2"},
        {"Competitors 5 & 6", "Finals results", "Technical and athletic", "Competition 4"},
        {"Competitors 7 & 8", "Finals results", "Technical and athletic", "Competition 4"},
        {"Competitors 9 & 10", "Finals", "TECHNICAL AND ATLANTIC SCORED", "Competiton 1"},
        {"Competitor 11 & 12", "Finals", "TECHNICAL AND ATLANTIC SCORED", "Competitors 2"},
        {"Competitors 13 & 14", "Finals", "TECHNICAL AND ATLANTIC SCORE", "Competitor 1"},
        {"Competitor 15 & 16", "Finals", "TECHNICAL AND ATLANTIC RESULTS", "Competitor 16"},
    };
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::RESULTADOC5_13, DecimalValue(2150, 2));
        r.set(f::KE::RESULTADOC6_14, DecimalValue(1990, 2));
    });
    open(id, Request::Change, kElite);
    ASSERT_EQ(form->charts().size(), std::size(charts));
    const auto colour = [](int rgb) { return decimalColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
    for (size_t i = 0; i < std::size(charts); ++i) {
        SCOPED_TRACE(charts[i].header);
        sheet->setCurrentIndex(1 + static_cast<int>(i) / 2);
        QApplication::processEvents();
        const ProgramGraph& g = *form->charts()[i];
        EXPECT_EQ(g.header(), charts[i].header);
        EXPECT_EQ(g.xAxisTitle(), charts[i].x);
        EXPECT_EQ(g.yAxisTitle(), charts[i].y);
        ASSERT_EQ(g.data().pointCount(), 1);
        EXPECT_EQ(g.data().pointName(0), charts[i].point);
        for (const auto& [set, pen, fill] : {std::tuple{1, 0xFF0000, 0xFFC0C0}, std::tuple{2, 0x0000FF, 0xC0C0FF}}) {
            EXPECT_EQ(g.setStyle(set).description, set == 1 ? "Aka" : "Ao");
            EXPECT_EQ(g.setStyle(set).colours.pen, colour(pen));
            EXPECT_EQ(g.setStyle(set).colours.fill, colour(fill));
            EXPECT_EQ(g.setStyle(set).colours.shade, colour(0xC0C0C0));
        }
    }
    EXPECT_DOUBLE_EQ(*form->charts()[6]->data().value(1, 0), 21.50);
    EXPECT_DOUBLE_EQ(*form->charts()[6]->data().value(2, 0), 19.90);
}

// The charts of the two traditional forms: each pair's tiebreak totals as stored, "Aka" and "Ao" in their colours,
// the headers and axis titles ("Competition 2" has none) and the axis style of each form.
TEST_F(KataForm, TraditionalChartsShowThePairsTiebreakTotals)
{
    struct Chart {
        const char* object;
        const char* header;
        const char* x;
        const char* y;
        int akaShadow, aoPen, aoShadow; // RGB
    };
    struct Case {
        const QString& form;
        int axisStyle;
        std::vector<Chart> charts;
    };
    const Case cases[] = {
        {kTraditional,
         4,
         {{"ThisGraph4", "Competitors 1 & 2", "Finals results", "Technical and athletic scored", 0xD3D3D3, 0xC0C0FF,
           0xFFFFFF},
          {"ThisGraph30", "Competitors 3 & 4", "", "", 0xD3D3D3, 0xC0C0FF, 0xD3D3D3},
          {"ThisGraph31", "Competitors 5 & 6", "Finals results", "Technical and athletic scored", 0xC0C0C0, 0xC0C0FF,
           0xC0C0C0},
          {"ThisGraph32", "Competitors 7 & 8", "Finals results", "Technical and athletic scored", 0xC0C0C0, 0xC0C0FF,
           0xC0C0C0}}},
        {kTraditionalTeam,
         5,
         {{"ThisGraph4", "Competitors 1 & 2", "Finals results", "Technical and athletic", 0xC0C0C0, 0x000040,
           0xC0C0C0}}},
    };
    const auto colour = [](int rgb) { return decimalColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        const std::int64_t id = storeEvent([](Record& r) {
            seatTechnical(r, 1, "Red", "8.00 7.50 7.80 8.20 7.90");
            seatTechnical(r, 2, "Blue", "7.00 7.20 7.40 7.60 7.80");
            r.set(f::KE::KTDBOXAC1, DecimalValue::fromInt(1));
        });
        open(id, Request::Change, c.form);
        ASSERT_EQ(form->charts().size(), c.charts.size());
        press(ctl::save);
        qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(1);
        QApplication::processEvents();
        for (size_t i = 0; i < c.charts.size(); ++i) {
            const Chart& e = c.charts[i];
            const ProgramGraph& g = *form->charts()[i];
            SCOPED_TRACE(e.object);
            EXPECT_EQ(form->vars().get(QString::fromLatin1(e.object) + ":ClickedOnSetNumber"), Value(std::int64_t{0}));
            EXPECT_EQ(g.header(), e.header);
            EXPECT_EQ(g.xAxisTitle(), e.x);
            EXPECT_EQ(g.yAxisTitle(), e.y);
            EXPECT_EQ(g.look().axisStyle, c.axisStyle);
            EXPECT_EQ(g.setStyle(1).description, "Aka");
            EXPECT_EQ(g.setStyle(2).description, "Ao");
            EXPECT_TRUE(g.setStyle(1).dataLabels);
            EXPECT_EQ(g.setStyle(1).colours.pen, colour(0xFFC0C0));
            EXPECT_EQ(g.setStyle(1).colours.fill, colour(0xFF0000));
            EXPECT_EQ(g.setStyle(1).colours.shadow, colour(e.akaShadow));
            EXPECT_EQ(g.setStyle(2).colours.pen, colour(e.aoPen));
            EXPECT_EQ(g.setStyle(2).colours.fill, colour(0x0000FF));
            EXPECT_EQ(g.setStyle(2).colours.shadow, colour(e.aoShadow));
        }
        const GraphData& pair = form->charts()[0]->data();
        ASSERT_EQ(pair.pointCount(), 1);
        EXPECT_EQ(pair.pointName(0), "Competition 1");
        EXPECT_DOUBLE_EQ(*pair.value(1, 0), 31.90) << "Aka's total with its ticked Alto";
        EXPECT_DOUBLE_EQ(*pair.value(2, 0), 22.20);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The five-judge eight-competitor form: opened to view it writes nothing from any button; "Get Result" and "Print"
// are usable at opening; "Save Results" waits for "Get Result" at opening and after a judge's card press; it keeps what
// the cards stored meanwhile, drops the highest and the lowest, adds back the one a switch keeps (judge 4's and
// judge 5's athletic scores, ticked here or given by their cards, counting at exactly 1), shows the highest, the
// lowest and the result in judges 1 to 3's athletic scores, places the competitors and keeps the kind 508. It opens
// with no defaults.
TEST_F(KataForm, FiveJudgeEightFormKeepsTheCardsScoresAndTheSwitches)
{
    const QString kFiveEight = QStringLiteral("UpdateKataEvent5C8");
    {
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Ana"));
            r.setText(f::KE::JUEZ1TC1, QStringLiteral("8.00"));
        });
        const Record before = stored(id);
        open(id, Request::View, kFiveEight);
        for (const QString& c :
             {ctl::registerAll, ctl::updateChart, ctl::save, ctl::cardButton(1), ctl::drawForm, ctl::ok})
            press(c);
        const Record after = stored(id);
        EXPECT_EQ(after.version(), before.version());
        EXPECT_EQ(after.values(), before.values());
        EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    }

    rt->registerProcedure(QStringLiteral("BrowseCardJuez131"), [](Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("BrowseCardJuez131"));
    });
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana"));
        r.set(f::KE::APPELIDOCOMPETIDOR1, QStringLiteral("Ruiz"));
        r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Ben"));
        r.set(f::KE::APPELIDOCOMPETIDOR2, QStringLiteral("Cruz"));
        r.set(f::KE::CARDMANUAL5, DecimalValue::fromInt(1));
        r.set(f::KE::KEYDE357, DecimalValue::fromInt(508));
    });
    open(id, Request::Change, kFiveEight);
    // the form fills no default: the event's code, modality, category, division and tatami stay empty
    for (const db::Field& f :
         {f::KE::CODIGOEVENTO, f::KE::MODALIDAD, f::KE::CATEGORIACODE, f::KE::DIVICION, f::KE::TATAMIMATSNO})
        EXPECT_TRUE(stored(id).str(f).trimmed().isEmpty()) << f.index;
    EXPECT_TRUE(widget(ctl::updateChart)->isEnabled());
    EXPECT_TRUE(widget(ctl::print8)->isEnabled());
    EXPECT_FALSE(widget(ctl::save)->isEnabled()) << "until \"Get Result\" reads the stored scores";
    ASSERT_EQ(form->charts().size(), 4u);

    press(ctl::cardButton(3));
    EXPECT_FALSE(widget(ctl::save)->isEnabled());
    const char* slot1[] = {"9.00", "8.50", "8.50", "8.00", "8.00"};
    for (int judge = 1; judge <= 5; ++judge) {
        storeCard(*other, id, judge, 1, slot1[judge - 1], "7.00");
        // Ben's switches from the cards of judges 4 and 5: 1.00 keeps his highest, 0.50 keeps nothing
        storeCard(*other, id, judge, 2, judge == 1 ? "9.00" : "8.00", judge == 4 ? "1.00" : judge == 5 ? "0.50" : "7");
    }
    press(ctl::updateChart);
    EXPECT_TRUE(widget(ctl::save)->isEnabled());
    press(QStringLiteral("?KE:JUEZ4AC1")); // keep Ana's highest

    storeCard(*other, id, 1, 3, "5.00", "5.00"); // a card stored after the last reading
    press(ctl::save);
    const Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ1TC3).toString(2), "5.00");
    EXPECT_EQ(r.dec(f::KE::JUEZ1AC3).toString(2), "5.00");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "34.00");
    EXPECT_EQ(r.dec(f::KE::JUEZ1AC1).toString(2), "9.00");
    EXPECT_EQ(r.dec(f::KE::JUEZ2AC1).toString(2), "8.00");
    EXPECT_EQ(r.dec(f::KE::JUEZ3AC1).toString(2), "34.00");
    EXPECT_EQ(r.dec(f::KE::JUEZ4AC1).toString(2), "1.00");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "33.00"); // 24.00 and the kept 9.00
    EXPECT_EQ(r.dec(f::KE::JUEZ5AC2).toString(2), "0.50");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Ben Cruz");
    EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1).toString(2), "33.00");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(508));
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

// ----------------------------------------------------------------------------------------- team kata bouts

namespace {

// The bouts' own controls: the five-judge form has "Get Result" on its second tab and "Reset" in the top row, the
// others the other way round.
struct BoutControls {
    const QString& form;
    QString reread, reset;
};
const BoutControls kBouts[] = {{kBout5, QStringLiteral("?BUTTON2:3"), QStringLiteral("?BUTTON2:2")},
                               {kBout3, QStringLiteral("?BUTTON2:2"), QStringLiteral("?BUTTON2:3")},
                               {kBout7, QStringLiteral("?BUTTON2:2"), QStringLiteral("?BUTTON2:3")}};

void seatSides(Record& r)
{
    r.set(f::KE::REGISTRACIONCOMPETIDOR1, QStringLiteral("Norte"));
    r.set(f::KE::REGISTRACIONCAPELLIDO1, QStringLiteral("Uno"));
    r.set(f::KE::REGISTRACIONCOMPETIDOR2, QStringLiteral("Sur"));
    r.set(f::KE::REGISTRACIONCAPELLIDO2, QStringLiteral("Dos"));
}

} // namespace

// Opened to view, no bout form writes: not its defaults, not from any button (the view disables them).
TEST_F(KataForm, BoutFormsOpenedToViewWriteNothing)
{
    for (const BoutControls& b : kBouts) {
        SCOPED_TRACE(b.form.toStdString());
        const std::int64_t id = storeEvent([](Record& r) {
            seatSides(r);
            r.setText(f::KE::JUEZ1TC1, QStringLiteral("8.00"));
        });
        const Record before = stored(id);
        open(id, Request::View, b.form);
        EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("View Record"));
        for (const QString& c : {ctl::registerAll, b.reread, b.reset, ctl::save, ctl::print8, ctl::ok})
            press(c);
        expectViewLeftAlone(id, before);
    }
}

// Cancel on a new five-judge bout that nobody touched: the defaults its opening filled count as a change, so it asks;
// "No" keeps the window, "Yes" closes it and the bout added for it is gone.
TEST_F(KataForm, CancelOnAnUntouchedNewFiveJudgeBoutAsksFirst)
{
    ctx->table(t::KataEvent).rec().clear();
    ASSERT_TRUE(ctx->table(t::KataEvent).prime().ok()); // as the list's Insert primes it
    ASSERT_NO_FATAL_FAILURE(callForm(kBout5, Request::Insert));
    const std::int64_t id = form->table().rec().lng(f::KE::NUMERODECOMPETICION);
    EXPECT_EQ(stored(id).str(f::KE::TATAMIMATSNO), QStringLiteral("TATAMI MAT 1")); // the defaults, written
    answer = 1;                                                                     // "&No"
    press(ctl::cancel);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, fw::formtext::confirmCancelTitle);
    EXPECT_EQ(messages[0].text, fw::formtext::confirmCancel);
    EXPECT_FALSE(form->isFinished());
    answer = 0; // "&Yes"
    press(ctl::cancel);
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(response, Response::Cancelled);
    Table& t = other->table(t::KataEvent);
    t.rec().clear();
    t.rec().set(f::KE::NUMERODECOMPETICION, id);
    EXPECT_FALSE(t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok()) << "the new bout is gone";
}

// Each bout form's event block and sides take the widths of their own window: a typed entry as many characters as
// its picture gives, and never fewer than its field keeps.
TEST_F(KataForm, BoutFormsTakeTheirOwnEntryWidths)
{
    struct Case {
        const QString& form;
        const char* control;
        const char* picture;
        int takes; // the characters the entry lets be typed
    };
    const Case cases[] = {
        {kBout5, "?KE:NOMBREDEEVENTO", "@s50", 50}, {kBout5, "?KE:REGION", "@s60", 60},
        {kBout5, "?KE:DIVICION", "@s20", 45},       {kBout5, "?KE:KATAC1", "@s35", 35},
        {kBout3, "?KE:NOMBREDEEVENTO", "@s60", 60}, {kBout3, "?KE:REGION", "@s40", 40},
        {kBout3, "?KE:MUNICIPIO", "@s20", 50},      {kBout3, "?KE:DIVICION", "@s30", 45},
        {kBout3, "?KE:MODALIDAD", "@s30", 45},      {kBout3, "?KE:CATEGORIACODE", "@s20", 45},
        {kBout3, "?KE:KATAC2", "@s20", 20},         {kBout3, "?KE:PAISC1", "@s20", 20},
        {kBout7, "?KE:NOMBREDEEVENTO", "@s50", 50}, {kBout7, "?KE:REGION", "@s40", 40},
        {kBout7, "?KE:MUNICIPIO", "@s40", 50},      {kBout7, "?KE:MODALIDAD", "@s30", 45},
        {kBout7, "?KE:DIVICION", "@s30", 45},       {kBout7, "?KE:CATEGORIACODE", "@s30", 45},
        {kBout7, "?KE:KATAC1", "@s40", 40},         {kBout7, "?KE:PAISC2", "@s40", 40},
    };
    const std::int64_t id = storeEvent([](Record& r) { seatSides(r); });
    for (const QString* shown : {&kBout5, &kBout3, &kBout7}) {
        open(id, Request::View, *shown);
        for (const Case& c : cases) {
            if (&c.form != shown)
                continue;
            SCOPED_TRACE(shown->toStdString() + " " + c.control);
            const QString name = QString::fromLatin1(c.control);
            ASSERT_TRUE(form->window()->declOf(name));
            EXPECT_EQ(form->window()->declOf(name)->picture, QLatin1String(c.picture));
            auto* edit = qobject_cast<QLineEdit*>(widget(name));
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->maxLength(), c.takes);
        }
        form->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The team kata bout's chart shows a plain back wall; the other bouts' walls shade as their schemes say.
TEST_F(KataForm, OnlyTheFiveJudgeBoutsChartHasAPlainBackWall)
{
    const std::int64_t id = storeEvent([](Record& r) { seatSides(r); });
    for (const BoutControls& b : kBouts) {
        SCOPED_TRACE(b.form.toStdString());
        open(id, Request::View, b.form);
        qobject_cast<QTabWidget*>(widget(ctl::sheet))->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_EQ(form->charts().size(), 1u);
        ProgramGraph& g = *form->charts()[0];
        g.draw();
        const bool plain = &b.form == &kBout5;
        EXPECT_EQ(g.look().shadeBack, !plain);
        EXPECT_EQ(g.chart()->plotAreaBackgroundBrush().gradient() == nullptr, plain);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The five-judge bout: opening fills the bout's defaults; "Register the competitors WKF" names the sides; "Save
// Results" scores them from the judges' stored scores with the ticked tiebreaker box and shows "WIN" beside the
// winner; a card stored afterwards (its athletic score too) changes neither the shown nor the stored total; "Reset"
// clears the sides on the window only.
TEST_F(KataForm, FiveJudgeBoutScoresTheSidesAndKeepsTheSavedTotal)
{
    registerTeams();
    const std::int64_t id = storeEvent([](Record& r) {
        seatSides(r);
        r.set(f::KE::KEYDE357, DecimalValue::fromInt(502));
    });
    open(id, Request::Change, kBout5);
    EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("Record Will Be Changed"));
    Record r = stored(id);
    EXPECT_EQ(r.str(f::KE::COLORROJO), "AKA");
    EXPECT_EQ(r.str(f::KE::COLORAZUL), "AO");
    EXPECT_EQ(r.str(f::KE::MODALIDAD), "Kata Equipo");
    EXPECT_EQ(r.str(f::KE::CODIGOEVENTO), kTournament);
    EXPECT_TRUE(widget(ctl::save)->isEnabled());
    EXPECT_TRUE(widget(ctl::winAka)->isHidden());
    EXPECT_TRUE(widget(QStringLiteral("?WIN2B"))->isHidden());
    ASSERT_EQ(form->charts().size(), 1u);

    press(ctl::registerAll);
    EXPECT_EQ(stored(id).str(f::KE::NOMBRECOMPETIDOR1), "Norte");
    EXPECT_EQ(stored(id).str(f::KE::APPELIDOCOMPETIDOR2), "Dos");

    const char* aka[] = {"8.00", "7.50", "7.80", "8.20", "7.90"};
    const char* ao[] = {"8.20", "7.50", "7.80", "8.00", "7.90"};
    for (int judge = 1; judge <= 5; ++judge) {
        storeCard(*other, id, judge, 1, aka[judge - 1], "9.10"); // athletic 9.10: never a box, a high or a total
        storeCard(*other, id, judge, 2, ao[judge - 1], "1.00");
    }
    press(QStringLiteral("?BUTTON2:3")); // "Get Result"
    press(ctl::save);
    r = stored(id);
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "23.70");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), "23.70");
    EXPECT_TRUE(widget(ctl::winAka)->isHidden() && widget(QStringLiteral("?WIN2B"))->isHidden()) << "a draw";
    EXPECT_EQ(r.dec(f::KE::DESPLEGAEMPATES1).toString(2), "2.00");

    press(QStringLiteral("?KE:KTDBOXBC1")); // Aka's "BAJO:" box settles the draw
    press(ctl::save);
    r = stored(id);
    EXPECT_EQ(r.dec(f::KE::KTDESEAC1).toString(2), "8.20");
    EXPECT_EQ(r.dec(f::KE::KTDESEBC1).toString(2), "7.50");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), "31.20");
    EXPECT_EQ(r.dec(f::KE::JUEZ1AC1).toString(2), "9.10");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), "Norte Uno");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE), "Sur Dos");
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(502));
    EXPECT_FALSE(widget(ctl::winAka)->isHidden());
    EXPECT_TRUE(widget(QStringLiteral("?WIN2B"))->isHidden());
    EXPECT_DOUBLE_EQ(chartValue(1), 31.20);

    // "Print" prints the bout (its two sides and result), not the sixteen-competitor final's sheet
    const QString boutSheet = QStringLiteral("ReportKata5Jueces2");
    registerReport(*rt, boutSheet, [boutSheet] { return arenadesk::results::resultReport(boutSheet); });
    press(ctl::print8);
    EXPECT_EQ(database->globals().lng(g::GLO_PrintKataJ5), id);
    QStringList open;
    for (const Procedure* p : rt->openProcedures())
        open << p->name();
    EXPECT_TRUE(open.contains(boutSheet)) << open.join(' ').toStdString();
    EXPECT_FALSE(open.contains(QStringLiteral("ReportKata5JuecesWin")));

    storeCard(*other, id, 3, 1, "9.90", "9.90"); // after "Save Results"
    press(QStringLiteral("?BUTTON2:3"));
    EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1).toString(2), "31.20");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:RESULTADOC1:2")))->text().trimmed(), "31.20");
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(widget(QStringLiteral("?KE:KTDBOXAC1")))->isChecked());

    press(QStringLiteral("?BUTTON2:2")); // "Reset"
    EXPECT_TRUE(buffer().str(f::KE::NOMBRECOMPETIDOR1).isEmpty());
    EXPECT_TRUE(buffer().dec(f::KE::JUEZ1TC2).isZero());
    EXPECT_TRUE(buffer().dec(f::KE::KTDBOXBC1).isZero());
    EXPECT_TRUE(widget(ctl::winAka)->isHidden());
    EXPECT_EQ(buffer().str(f::KE::CODIGOEVENTO), kTournament) << "the event's own data stays";
    EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1).toString(2), "31.20") << "nothing written";
    EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

// The three- and seven-judge bouts: "Get Result" and "Print" usable at opening, "Save Results" only after "Get
// Result"; the panel's scoring of the judges' stored scores (a card stored after the reading kept), the winner, the
// kind marked and the chart of the two totals; the seven-judge form's tick leaves the entry being typed in as it is.
TEST_F(KataForm, ThreeAndSevenJudgeBoutsScoreTheirPanel)
{
    struct Case {
        const QString& form;
        int judges;
        const char *aka, *ao; // every judge's technical and athletic score
        const char *akaTotal, *aoTotal;
        fw::GraphType chart;
    };
    registerTeams();
    for (const Case& c : {Case{kBout3, 3, "8.00", "9.00", "24.00", "27.00", fw::GraphType::Bar},
                          Case{kBout7, 7, "9.00", "8.00", "27.00", "24.00", fw::GraphType::Pareto}}) {
        SCOPED_TRACE(c.form.toStdString());
        messages.clear();
        const std::int64_t id = storeEvent([](Record& r) {
            seatSides(r);
            r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Norte"));
            r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Sur"));
        });
        open(id, Request::Change, c.form);
        EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("Record Will Be Changed  (%1)").arg(id));
        EXPECT_FALSE(widget(ctl::save)->isEnabled());
        EXPECT_TRUE(widget(QStringLiteral("?BUTTON2:2"))->isEnabled());
        EXPECT_TRUE(widget(ctl::print8)->isEnabled());
        ASSERT_EQ(form->charts().size(), 1u);
        EXPECT_EQ(form->charts()[0]->type(), c.chart);
        if (c.judges == 7) { // "Reset" stands in the row of buttons while the second tab is shown
            auto* sheet = qobject_cast<QTabWidget*>(widget(ctl::sheet));
            ASSERT_TRUE(sheet);
            EXPECT_TRUE(widget(QStringLiteral("?BUTTON2:3"))->isHidden());
            sheet->setCurrentIndex(1);
            EXPECT_FALSE(widget(QStringLiteral("?BUTTON2:3"))->isHidden());
            EXPECT_EQ(widget(QStringLiteral("?BUTTON2:3"))->parentWidget(), form->window()->widget());
            sheet->setCurrentIndex(0);
            EXPECT_TRUE(widget(QStringLiteral("?BUTTON2:3"))->isHidden());
        }

        for (int judge = 1; judge <= c.judges; ++judge) {
            storeCard(*other, id, judge, 1, c.aka, c.aka);
            storeCard(*other, id, judge, 2, c.ao, c.ao);
        }
        press(QStringLiteral("?BUTTON2:2"));
        EXPECT_TRUE(widget(ctl::save)->isEnabled());
        if (c.judges == 7) {
            // the tick redisplays nothing that is being typed
            type(QStringLiteral("?KE:JUEZ1TC1"), QStringLiteral("5.5"));
            form->window()->post({fw::EventKind::Timer, {}});
            QApplication::processEvents();
            EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:JUEZ1TC1")))->text(), "5.5");
            type(QStringLiteral("?KE:JUEZ1TC1"), QStringLiteral("9.00"));
        }
        storeCard(*other, id, 2, 2, c.ao, "4.44"); // a card stored after the reading: kept by the save
        press(ctl::save);
        const Record r = stored(id);
        EXPECT_EQ(r.dec(f::KE::JUEZ2AC2).toString(2), "4.44");
        EXPECT_EQ(r.dec(f::KE::RESULTADOC1).toString(2), c.akaTotal);
        EXPECT_EQ(r.dec(f::KE::RESULTADOC2).toString(2), c.aoTotal);
        EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(c.judges * 100 + 2)) << "the panel's bouts";
        const bool akaWins = QString::fromLatin1(c.akaTotal) > QString::fromLatin1(c.aoTotal);
        EXPECT_EQ(widget(ctl::winAka)->isHidden(), !akaWins);
        EXPECT_EQ(widget(QStringLiteral("?WIN2B"))->isHidden(), akaWins);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE), akaWins ? "Norte" : "Sur");
        EXPECT_DOUBLE_EQ(chartValue(1), QString::fromLatin1(c.akaTotal).toDouble());
        EXPECT_TRUE(messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The marker a tie leaves in a place's name shows whole in the places of every kata form (where the entry is too
// narrow for it, in a smaller size of its font); a name typed over it takes the designed size again.
TEST_F(KataForm, PlacesShowTheManualResultMarkerWhole)
{
    using namespace arenadesk::kata16;
    static const char* const stems[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    for (const QString& name : {kForm, kElite, kThreeJudgesSixteenFormName, kThreeJudgesFormName, kSevenJudgesFormName,
                                kFiveJudgesEightFormName, kTraditionalFormName}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id = storeEvent([](Record& r) {
            for (const char* stem : stems)
                for (const char* group : {"", "FINAL"})
                    r.set(r.indexOf(std::string(stem) + "LUGARNOMBRE" + group),
                          QString::fromLatin1(kata::kManualResult));
        });
        open(id, Request::Change, name);
        ASSERT_TRUE(form);
        int shown = 0;
        for (const char* stem : stems)
            for (const char* group : {"", "FINAL"}) {
                auto* entry = qobject_cast<QLineEdit*>(
                    widget(QStringLiteral("?KE:%1LUGARNOMBRE%2").arg(QLatin1String(stem), QLatin1String(group))));
                if (!entry || !entry->text().contains(QLatin1String("Manual")))
                    continue;
                ++shown;
                EXPECT_TRUE(test::showsWholeText(entry)) << stem << group;
            }
        EXPECT_GE(shown, 4) << "the four places at least";
        auto* gold = qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:PRIMERLUGARNOMBRE")));
        ASSERT_TRUE(gold);
        gold->setText(QStringLiteral("Ana"));
        EXPECT_EQ(gold->font().pointSizeF(), form->window()->widget()->font().pointSizeF());
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}
