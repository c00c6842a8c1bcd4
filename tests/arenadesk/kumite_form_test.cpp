// The eight-competitor bracket form against a temporary data folder: view mode stores nothing, the opening
// defaults, the partner rule of a result box, the draw with its registration, an event of another size, and two
// draws at once in RandomPic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/random_pic.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/RandomPic.h"
#include "database/fields/TournamentList.h"
#include "framework/builder.h"
#include "bracket_form_fixture.h"
#include "form_fixtures.h"
#include "support/declared_texts.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kForm = QStringLiteral("UpdateKumiteIndividual");

class KumiteForm : public test::BracketFormTest {
protected:
    KumiteForm() : BracketFormTest(kForm, {"KumiteIndividual", "Competidor", "TournamentList", "RandomPic"}) {}

    // `competitors` senior men of dojos of their own, and their event with the registrar's box ticked, opened for
    // change; gives the event's number.
    std::int64_t openSeniorMaleEvent(int competitors)
    {
        for (int n = 1; n <= competitors; ++n)
            addCompetitor(QStringLiteral("Fighter %1").arg(n), QStringLiteral("Dojo %1").arg(n));
        const std::int64_t id = storeEvent([](Record& r) {
            r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
            r.set(f::KE24::CATEGORIA, QStringLiteral("Senior"));
            r.set(f::KE24::DIVICION, QStringLiteral("Male"));
        });
        open(id, Request::Change);
        return id;
    }
};

TEST_F(KumiteForm, ViewStoresNothingAndDisablesWhatWrites)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1)); });
    const Record before = stored(id);
    open(id, Request::View);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("Kumite Individual 8 Competidores"));
    for (const char* c : {"?BUTTON8", "?BUTTON9", "?BUTTON3", "?CALLLOOKUP", "?BUTTON16"})
        EXPECT_FALSE(enabled(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(enabled(QStringLiteral("?BUTTON1:2"))); // the registrar's buttons follow their box, also in view
    // "Random:" stays usable; stepped there, it stores nothing
    auto* random = qobject_cast<QAbstractSpinBox*>(form->window()->control(QStringLiteral("?KE24:RANDOM")));
    ASSERT_TRUE(random && random->isEnabled() && !random->isReadOnly());
    random->stepUp();
    press(QStringLiteral("?KE24:RANDOM"));
    for (const char* c : {"?KE24:RESULTADOC1B", "?BUTTON16", "?BUTTON6", "?SAVE", "?OK"})
        press(QString::fromLatin1(c));
    EXPECT_EQ(stored(id).values(), before.values());
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QString());
}

// Opened to view, "Close SB Windows:" still works: the flag alone is written, onto the event as stored.
TEST_F(KumiteForm, UnderViewTheCloseFlagBoxWritesTheFlagAlone)
{
    const std::int64_t id = storeEvent();
    open(id, Request::View);
    ASSERT_TRUE(form);
    const QString box = QStringLiteral("?KE24:CERRAR:2");
    ASSERT_TRUE(enabled(box));
    ctx->table(t::KumiteIndividual).rec().set(f::KE24::MODALIDAD, QStringLiteral("Not to be written"));
    Record before = stored(id);
    for (int value : {1, 0}) {
        SCOPED_TRACE(value);
        qobject_cast<QAbstractButton*>(form->window()->control(box))->click();
        const Record now = stored(id);
        EXPECT_EQ(flag(now, "CERRAR"), value);
        before.set(f::KE24::CERRAR, now.value(f::KE24::CERRAR));
        EXPECT_EQ(now.values(), before.values()) << "nothing but the flag";
    }
}

