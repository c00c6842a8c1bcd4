/*
 * Fills the test database with tournament rows and hands back the key of each row it inserts.
 * SetUp opens the application and then makes `writer`, the thread context through which the add
 * methods reach their tables. Each add method clears a table's record buffer, fills it, inserts it
 * and reads the number from that same buffer, so after the call the buffer still holds the new row
 * and a test can change and update it. Numbered columns are reached through `put` by names built
 * at run time, the others by field constants.
 */
#include "results_fixture.h"

#include "arenadesk/procedures.h"
#include "database/kata_slots.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"

namespace qv::test {

using namespace qv::db;

namespace {

// Slot k of a kata event takes entry k - 1, so slot 16 is "Pia"; slot 1 is named by the caller
// instead.
const char* const kNames[] = {"Ana",  "Bea",  "Cruz", "Dora", "Eva", "Fe",  "Gil", "Hugo",
                              "Ines", "Juan", "Kai",  "Luz",  "Mar", "Noe", "Oto", "Pia"};

} // namespace

void ResultsTest::SetUp()
{
    // A fatal assertion inside openApp returns from openApp alone; the macro also leaves SetUp,
    // before `rt` and `database` are dereferenced below.
    ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {}, QStringLiteral("Arenadesk.INI")));
    arenadesk::registerProcedures(*rt);
    writer = std::make_unique<ThreadContext>(*database);
}

void ResultsTest::TearDown()
{
    // The context goes before the runtime, the reverse of the order in which SetUp used them.
    writer.reset();
    rt.reset();
}

void ResultsTest::put(Record& r, const std::string& field, const QString& text)
{
    const int i = r.indexOf(field);
    // An unknown column name gives a negative index and must not reach setText. The assertion
    // leaves just this function, so the caller carries on with its next field.
    ASSERT_GE(i, 0) << field;
    r.setText(i, text);
}

