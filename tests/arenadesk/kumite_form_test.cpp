// The eight-competitor bracket form against a temporary data folder: view mode stores nothing, the opening
// defaults, the partner rule of a result box, the draw with its registration, an event of another size, and two
// draws at once in RandomPic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/kumite.h"
#include "arenadesk/kumite/random_pic.h"
#include "arenadesk/kumite/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "framework/builder.h"
#include "bracket_form_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kForm = QStringLiteral("UpdateKumiteIndividual");

class KumiteForm : public test::BracketFormTest {
protected:
    KumiteForm() : BracketFormTest(kForm, {"KumiteIndividual", "Competidor", "TournamentList", "RandomPic"}) {}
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
    for (const char* c : {"?KE24:RESULTADOC1B", "?BUTTON16", "?BUTTON6", "?SAVE", "?OK"})
        press(QString::fromLatin1(c));
    EXPECT_EQ(stored(id).values(), before.values());
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QString());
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

TEST_F(KumiteForm, RandomSelectDrawsTheCategoryAndRegistrarFillsTheChart)
{
    for (int n = 1; n <= 6; ++n)
        addCompetitor(QStringLiteral("Fighter %1").arg(n), QStringLiteral("Dojo %1").arg(n));
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
        r.set(f::KE24::CATEGORIA, QStringLiteral("Senior"));
        r.set(f::KE24::DIVICION, QStringLiteral("Male"));
    });
    open(id, Request::Change);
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

} // namespace