TEST_F(KumiteForm, OpeningStoresTheDefaultsAndAResultBoxStoresOneWinner)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::RESULTADOC1B, DecimalValue::fromInt(1)); });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QStringLiteral("Kumite Individual 8"));
    EXPECT_EQ(stored(id).str(f::KE24::CODIGODEEVENTO), kTournament);
    EXPECT_EQ(stored(id).str(f::KE24::TATAMIMATSNO), QStringLiteral("TATAMI MAT 1"));
    EXPECT_FALSE(enabled(QStringLiteral("?KE24:RESULTADOC2B"))); // the partner of a checked box
    // A scoreboard stores a semi-final result meanwhile; the form's writes leave it.
    Table& t = other->table(t::KumiteIndividual);
    t.rec() = stored(id);
    t.rec().set(f::KE24::RRONDAA2R, DecimalValue::fromInt(1));
    ASSERT_TRUE(t.update().ok());
    press(QStringLiteral("?KE24:RESULTADOC1B")); // unchecked
    press(QStringLiteral("?KE24:RESULTADOC2B")); // checked: the partner loses first
    const Record r = stored(id);
    EXPECT_EQ(flag(r, "RESULTADOC1B"), 0);
    EXPECT_EQ(flag(r, "RESULTADOC2B"), 1);
    EXPECT_EQ(flag(r, "RRONDAA2R"), 1);
}

// Another station makes another tournament active after this program started: the next form opened takes its code
// as the event's default.
TEST_F(KumiteForm, ATournamentMadeActiveElsewhereFillsTheNextFormsDefaults)
{
    Table& tol = other->table(t::TournamentList);
    tol.rec().clear();
    tol.rec().set(f::TOL::CODIGODEEVENTO, QStringLiteral("AUTUMN26"));
    tol.rec().set(f::TOL::ACTIVETOURNAMENT, DecimalValue::fromInt(1));
    ASSERT_TRUE(tol.insert().ok());
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).str(f::KE24::CODIGODEEVENTO), QStringLiteral("AUTUMN26"));
}

TEST_F(KumiteForm, RandomSelectDrawsTheCategoryAndRegistrarFillsTheChart)
{
    const std::int64_t id = openSeniorMaleEvent(6);
    ASSERT_TRUE(form);
    press(QStringLiteral("?BUTTON1:2"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    press(QStringLiteral("?BUTTON2"));
    const auto drawn = kumite::registrations(stored(id), 8);
    int byes = 0;
    for (const auto& e : drawn)
        byes += e.isBye();
    EXPECT_EQ(byes, 2);
    EXPECT_EQ(stored(id).str(f::KE24::COMPETIDOR1ROJOAZUL), drawn[0].name);
}

// "Registrar Competidores" on a new event with nobody to register has nothing to do: what the window holds (the
// "YES/NO Registrar" tick that enables it) is stored, but the event stays new (a killed program's blank row, which
// the next start removes; a Cancel withdraws it). With a registration typed in, its write keeps the event.
TEST_F(KumiteForm, RegistrarKeepsANewEventOnlyWhenItRegistersSomebody)
{
    for (const QString& name : {QString(), QStringLiteral("Fighter 1")}) {
        SCOPED_TRACE(name.toStdString());
        ctx->table(t::KumiteIndividual).rec().clear();
        host->call(kForm, Request::Insert, [this](Response x) { response = x; });
        QApplication::processEvents();
        form = rt->find(kForm);
        ASSERT_TRUE(form);
        const std::int64_t row = ctx->table(t::KumiteIndividual).rec().rowId();
        ASSERT_TRUE(database->newRows().holds("KumiteIndividual", row));
        press(QStringLiteral("?KE24:REGISRC1B"));
        ASSERT_TRUE(enabled(QStringLiteral("?BUTTON2")));
        qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?KE24:REGIS1ROJO:3")))->setText(name);
        press(QStringLiteral("?BUTTON2"));
        EXPECT_EQ(database->newRows().holds("KumiteIndividual", row), name.isEmpty());
        const Record r = stored(ctx->table(t::KumiteIndividual).rec().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL));
        EXPECT_EQ(text(r, "COMPETIDOR1ROJOAZUL"), name);
        EXPECT_EQ(flag(r, "REGISRC1B"), 1);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// Nine competitors: the two advice messages keep their closing empty line, then "Mas8"; the pass counter shows
// while the draw runs and hides after it; the finished draw leaves no row in RandomPic.
TEST_F(KumiteForm, TheDrawShowsItsCounterKeepsTheAdvicesEmptyLinesAndLeavesNoScratchRows)
{
    openSeniorMaleEvent(9);
    ASSERT_TRUE(form);
    QWidget* counter = form->window()->control(QStringLiteral("?BYECONUNT"));
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter->isHidden());
    // what the counter shows each time it is painted
    struct Watch : QObject {
        QStringList painted;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                if (auto* l = qobject_cast<QLineEdit*>(o))
                    painted << l->text().trimmed();
            return false;
        }
    } watch;
    counter->installEventFilter(&watch);
    press(QStringLiteral("?BUTTON1:2"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Son más de 8 Competidores\n"));
    EXPECT_EQ(messages[1].text, QStringLiteral("Fabo de dividirlos Manualmente.\n"));
    Procedure* mas8 = rt->find(QStringLiteral("Mas8"));
    ASSERT_TRUE(mas8);
    mas8->finish(Response::Completed);
    QApplication::processEvents();
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    EXPECT_TRUE(watch.painted.contains(QStringLiteral("2"))) << watch.painted.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(counter->isHidden());
    Table& pic = other->table(t::RandomPic);
    ASSERT_TRUE(pic.open().ok());
    pic.set(-1);
    EXPECT_FALSE(pic.next().ok()) << "no scratch rows left";
}

// A bout list closing puts on the chart what its bouts stored (the tick, the points, the bout number), and what
// the operator typed and has not stored stays.
TEST_F(KumiteForm, ABoutListClosingShowsWhatItsBoutsStored)
{
    boutListStores(QStringLiteral("BrowseScoreBoard"), {{"RESULTADOC1B", "1"}, {"PUNTOSC1", "3"}, {"RONDA1ACM1", "7"}});
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::NOMBREDELEVENTO, QStringLiteral("Copa")); });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    keyIn(form, QStringLiteral("?KE24:NOMBREDELEVENTO"), QStringLiteral("Copa Typed"));
    press(QStringLiteral("?BUTTON9"));
    Procedure* list = rt->find(QStringLiteral("BrowseScoreBoard"));
    ASSERT_TRUE(list);
    list->finish(Response::Completed);
    QApplication::processEvents();
    auto text = [this](const char* c) {
        return qobject_cast<QLineEdit*>(form->window()->control(QString::fromLatin1(c)))->text().trimmed();
    };
    EXPECT_TRUE(
        qobject_cast<QAbstractButton*>(form->window()->control(QStringLiteral("?KE24:RESULTADOC1B")))->isChecked());
    EXPECT_EQ(text("?KE24:PUNTOSC1"), "3");
    EXPECT_EQ(text("?KE24:RONDA1ACM1"), "7");
    EXPECT_EQ(text("?KE24:NOMBREDELEVENTO"), "Copa Typed");
    EXPECT_EQ(stored(id).str(f::KE24::NOMBREDELEVENTO).trimmed(), "Copa") << "typed, not stored yet";
    EXPECT_FALSE(enabled(QStringLiteral("?SAVE"))) << "\"Advance Key RESULTADO\" waits for \"Get Results\"";
}