std::int64_t ResultsTest::addKataEvent(const QString& eventName, const QString& first, const QString& queue)
{
    Table& t = writer->table(t::KataEvent);
    // The buffer is reused from call to call; without the clear, values of the previous row would
    // go into the new one.
    t.rec().clear();
    Record& r = t.rec();
    r.set(f::KE::NOMBREDEEVENTO, eventName);
    r.set(f::KE::CODIGOEVENTO, QStringLiteral("QV26"));
    r.set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
    r.set(f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces"));
    r.set(f::KE::DIVICION, QStringLiteral("Junior"));
    r.set(f::KE::CATEGORIACODE, QStringLiteral("Azul"));
    r.set(f::KE::REGION, QStringLiteral("Norte"));
    r.set(f::KE::QUEUE, queue);
    for (int k = 1; k <= 16; ++k) {
        // The suffix has two spellings: `bare` for the name columns and `c` for kata, country,
        // marks and results. The registration column takes the plain number.
        const KataSlotSuffix s = kataSlotSuffix(0, k);
        const QString name = k == 1 ? first : QString::fromLatin1(kNames[k - 1]);
        put(r, "NOMBRECOMPETIDOR" + s.bare, name);
        put(r, "APPELIDOCOMPETIDOR" + s.bare, QStringLiteral("Apellido%1").arg(k));
        put(r, "REGISTRACIONCOMPETIDOR" + std::to_string(k), name);
        put(r, "KATA" + s.c, QStringLiteral("Kanku"));
        put(r, "PAIS" + s.c, QStringLiteral("PR"));
        // Slots 1 to 8 get seven marks of each sort, slots 9 to 16 five. Judge 3 gives 7.3 and 8.3
        // in every slot.
        for (int j = 1; j <= (k <= 8 ? 7 : 5); ++j) {
            put(r, "JUEZ" + std::to_string(j) + "T" + s.c, QStringLiteral("7.%1").arg(j));
            put(r, "JUEZ" + std::to_string(j) + "A" + s.c, QStringLiteral("8.%1").arg(j));
        }
        put(r, "RESULTADOT" + s.c, QStringLiteral("21.30"));
        put(r, "RESULTADOA" + s.c, QStringLiteral("24.60"));
        // Each slot has its own result, 41.25 for slot 1 up to 56.25 for slot 16, so a mixed-up
        // slot shows.
        put(r, "RESULTADO" + s.c, QStringLiteral("%1.25").arg(40 + k));
    }
    // Rounds F and D fill four slots and W two, with names such as "Final1" or "Win2".
    for (const auto& [round, word] : {std::pair{'F', "Final"}, std::pair{'W', "Win"}, std::pair{'D', "Draw"}})
        for (int k = 1; k <= (round == 'W' ? 2 : 4); ++k) {
            const KataSlotSuffix s = kataSlotSuffix(round, k);
            put(r, "NOMBRECOMPETIDOR" + s.bare, QStringLiteral("%1%2").arg(QLatin1String(word)).arg(k));
            put(r, "JUEZ3A" + s.c, QStringLiteral("9.3"));
            put(r, "RESULTADO" + s.c, QStringLiteral("3%1.50").arg(k));
        }
    const char* const places[] = {"PRIMERLUGAR", "SEGUNDOLUGAR", "TERCERLUGAR", "CUARTOLUGAR"};
    const char* const medals[] = {"Gold", "Silver", "Bronze", "Copper"};
    // Sixteen places in all; the empty group is the one without a suffix, so PRIMERLUGARNOMBRE
    // holds "Gold Quarter".
    for (const auto& [group, word] :
         {std::pair{"", "Quarter"}, std::pair{"FINAL", "Final"}, std::pair{"WIN", "Win"}, std::pair{"DRAW", "Draw"}})
        for (int i = 0; i < 4; ++i) {
            put(r, std::string(places[i]) + "NOMBRE" + group,
                QStringLiteral("%1 %2").arg(QLatin1String(medals[i]), QLatin1String(word)));
            put(r, std::string(places[i]) + "PUNTOS" + group, QStringLiteral("5%1.75").arg(i));
        }
    // An ASSERT cannot be used in a function that returns a value, so a failed insert is recorded
    // and the method still returns.
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(f::KE::NUMERODECOMPETICION);
}

std::int64_t ResultsTest::addTeamEvent(const QString& eventName, const QString& queue)
{
    Table& t = writer->table(t::KumiteEquipo5);
    t.rec().clear();
    Record& r = t.rec();
    r.set(f::KE212::NOMBREDELEVENTO, eventName);
    r.set(f::KE212::CODIGODEEVENTO, QStringLiteral("QV26"));
    r.set(f::KE212::CATEGORIA, QStringLiteral("Azul"));
    r.set(f::KE212::QUEUE, queue);
    // These four names are what the team queue list shows in its "Teams" cell; its test compares
    // them literally.
    put(r, "NOMBREDEEQUIPOE1R1A", QStringLiteral("Tigres"));
    put(r, "NOMBREDEEQUIPO2R1R", QStringLiteral("Leones"));
    put(r, "NOMBREDEEQUIPOE3R1A", QStringLiteral("Pumas"));
    put(r, "NOMBREDEEQUIPOE4R1R", QStringLiteral("Osos"));
    put(r, "NOMBREDEEQUIPOW1R3R", QStringLiteral("Finalista Uno"));
    put(r, "NOMBREDEEQUIPOW2R3R", QStringLiteral("Finalista Dos"));
    put(r, "NOMBREDEEQUIPOL1R4A", QStringLiteral("Perdedor Uno"));
    put(r, "NOMBRECOMPETIDOR1E1R1A", QStringLiteral("Tito Rey"));
    put(r, "PUNTOSC1E1R1A", QStringLiteral("3"));
    put(r, "RESULTADOC5EW1R3R", QStringLiteral("7"));
    put(r, "EQUIPO1R1PU", QStringLiteral("12"));
    put(r, "EQUIPO1R1TPU", QStringLiteral("20"));
    put(r, "FINALE1", QStringLiteral("1"));
    put(r, "EQUIPO1R2TRE", QStringLiteral("2"));
    put(r, "PUNTOSFINALESEW2R3R", QStringLiteral("9"));
    r.set(f::KE212::PRIMERLUGARORO, QStringLiteral("Tigres Oro"));
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
}

std::int64_t ResultsTest::addIndividualEvent(const QString& eventName, const QString& queue)
{
    Table& t = writer->table(t::KumiteIndividual);
    t.rec().clear();
    t.rec().set(f::KE24::NOMBREDELEVENTO, eventName);
    t.rec().set(f::KE24::CODIGODEEVENTO, QStringLiteral("QV26"));
    t.rec().set(f::KE24::QUEUE, queue);
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
}

std::int64_t ResultsTest::addCompetitor(const QString& full)
{
    Table& t = writer->table(t::Competidor);
    t.rec().clear();
    t.rec().set(f::CM::FULLNAMEC, full);
    t.rec().set(f::CM::NOMBRETORNEO, QStringLiteral("Copa Quorvane"));
    t.rec().set(f::CM::NOMBREORGANIZACION, QStringLiteral("Liga Central"));
    t.rec().set(f::CM::NotaPagos, QStringLiteral("Pagado en efectivo"));
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(f::CM::IDCOMPETIDOR);
}

} // namespace qv::test