TEST_F(KumiteForm, ACategoryTooLongToMatchSaysSo)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
        r.set(f::KE24::CATEGORIA, QStringLiteral("Senior Male Under Seventy-Five"));
    });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    press(QStringLiteral("?BUTTON1:2"));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QLatin1String("category")));
    EXPECT_EQ(kumite::registrations(stored(id), 8)[0].name, QString());
}

TEST_F(KumiteForm, AnEventOfAnotherSizeIsRefused)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::KEYDE4816, DecimalValue::fromInt(16)); });
    open(id, Request::Change);
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_FALSE(rt->find(kForm));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QLatin1String("16")));
}

TEST_F(KumiteForm, TwoDrawsAtOnceKeepTheirOwnRows)
{
    kumite::RandomPicScratch a(*ctx, kumite::seededRandom(1)), b(*other, kumite::seededRandom(1));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    const std::vector<kumite::Entry> first(8, {QStringLiteral("A"), QStringLiteral("Dojo A")});
    const std::vector<kumite::Entry> second(8, {QStringLiteral("B"), QStringLiteral("Dojo B")});
    ASSERT_TRUE(a.store(first));
    ASSERT_TRUE(b.store(second));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(a.place(n)->name, QStringLiteral("A"));
        EXPECT_EQ(b.place(n)->name, QStringLiteral("B"));
    }
    ASSERT_TRUE(a.store(second)); // a new draw of the first replaces only its own rows
    EXPECT_EQ(b.place(3)->name, QStringLiteral("B"));
}

TEST(KumiteFormLayout, GroupsAndHeadingsOfEachTabStayApartAndEveryPictureIsDrawn)
{
    for (const arenadesk::kumite::BracketProfile* profile :
         {&arenadesk::kumite::eightProfile(), &arenadesk::kumite::sixteenProfile()}) {
        const WindowDecl& w = profile->window;
        std::function<void(const std::vector<ControlDecl>&)> pictures = [&](const std::vector<ControlDecl>& controls) {
            for (const ControlDecl& c : controls) {
                if (!c.icon.isEmpty()) {
                    EXPECT_FALSE(WindowBuilder::assetPath(c.icon).isEmpty())
                        << c.name.toStdString() << " " << c.icon.toStdString();
                }
                pictures(c.children);
            }
        };
        pictures(w.controls);

        auto overlap = [](At a, At b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        for (const ControlDecl& sheet : w.controls)
            for (const ControlDecl& tab : sheet.children) {
                std::vector<const ControlDecl*> boxes; // the bout groups and the column headings
                for (const ControlDecl& c : tab.children)
                    if (c.kind == ControlKind::Group || c.kind == ControlKind::String)
                        boxes.push_back(&c);
                for (size_t i = 0; i < boxes.size(); ++i)
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(overlap(boxes[i]->at, boxes[j]->at))
                            << tab.text.toStdString() << ": \"" << boxes[i]->text.toStdString() << "\" and \""
                            << boxes[j]->text.toStdString() << "\"";
            }
    }
}

// Each bracket window's own texts and pictures where the six share one layout: how often a text stands on it, and
// the picture or text of a named control. No control stands past the window's edge.
TEST(KumiteFormLayout, EachWindowTakesItsOwnTextsAndPictures)
{
    namespace k = arenadesk::kumite;
    struct Count {
        const k::BracketProfile& profile;
        const char* text;
        int times;
    };
    const Count counts[] = {
        {k::sixteenProfile(), "Competidor 9:", 1},
        {k::sixteenProfile(), "Competidor 16:", 1},
        {k::sixteenProfile(), "Competidor9:", 0},
        {k::sixteenProfile(), "Competidor1:", 1},
        {k::sixteenProfile(), "Competitor Registration", 0},
        {k::eliteSixteenProfile(), "Competidor 16:", 1},
        {k::eliteSixteenProfile(), "Competitor Registration", 1},
        {k::eliteSixteenProfile(), "Name:", 16},
        {k::eliteSixteenProfile(), "&Dojo:", 16},
        {k::eightProfile(), "Points:", 0},
        {k::eliteEightProfile(), "Competitor Registration", 1},
        {k::eliteEightProfile(), "Points:", 22}, // every slot of tabs 2 and 3
        {k::fourProfile(), "2nd Round B Key Competition:", 1},
        {k::fourProfile(), "Ganador:", 2}, // once on each of tabs 2 and 3
        {k::eliteFourProfile(), "2nd Round B Key Competition:", 1},
        {k::eliteFourProfile(), "Ganador:", 3},
        {k::eliteFourProfile(), "Competitor Registration", 1},
    };
    auto each = [](const std::vector<ControlDecl>& list, const auto& f) {
        auto walk = [&f](const std::vector<ControlDecl>& l, const auto& self) -> void {
            for (const ControlDecl& c : l) {
                f(c);
                self(c.children, self);
            }
        };
        walk(list, walk);
    };
    for (const Count& c : counts) {
        int n = 0;
        each(c.profile.window.controls, [&](const ControlDecl& d) { n += d.text == QLatin1String(c.text); });
        EXPECT_EQ(n, c.times) << c.profile.window.procedure.toStdString() << " \"" << c.text << "\"";
    }
    struct Named {
        const k::BracketProfile& profile;
        const char* control;
        const char* text;
        const char* icon;
    };
    const Named named[] = {
        {k::eliteSixteenProfile(), "?OK", "&OK", "WAOK.ICO"},
        {k::eliteSixteenProfile(), "?CANCEL", "&Cancel", "WACANCEL.ICO"},
        {k::eliteSixteenProfile(), "?CALLLOOKUP:2", "?", ""},
        {k::eliteEightProfile(), "?OK", "&OK", "WAOK.ICO"},
        {k::eliteFourProfile(), "?CANCEL", "&Cancel", "WACANCEL.ICO"},
        {k::eliteFourProfile(), "?SAVE", "SAVE Event And Continue", "SAVE.ICO"},
        {k::fourProfile(), "?OK", "&OK", ""},
        {k::fourProfile(), "?SAVE", "SAVE Event And Continue", ""},
        {k::sixteenProfile(), "?CALLLOOKUP:5", "...", ""},
    };
    for (const Named& c : named) {
        SCOPED_TRACE(c.profile.window.procedure.toStdString() + " " + c.control);
        const ControlDecl* d = test::declaredControl(c.profile.window.controls, QString::fromLatin1(c.control));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->text, QString::fromLatin1(c.text));
        EXPECT_EQ(d->icon, QString::fromLatin1(c.icon));
    }
    for (const k::BracketProfile* p : {&k::fourProfile(), &k::eliteFourProfile(), &k::eightProfile(),
                                       &k::eliteEightProfile(), &k::sixteenProfile(), &k::eliteSixteenProfile()}) {
        const WindowDecl& w = p->window;
        each(w.controls, [&w, p](const ControlDecl& d) {
            if (d.kind != ControlKind::Tab && !(d.flags & Hidden)) { // a hidden button may stand aside
                EXPECT_LE(d.at.x + d.at.w, w.at.w)
                    << w.procedure.toStdString() << " " << d.name.toStdString() << " " << d.text.toStdString();
            }
            // the eight-competitor chart's bout buttons are 19 by 19, the others' 12 by 12
            if (d.icon == QStringLiteral("kumite1.png")) {
                const int side = p == &k::eightProfile() ? 19 : 12;
                EXPECT_EQ(d.at.w, side) << w.procedure.toStdString() << " " << d.name.toStdString();
                EXPECT_EQ(d.at.h, side) << w.procedure.toStdString() << " " << d.name.toStdString();
            }
        });
    }
}

} // namespace

// ------------------------------------------------------------------------------------------------ lookups

namespace {

class KumiteLookups : public KumiteForm {
protected:
    void SetUp() override
    {
        KumiteForm::SetUp();
        test::registerStubPickers(*rt);
    }
};

} // namespace

// The bracket's lookups on the same engine as the kata forms: a found value or a picked row brings the register's
// spelling and what goes with it (a found one on acceptance only); a picker cancelled after entering or accepting
// the entry clears what the value would have brought; a cancelled picture button changes nothing; a bye is no
// competitor to look up.
TEST_F(KumiteLookups, ByTriggerAndAnswer)
{
    addCompetitor(QStringLiteral("Ana Lopez"), QStringLiteral("Shotokan"));
    {
        Table& tol = other->table(t::TournamentList);
        tol.rec().clear();
        tol.rec().set(f::TOL::CODIGODEEVENTO, QStringLiteral("OPEN25"));
        tol.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Open 2025"));
        tol.rec().set(f::TOL::DIRECCION, QStringLiteral("Calle 1"));
        ASSERT_TRUE(tol.insert().ok());
    }
    enum class Trigger { Entered, Accepted, Button };
    enum class Answer { Found, Completed, Cancelled, Bye };
    struct Place {
        const char* what;
        Field entry;
        const char* control;
        const char* button;
        const char* picker;
        Field related;
        const char* picked;  // the register's spelling of the value
        const char* brought; // what the related field takes from the reference row
    };
    const Place places[] = {
        {"registration 1", f::KE24::REGIS1ROJO, "?KE24:REGIS1ROJO:3", "?CALLLOOKUP:13", "SelectCompetidor",
         f::KE24::REGIS1DOJO, "Ana Lopez", "Shotokan"},
        {"event code", f::KE24::CODIGODEEVENTO, "?KE24:CODIGODEEVENTO", "?CALLLOOKUP", "SelectTournamentList",
         f::KE24::NOMBREDELEVENTO, "OPEN25", "Open 2025"},
    };
    struct Case {
        Trigger trigger;
        Answer answer;
    };
    const Case cases[] = {
        {Trigger::Entered, Answer::Found},      {Trigger::Entered, Answer::Completed},
        {Trigger::Entered, Answer::Cancelled},  {Trigger::Entered, Answer::Bye},
        {Trigger::Accepted, Answer::Found},     {Trigger::Accepted, Answer::Completed},
        {Trigger::Accepted, Answer::Cancelled}, {Trigger::Accepted, Answer::Bye},
        {Trigger::Button, Answer::Completed},   {Trigger::Button, Answer::Cancelled},
    };
    for (const Place& p : places) {
        const bool isEvent = p.entry == f::KE24::CODIGODEEVENTO;
        for (const Case& c : cases) {
            if (isEvent && c.answer == Answer::Bye)
                continue;
            SCOPED_TRACE(std::string(p.what) + ", trigger " + std::to_string(static_cast<int>(c.trigger)) +
                         ", answer " + std::to_string(static_cast<int>(c.answer)));
            const std::int64_t id = storeEvent([&](Record& r) {
                r.set(p.entry, QStringLiteral("Old"));
                r.set(p.related, QStringLiteral("Old"));
            });
            open(id, Request::Change);
            ASSERT_TRUE(form);
            const QString control = QString::fromLatin1(p.control);
            QString value = QStringLiteral("Zzz");
            if (c.answer == Answer::Found)
                value = QString::fromLatin1(p.picked).toLower(); // found in another case
            if (c.answer == Answer::Bye)
                value = QStringLiteral("BYE");
            auto* entry = qobject_cast<QLineEdit*>(form->window()->control(control));
            ASSERT_TRUE(entry);
            entry->setText(value);
            ASSERT_TRUE(form->window()->update());
            if (c.trigger == Trigger::Entered)
                form->window()->post({EventKind::Selected, control});
            else if (c.trigger == Trigger::Accepted)
                form->window()->post({EventKind::Accepted, control});
            else
                press(QString::fromLatin1(p.button));
            Procedure* picker = rt->find(QString::fromLatin1(p.picker));
            const bool opens = c.answer == Answer::Completed || c.answer == Answer::Cancelled;
            ASSERT_EQ(picker != nullptr, opens);
            if (picker) {
                if (c.answer == Answer::Completed) {
                    Table& src = other->table(isEvent ? t::TournamentList : t::Competidor);
                    src.rec().clear();
                    src.rec().set(isEvent ? f::TOL::CODIGODEEVENTO : f::CM::FULLNAMEC, QString::fromLatin1(p.picked));
                    ASSERT_TRUE(src.tryFetch(isEvent ? k::TOL::KEYCODIGODEEVENTO : k::CM::KEYFULLNAMEC).ok());
                    ctx->table(isEvent ? t::TournamentList : t::Competidor).rec() = src.rec();
                }
                picker->finish(c.answer == Answer::Completed ? Response::Completed : Response::Cancelled);
                QApplication::processEvents();
            }
            const Record& r = ctx->table(t::KumiteIndividual).rec();
            QString expectValue = value, expectRelated = QStringLiteral("Old");
            if (c.answer == Answer::Completed || (c.answer == Answer::Found && c.trigger == Trigger::Accepted)) {
                expectValue = QString::fromLatin1(p.picked);
                expectRelated = QString::fromLatin1(p.brought);
            }
            if (c.answer == Answer::Cancelled && c.trigger != Trigger::Button)
                expectRelated.clear();
            EXPECT_EQ(r.str(p.entry).trimmed(), expectValue);
            EXPECT_EQ(r.str(p.related).trimmed(), expectRelated);
            form->finish(Response::Cancelled);
            QApplication::processEvents();
        }
    }
}

// The active tournament's code given to a new event brings the tournament's date and names, as an accepted code
// does; an event whose code is left as it stands (typed again, then Tab) takes them where they are still blank.
TEST_F(KumiteLookups, AnEventCodeGivenOrLeftAsItIsBringsItsTournament)
{
    Table& tol = other->table(t::TournamentList);
    tol.rec().clear();
    tol.rec().set(f::TOL::CODIGODEEVENTO, kTournament);
    tol.rec().set(f::TOL::FECHAEVENTO, QDate(2026, 12, 20));
    tol.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Spring Open"));
    tol.rec().set(f::TOL::DIRECCION, QStringLiteral("Calle 1"));
    ASSERT_TRUE(tol.insert().ok());
    auto brought = [](const Record& r) {
        return r.date(f::KE24::FECHAEVENTO) == QDate(2026, 12, 20) &&
               r.str(f::KE24::NOMBREDELEVENTO).trimmed() == QStringLiteral("Spring Open") &&
               r.str(f::KE24::DIRECIONDELEVENTO).trimmed() == QStringLiteral("Calle 1");
    };
    const QString code = QStringLiteral("?KE24:CODIGODEEVENTO");

    const std::int64_t given = storeEvent();
    open(given, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(given).str(f::KE24::CODIGODEEVENTO).trimmed(), kTournament);
    EXPECT_TRUE(brought(stored(given))) << "stored with the opening's write";
    EXPECT_FALSE(rt->find(QStringLiteral("SelectTournamentList")));
    form->finish(Response::Cancelled);
    QApplication::processEvents();

    const struct {
        const char* what;
        const char* name; // the tournament name the event holds
        Request request;
        bool takes;
    } cases[] = {
        {"blank names: left as it is, the code brings them", "", Request::Change, true},
        {"a name of its own stays", "Our Cup", Request::Change, false},
        {"under view nothing is taken", "", Request::View, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t id = storeEvent([&](Record& r) {
            r.set(f::KE24::CODIGODEEVENTO, kTournament);
            r.set(f::KE24::NOMBREDELEVENTO, QString::fromLatin1(c.name));
        });
        open(id, c.request);
        ASSERT_TRUE(form);
        EXPECT_FALSE(brought(ctx->table(t::KumiteIndividual).rec())) << "an event's own code is not given";
        form->window()->post({EventKind::Selected, code});
        form->window()->post({EventKind::FocusLost, code});
        QApplication::processEvents();
        const Record& r = ctx->table(t::KumiteIndividual).rec();
        EXPECT_EQ(brought(r), c.takes);
        if (!c.takes) {
            EXPECT_EQ(r.str(f::KE24::NOMBREDELEVENTO).trimmed(), QString::fromLatin1(c.name));
        }
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// A blank event code on the sixteen-competitor form: entering it opens its picker once. Cancelled, the cursor stays
// in it; a click on the tab row that only brings the window back gives the cursor back to the code, which looks
// nothing up again, and the user goes on to key B's tab. Entered again after another control, it looks up again.
TEST_F(KumiteLookups, ABlankEventCodeLetsTheUserGoToAnotherTab)
{
    database->globals().set("ActiveTournamentCode", QString());
    setForm(QStringLiteral("UpdateKumiteIndividual16"));
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    QWidget* top = form->window()->widget();
    top->show();
    top->activateWindow();
    QApplication::processEvents();
    const QString code = QStringLiteral("?KE24:CODIGODEEVENTO");
    QWidget* entry = form->window()->control(code);
    ASSERT_TRUE(entry && entry->hasFocus());
    auto pickerOpen = [&] { return rt->find(QStringLiteral("SelectTournamentList")) != nullptr; };
    form->window()->post({EventKind::Selected, code}); // the cursor comes in
    QApplication::processEvents();
    ASSERT_TRUE(pickerOpen()) << "entering the blank code looks it up";
    rt->find(QStringLiteral("SelectTournamentList"))->finish(Response::Cancelled);
    QApplication::processEvents();
    EXPECT_FALSE(pickerOpen());

    auto* sheet = top->findChild<QTabWidget*>();
    ASSERT_TRUE(sheet);
    sheet->tabBar()->setFocus(Qt::MouseFocusReason); // the click on the tab row …
    entry->setFocus(Qt::OtherFocusReason);           // … brings the window to the front, its cursor where it was
    QApplication::processEvents();
    EXPECT_FALSE(pickerOpen()) << "the cursor given back is no new entering";
    int keyB = -1;
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->tabText(i).contains(QLatin1String("B Key")))
            keyB = i;
    ASSERT_GE(keyB, 0);
    QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(keyB).center());
    QApplication::processEvents();
    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(sheet->currentIndex(), keyB);

    form->window()->post({EventKind::Selected, QStringLiteral("?OK")});
    form->window()->post({EventKind::Selected, code});
    QApplication::processEvents();
    EXPECT_TRUE(pickerOpen()) << "entered again after another control";
    if (Procedure* p = rt->find(QStringLiteral("SelectTournamentList")))
        p->finish(Response::Cancelled);
    form->finish(Response::Cancelled);
    QApplication::processEvents();
}
