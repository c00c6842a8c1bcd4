// Competitor registration: the fees and the registration mark as a table of cases, the Code 128 symbols, the
// tournament reset on a small fixture (what is archived, cleared and removed; a failure midway leaves every table as
// it was), the hub's guards and its backup before the reset, a pass and a receipt read back from PDF, and the path
// from the main menu to a saved competitor of the active tournament.
#include <gtest/gtest.h>
#include <QGraphicsScene>
#include <QPainter>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QApplication>
#include <QChart>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "arenadesk/procedures.h"
#include "arenadesk/register/competitors_form.h"
#include "arenadesk/registration/fees.h"
#include "arenadesk/registration/hub.h"
#include "arenadesk/registration/passes.h"
#include "arenadesk/registration/registration_list.h"
#include "arenadesk/registration/reset.h"
#include "arenadesk/shell/program.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/EquipoTecnicoHISTORICAL.h"
#include "database/fields/Globals.h"
#include "database/fields/Historical.h"
#include "database/fields/TournamentList.h"
#include "framework/barcode.h"
#include "framework/graph.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "framework/list_view.h"
#include "framework/report_engine.h"
#include "framework/window_head.h"
#include "shell/menu.h"
#include "program_fixture.h"
#include "support/declared_texts.h"
#include "support/pdf_text.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using namespace qv::arenadesk::registration;

namespace {

// The parse result is dereferenced without a test, so the text must be a well-formed decimal
// literal such as "10.00".
DecimalValue dec(const char* text)
{
    return *DecimalValue::parse(text);
}

// ------------------------------------------------------------------------------------------------ fees

TEST(Fees, TotalsAndMarkFollowTheChargeAndPaidFlags)
{
    // One row of the fee table. `subtotals` holds one amount per event in the same order as
    // `lines`, `due` is their sum, and `mark` is what the paid flags add up to for the
    // registration as a whole. The amounts are kept as text so that a row can be read and checked
    // by hand.
    struct Case {
        const char* what;
        EventLines lines; // quantity, charge, cost, paid for kata, kumite, team, all events, other
        std::array<const char*, 5> subtotals;
        const char* due;
        const char* mark;
    };
    // Builds one event's line from literals in the order quantity, charge, cost, paid. The charge
    // is an integer because the cases use 0, 1 and 2 as flags, while the paid value is a decimal
    // so that a half flag of 0.50 can be tried.
    auto line = [](const char* q, int charge, const char* cost, const char* paid) {
        return EventLine{dec(q), DecimalValue::fromInt(charge), dec(cost), dec(paid)};
    };
    // A subtotal is quantity times cost when the charge is exactly 1, and zero otherwise: 2 x
    // 10.00 = 20.00 and 1 x 20.00 = 20.00 make the first case's 40.00. A negative quantity is
    // subtracted, 0.00 - 15.00 + 20.00 + 0.00 + 5.00 = 10.00. Two or five paid flags of 1 still
    // give a mark of 1.00, and paid flags count whether the event is charged or not. The large
    // case is 50 x 99999.99 + 10 x 99999.99 = 5999999.40.
    const Case cases[] = {
        {"kata and team charged and paid",
         {line("2", 1, "10.00", "1"), line("1", 0, "15.00", "0"), line("1", 1, "20.00", "1"),
          line("1", 0, "25.00", "0"), line("1", 0, "5.00", "0")},
         {"20.00", "0.00", "20.00", "0.00", "0.00"},
         "40.00",
         "1.00"},
        {"nothing charged, one paid: nothing due, still registered",
         {line("3", 0, "10.00", "0"), line("1", 0, "15.00", "1"), line("1", 0, "20.00", "0"),
          line("1", 0, "25.00", "0"), line("1", 0, "5.00", "0")},
         {"0.00", "0.00", "0.00", "0.00", "0.00"},
         "0.00",
         "1.00"},
        {"charged but nothing paid: due, not registered",
         {line("1", 1, "10.00", "0"), line("2", 1, "15.50", "0"), line("1", 0, "20.00", "0"),
          line("1", 0, "25.00", "0"), line("1", 0, "5.00", "0")},
         {"10.00", "31.00", "0.00", "0.00", "0.00"},
         "41.00",
         "0.00"},
        {"quantity 0 and a negative quantity",
         {line("0", 1, "10.00", "1"), line("-1", 1, "15.00", "1"), line("1", 1, "20.00", "1"),
          line("1", 1, "0.00", "1"), line("1", 1, "5.00", "1")},
         {"0.00", "-15.00", "20.00", "0.00", "5.00"},
         "10.00",
         "1.00"},
        {"a charge flag other than 1 charges nothing; half a paid flag is half a mark",
         {line("1", 2, "10.00", "0.50"), line("1", 0, "15.00", "0"), line("1", 0, "20.00", "0"),
          line("1", 0, "25.00", "0"), line("1", 0, "5.00", "0")},
         {"0.00", "0.00", "0.00", "0.00", "0.00"},
         "0.00",
         "0.50"},
        {"sums beyond 99,999.99 are kept in full",
         {line("50", 1, "99999.99", "1"), line("10", 1, "99999.99", "1"), line("1", 0, "20.00", "0"),
          line("1", 0, "25.00", "0"), line("1", 0, "5.00", "0")},
         {"4999999.50", "999999.90", "0.00", "0.00", "0.00"},
         "5999999.40",
         "1.00"},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so the trace is what tells which one failed.
        SCOPED_TRACE(c.what);
        const FeeTotals t = computeFees(c.lines);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(t.subtotals[i], dec(c.subtotals[i])) << "event " << i;
        EXPECT_EQ(t.amountDue, dec(c.due));
        EXPECT_EQ(t.mark, dec(c.mark));
    }
}

TEST(Fees, AnAmountDueTheRecordCannotHoldIsRefusedNotCut)
{
    // The record is built straight from the dictionary's table description, so this check runs
    // without opening a database.
    Record cm(&dictionary().tables()[static_cast<size_t>(t::Competidor.index)], t::Competidor.index);
    cm.clear();
    FeeTotals t;
    t.amountDue = dec("99999.99");
    t.mark = dec("1");
    // 99999.99 is accepted and the next cent, 100000.00, is refused, which pins the limit from
    // both sides. It is lower than the totals computeFees can produce, so a computed total may be
    // right and still not fit the record.
    EXPECT_TRUE(storeTotals(cm, t));
    EXPECT_EQ(cm.dec(f::CM::EXTRA9), dec("99999.99"));
    t.amountDue = dec("100000.00");
    QString why;
    EXPECT_FALSE(storeTotals(cm, t, &why));
    // The refused call must leave the earlier amount in place. A store that wrote first and
    // checked afterwards, or that cut the value to fit, would show here as a changed field.
    EXPECT_EQ(cm.dec(f::CM::EXTRA9), dec("99999.99")) << "nothing written";
    // The reason is returned through the optional last argument and names the refused amount with
    // its thousands separators, in the same form that amountText gives below.
    EXPECT_TRUE(why.contains(QStringLiteral("100,000.00"))) << why.toStdString();
    EXPECT_EQ(amountText(dec("-1234567.5")), QStringLiteral("-1,234,567.50"));
    EXPECT_EQ(amountText(dec("12")), QStringLiteral("12.00"));
}

// Covers the encoding in two parts: which symbols a text turns into, and whether the pattern table
// behind those symbols is consistent in itself. In set B a character's value is its code less 32,
// so '1' (49) becomes 17.
TEST(Barcode, Code128SetBWithItsCheckSymbol)
{
    // "12": start B, '1' (17), '2' (18), check (104 + 17·1 + 18·2) mod 103 = 54, stop
    EXPECT_EQ(code128Symbols(QStringLiteral("12")), (std::vector<int>{104, 17, 18, 54, 106}));
    // An empty text gives no symbols at all, not a bare start, check and stop. A text with a
    // character that set B lacks is refused whole in the same way, so a caller can test for an
    // empty result.
    EXPECT_TRUE(code128Symbols(QString()).empty());
    EXPECT_TRUE(code128Symbols(QStringLiteral("Año")).empty()) << "outside blank to '~'";
    std::vector<QString> seen;
    // Runs over the full range of symbol values, 0 to 106. A pattern is a string of digits, each
    // the width of one bar or gap, so the digits must add up to the symbol's fixed width. A
    // mistyped digit in the table usually breaks this sum.
    for (int s = 0; s <= 106; ++s) {
        const QString p = QString::fromLatin1(code128Pattern(s));
        int modules = 0;
        for (QChar c : p)
            modules += c.digitValue();
        EXPECT_EQ(modules, s == 106 ? 13 : 11) << s;
        // The sum alone would miss two swapped digits that turn one symbol into another, so each
        // pattern is also compared with those already seen.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), p), 0) << "symbol " << s << " repeats a pattern";
        seen.push_back(p);
    }
    // 11 modules per symbol, 13 for the stop
    EXPECT_EQ(code128Modules(QStringLiteral("A1")).size(), 5u * 6 + 1);
}

// ------------------------------------------------------------------------------------------------ fixture

const std::vector<std::string> kTables = {"Competidor",     "Historical",    "EquipoTecnico", "EquipoTecnicoHISTORICAL",
                                          "TournamentList", "Dojo",          "Categoria",     "Divisiones",
                                          "Modalidades",    "States",        "Equipos",       "TournamentInfo",
                                          "KataEvent",      "KumiteEquipo5", "AfiliadosLiga", "LicenseTypes",
                                          "Positions"};

// Gives each test its own open program in the test's directory, with the tables listed above. Rows
// are added and read through `writer`, while the windows under test run in `rt`; the text of
// message boxes is found in `messages`. The working directory and the hub's program folder are
// process-wide, so TearDown puts both back.
class Registration : public test::ProgramTest {
protected:
    void SetUp() override
    {
        // Must be read before the directory changes on the next line, because TearDown returns to
        // it.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // An ASSERT inside a helper returns from that helper alone. The wrapper turns a failed
        // opening into a return from SetUp, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(openProgram(kTables));
    }
    void TearDown() override
    {
        // The base closes first, while the working directory is still the one the program was
        // opened in. The program folder is static in RegistrationHub, so a folder left set would
        // reach the next test.
        ProgramTest::TearDown();
        RegistrationHub::setProgramFolder({});
        QDir::setCurrent(previous);
    }

    // Inserts one row with just the given fields set. The table's record buffer is shared between
    // calls, so it is cleared first; otherwise a field left out of `values` would keep what the
    // previous row had there.
    void add(TableId t, std::initializer_list<std::pair<Field, Value>> values)
    {
        Table& table = writer->table(t);
        table.rec().clear();
        for (const auto& [field, v] : values)
            table.rec().set(field, v);
        // A failed insert marks the test as failed but returns from this helper alone. Callers
        // that must not go on wrap the call in ASSERT_NO_FATAL_FAILURE, as is done around
        // fixture().
        ASSERT_TRUE(table.insert().ok());
    }
    // Adds a competitor whose money agrees with itself: quantity 2 at 10.00 is the amount due of
    // 20.00. The mark goes both into the kata event's paid field and into EXTRA8, so "1" stands
    // for a registered competitor, "0.50" and "0" for ones who are not. No charge flag is set.
    void competitor(const char* first, const char* last, const char* mark, const char* code = "QV26")
    {
        add(t::Competidor, {{f::CM::NOMBRECOM, QString::fromLatin1(first)},
                            {f::CM::APELLIDOCOM, QString::fromLatin1(last)},
                            {f::CM::FULLNAMEC, QString::fromLatin1(first) + ' ' + QString::fromLatin1(last)},
                            {f::CM::CODIGODEEVENTO, QString::fromLatin1(code)},
                            {f::CM::NOMBRETORNEO, QStringLiteral("Spring Open")},
                            {f::CM::DIVICION, QStringLiteral("Junior")},
                            {f::CM::QTYKATA, std::int64_t{2}},
                            {f::CM::PAGOKATA, dec("10.00")},
                            {f::CM::REGISTRACIONPAGOKATA, dec(mark)},
                            {f::CM::EXTRA8, dec(mark)},
                            {f::CM::EXTRA9, dec("20.00")},
                            {f::CM::SEXO, QStringLiteral("F")}});
    }
    // Adds an official with the mark in REGISTRAACTIVA1. The scale differs from the competitors':
    // in the reset a mark of 2 counts as registered and a mark of 1 does not. An empty code stands
    // for an official who belongs to no event.
    void official(const char* name, const char* mark, const char* code, const char* sex = "M")
    {
        add(t::EquipoTecnico, {{f::ET::NOMBRE, QString::fromLatin1(name)},
                               {f::ET::FULLNAMEC, QString::fromLatin1(name)},
                               {f::ET::CODIGODEEVENTO, QString::fromLatin1(code)},
                               {f::ET::REGISTRAACTIVA1, dec(mark)},
                               {f::ET::PAYREGISTRATIOJUDGE, dec("30.00")},
                               {f::ET::TOTAL, dec("30.00")},
                               {f::ET::SEXO, QString::fromLatin1(sex)}});
    }
    // The fixture of the reset: two competitors (one registered), three officials (registered with a code,
    // unregistered, registered without a code) and old archive rows, some of which the reset removes.
    void fixture()
    {
        // Ann's mark of 1 is enough for the archive and Bo's 0.50 is not. Both carry the event
        // code, so the mark alone separates them.
        competitor("Ann", "Lopez", "1");
        competitor("Bo", "Diaz", "0.50");
        // Oscar meets both conditions, Pia fails by her mark and Quin by the empty code although
        // the mark of 5 is high enough. A reset that tested one condition alone would archive two
        // officials, not one.
        official("Oscar", "2", "QV26", "F");
        official("Pia", "1", "QV26");
        official("Quin", "5", "");
        // Has no RESULTADOT, so the reset removes it. The next row differs by a RESULTADOT of 1
        // and stays. Its number 8 is the highest in use, which the numbering of new archive rows
        // must go beyond.
        add(t::Historical,
            {{f::HIS::IDHISTORICALAUTO, std::int64_t{7}}, {f::HIS::FULLNAMEC, QStringLiteral("Old Zero")}});
        add(t::Historical, {{f::HIS::IDHISTORICALAUTO, std::int64_t{8}},
                            {f::HIS::FULLNAMEC, QStringLiteral("Old Kept")},
                            {f::HIS::RESULTADOT, dec("1")}});
        // The three officials' archive rows cover the rule for staying: this one lacks the
        // counter, the next lacks the event code, and the last has both. The first two are removed
        // and the last is kept.
        add(t::EquipoTecnicoHISTORICAL, {{f::ET2::IDEquipoTecnico, std::int64_t{3}},
                                         {f::ET2::FullNameC, QStringLiteral("No Counter")},
                                         {f::ET2::CodigoDeEvento, QStringLiteral("QV25")},
                                         {f::ET2::SEXO, QStringLiteral("M")}});
        add(t::EquipoTecnicoHISTORICAL, {{f::ET2::IDEquipoTecnico, std::int64_t{4}},
                                         {f::ET2::IDMEquipoTecnicoCounter, std::int64_t{1}},
                                         {f::ET2::FullNameC, QStringLiteral("No Code")},
                                         {f::ET2::SEXO, QStringLiteral("M")}});
        add(t::EquipoTecnicoHISTORICAL, {{f::ET2::IDEquipoTecnico, std::int64_t{5}},
                                         {f::ET2::IDMEquipoTecnicoCounter, std::int64_t{1}},
                                         {f::ET2::FullNameC, QStringLiteral("Old Official")},
                                         {f::ET2::CodigoDeEvento, QStringLiteral("QV25")},
                                         {f::ET2::SEXO, QStringLiteral("M")}});
    }

    // Copies out the whole table. It drops conditions left from earlier reading and starts a new
    // pass, which moves the writer's position in that table, so it must not be called in the
    // middle of another pass over the same table.
    std::vector<Record> rows(TableId t)
    {
        std::vector<Record> out;
        Table& table = writer->table(t);
        table.clearConditions();
        table.set(-1);
        while (table.next().ok())
            out.push_back(table.rec());
        return out;
    }
    // Every stored value of the four tables the reset touches, row by row, in a stable order.
    QStringList snapshot()
    {
        // Every field of a row goes into the comparison, row numbers included, so a row that was
        // deleted and put back under a new number would count as a difference.
        QStringList out;
        for (TableId t : {t::Competidor, t::Historical, t::EquipoTecnico, t::EquipoTecnicoHISTORICAL}) {
            QStringList table;
            for (const Record& r : rows(t)) {
                QStringList values;
                for (int i = 0; i < r.fieldCount(); ++i)
                    values << r.text(i);
                table << values.join(QLatin1Char('|'));
            }
            // Rows are sorted within their own table, since undoing a removal may put a row back
            // in another place. The tables themselves stay in a fixed order, so a row that ended
            // up in the wrong table still shows.
            table.sort();
            out << table;
        }
        return out;
    }
    // Returns a copy of the first row whose field has this text. With no match it records a
    // failure and hands back the table's first row so that the caller's remaining checks can run;
    // the table must therefore hold at least one row, which callers make sure of beforehand.
    Record find(TableId t, Field f, const QString& value)
    {
        for (const Record& r : rows(t))
            if (r.str(f) == value)
                return r;
        ADD_FAILURE() << "no row " << value.toStdString();
        return rows(t).front();
    }

    // The competitor form that `list`'s Insert opens.
    arenadesk::competitors::CompetitorForm* insertFrom(RegistrationList& list)
    {
        // The form opens without blocking, so it is looked up among the runtime's procedures by
        // name after the insert. The result is null when no such form is open, and callers assert
        // it before use.
        list.insertRecord();
        return dynamic_cast<arenadesk::competitors::CompetitorForm*>(rt->find(QStringLiteral("RegisterCompetidores")));
    }

    QString previous;
};

// ------------------------------------------------------------------------------------------------ reset

TEST_F(Registration, ResetArchivesTheRegisteredAndClearsEveryone)
{
    ASSERT_NO_FATAL_FAILURE(fixture());
    // The reset works through its own context on the same database, apart from `writer`, so what
    // the test reads afterwards is what reached the tables.
    ThreadContext ctx(*database);
    const ResetOutcome out = resetTournament(ctx);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.counts.competitorsArchived, 1) << "a mark of 0.50 is not registered";
    EXPECT_EQ(out.counts.officialsArchived, 1) << "a mark of 1 is not, and one without an event code is not kept";
    EXPECT_EQ(out.counts.competitorsCleared, 2);
    EXPECT_EQ(out.counts.officialsCleared, 3);
    // Old Zero from the competitors' archive, No Counter and No Code from the officials'.
    EXPECT_EQ(out.counts.archiveRowsRemoved, 3);

    // the competitors' archive: the old row with a total, and Ann with her registration
    const std::vector<Record> his = rows(t::Historical);
    // Two old rows, plus Ann, less Old Zero. The removal must not take the row just archived: Ann
    // survives because the archive copy carries her mark of 1 in RESULTADOT. The assertion also
    // guards find(), which needs a row to fall back on.
    ASSERT_EQ(his.size(), 2u);
    const Record ann = find(t::Historical, f::HIS::FULLNAMEC, QStringLiteral("Ann Lopez"));
    EXPECT_EQ(ann.str(f::HIS::CODIGODEEVENTO), "QV26");
    EXPECT_EQ(ann.dec(f::HIS::RESULTADOT), dec("1"));
    EXPECT_EQ(ann.dec(f::HIS::TOTALPAGO), dec("20.00"));
    EXPECT_EQ(ann.dec(f::HIS::PAGOKATA), dec("10.00"));
    EXPECT_EQ(ann.lng(f::HIS::IDHISTORICAL), 1);
    // The archive row has two numbers. The one in IDHISTORICALAUTO must be new in the archive,
    // above the fixture's 8, or it would collide with a row already there.
    EXPECT_GT(ann.lng(f::HIS::IDHISTORICALAUTO), 8) << "numbered after every number in use";

    // the officials' archive: Oscar with his gender, and the old row that has a counter and a code
    const std::vector<Record> et2 = rows(t::EquipoTecnicoHISTORICAL);
    // Three old rows, plus Oscar, less the two that lack a counter or a code.
    ASSERT_EQ(et2.size(), 2u);
    const Record oscar = find(t::EquipoTecnicoHISTORICAL, f::ET2::FullNameC, QStringLiteral("Oscar"));
    EXPECT_EQ(oscar.str(f::ET2::SEXO), "F") << "an archive row can be saved again";
    // The counter has to be filled in by the reset, because an archive row without one is among
    // those that get removed; Oscar's own row would otherwise not outlast the next reset.
    EXPECT_EQ(oscar.lng(f::ET2::IDMEquipoTecnicoCounter), 1);
    EXPECT_EQ(oscar.dec(f::ET2::PAYREGISTRATIOJUDGE), dec("30.00"));
    EXPECT_GT(oscar.lng(f::ET2::IDEquipoTecnico), 5);

    // everyone keeps name, division and quantities, and loses the tournament and the money
    for (const Record& cm : rows(t::Competidor)) {
        // Bo is checked here as well as Ann: clearing applies to competitors whether or not they
        // were archived.
        SCOPED_TRACE(cm.str(f::CM::FULLNAMEC).toStdString());
        EXPECT_FALSE(cm.str(f::CM::FULLNAMEC).isEmpty());
        EXPECT_EQ(cm.str(f::CM::DIVICION), "Junior");
        EXPECT_EQ(cm.dec(f::CM::QTYKATA), dec("2"));
        EXPECT_EQ(cm.str(f::CM::CODIGODEEVENTO), "");
        EXPECT_EQ(cm.str(f::CM::NOMBRETORNEO), "");
        EXPECT_TRUE(cm.dec(f::CM::PAGOKATA).isZero());
        EXPECT_TRUE(cm.dec(f::CM::REGISTRACIONPAGOKATA).isZero());
        EXPECT_TRUE(cm.dec(f::CM::EXTRA8).isZero());
        EXPECT_TRUE(cm.dec(f::CM::EXTRA9).isZero());
    }
    for (const Record& et : rows(t::EquipoTecnico)) {
        EXPECT_EQ(et.str(f::ET::CODIGODEEVENTO), "");
        EXPECT_TRUE(et.dec(f::ET::TOTAL).isZero());
        // The marks were 2, 1 and 5, and the reset leaves them non-zero while it clears the event
        // code and the total of the same row.
        EXPECT_FALSE(et.dec(f::ET::REGISTRAACTIVA1).isZero()) << "the official's mark stays";
    }
}

TEST_F(Registration, ResetOnEmptyTablesChangesNothing)
{
    // With no rows to work on the reset must still report success, so a first use on a new
    // database is not taken for a failure. The counts are added up because a sum of zero means
    // that none of them moved.
    ThreadContext ctx(*database);
    const ResetOutcome out = resetTournament(ctx);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.counts.competitorsArchived + out.counts.competitorsCleared + out.counts.officialsArchived +
                  out.counts.officialsCleared + out.counts.archiveRowsRemoved,
              0);
}

TEST_F(Registration, AFailureMidwayLeavesEveryTableAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(fixture());
    // Taken once and used for every round. The rounds share one database, so each depends on the
    // one before having been undone completely.
    const QStringList before = snapshot();
    // the reset of the fixture makes 2 archive adds, 5 clears and 3 removals: 10 writes
    for (int failAt : {1, 2, 4, 7, 10}) {
        // The chosen positions run from the first write, when hardly anything needs undoing,
        // through the middle to the tenth and last, when nearly the whole reset has to be taken
        // back.
        SCOPED_TRACE(failAt);
        int writes = 0;
        ThreadContext ctx(*database);
        // The reset asks this callback for a status as it writes. The default status lets it go
        // on, and the chosen count returns an error, which stands in for a disk failure without
        // needing one. The counter starts at zero in each round because it is declared inside the
        // loop.
        const ResetOutcome out = resetTournament(ctx, [&] {
            Status s;
            if (++writes == failAt) {
                s.code = ErrorCode::FileSystem;
                s.message = QStringLiteral("the disk is full");
            }
            return s;
        });
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, "the disk is full");
        // Separate from `ok`: the reset failed, and it also reports that taking back its earlier
        // writes succeeded. The snapshot below checks that claim against the tables.
        EXPECT_TRUE(out.undone);
        // Joined into one text with a row per line, so that a mismatch is printed as a difference
        // between rows and not as two long lists.
        EXPECT_EQ(snapshot().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
    }
}

// ------------------------------------------------------------------------------------------------ the hub

RegistrationHub* openHub(Runtime& rt)
{
    // Starts the hub through the runtime and returns null if what opened is not a RegistrationHub.
    return qobject_cast<RegistrationHub*>(test::RuntimeCalls(rt).start(kHub));
}

// Sets a box the way an operator would: it must exist and be enabled, and it is clicked so that
// the handlers for a click run. Since a click toggles, a box already in the wanted state is left
// alone.
void tick(Procedure* p, const QString& box, bool on)
{
    auto* c = qobject_cast<QCheckBox*>(p->window()->control(box));
    ASSERT_TRUE(c) << box.toStdString();
    ASSERT_TRUE(c->isEnabled()) << box.toStdString();
    if (c->isChecked() != on)
        c->click();
}

// Walks one hub window through its guards in order: the boxes that unlock the reset, the
// supervisor check with each of its three answers, then the search for the backup program. After
// each refused reset the snapshot taken before the first click must still match.
TEST_F(Registration, HubEnablesTheResetInThreeStepsAndOnlyForASupervisor)
{
    ASSERT_NO_FATAL_FAILURE(fixture());
    RegistrationHub* hub = openHub(*rt);
    ASSERT_TRUE(hub);
    for (const char* b : {"?BUTTON4", "?BUTTON4:2", "?DATATRANSFER", "?BUTTON1"}) // their pictures
        EXPECT_FALSE(qobject_cast<QPushButton*>(hub->window()->control(QString::fromLatin1(b)))->icon().isNull()) << b;
    EXPECT_EQ(hub->frameWidget()->windowTitle(), "Competitors Registration");
    BuiltWindow& w = *hub->window();
    // Reads the state afresh from the window at each call. The control's pointer is used directly,
    // so the name must be one the window has.
    auto enabled = [&](const char* c) { return w.control(QString::fromLatin1(c))->isEnabled(); };
    EXPECT_FALSE(enabled("?DATATRANSFER"));
    EXPECT_FALSE(enabled("?BUTTON1"));
    // The confirmation box itself starts disabled, which forces the order: the first box enables
    // the second, and the second enables the reset button.
    EXPECT_FALSE(enabled("?CM:REGISTRAACTIVA2"));

    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA1"), true);
    EXPECT_TRUE(enabled("?CM:REGISTRAACTIVA2"));
    EXPECT_FALSE(enabled("?BUTTON1"));
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA2"), true);
    EXPECT_TRUE(enabled("?BUTTON1"));
    // clearing the first box clears and disables the confirmation and the reset
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA1"), false);
    EXPECT_FALSE(enabled("?CM:REGISTRAACTIVA2"));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(w.control(QStringLiteral("?CM:REGISTRAACTIVA2")))->isChecked());
    EXPECT_FALSE(enabled("?BUTTON1"));
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA1"), true);
    EXPECT_FALSE(enabled("?BUTTON1")) << "the confirmation stays clear";
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA2"), true);

    // not a supervisor: refused, nothing changed
    const QStringList before = snapshot();
    // The check can answer yes, no or nothing. A plain no makes the hub tell the refusal itself.
    rt->setSupervisorCheck([] { return false; });
    qobject_cast<QPushButton*>(w.control(QStringLiteral("?BUTTON1")))->click();
    // Must hold before messages.back() is used, since back() on an empty list is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("Only a supervisor")))
        << messages.back().text.toStdString();
    EXPECT_FALSE(hub->backupRunning());
    EXPECT_EQ(snapshot(), before);
    // the users could not be read: the check has told why, and the hub adds no refusal of its own
    rt->setSupervisorCheck([]() -> std::optional<bool> { return std::nullopt; });
    // The replaced check stays silent here, so an unchanged message count shows that the hub said
    // nothing of its own when there was no answer.
    const std::size_t told = messages.size();
    qobject_cast<QPushButton*>(w.control(QStringLiteral("?BUTTON1")))->click();
    EXPECT_EQ(messages.size(), told);
    EXPECT_FALSE(hub->backupRunning());
    EXPECT_EQ(snapshot(), before);

    // a supervisor, but no backup program: named, and nothing changed
    rt->setSupervisorCheck([] { return true; });
    // A new, empty folder makes the backup program impossible to find. The hub must then stop at
    // the missing backup and not go on to the reset without one.
    QTemporaryDir programs;
    RegistrationHub::setProgramFolder(programs.path());
    qobject_cast<QPushButton*>(w.control(QStringLiteral("?BUTTON1")))->click();
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("BackupQVN.exe"))) << messages.back().text.toStdString();
    EXPECT_EQ(snapshot(), before);
    // A successful reset asks the program to shut down, so a refused one must not have done so.
    EXPECT_FALSE(rt->shutdownRequested());

    // the data transfer program is not ours: missing, it is named and the program goes on
    tick(hub, QStringLiteral("?ACTIVATEDATATRANSFERBUTTON"), true);
    qobject_cast<QPushButton*>(w.control(QStringLiteral("?DATATRANSFER")))->click();
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("TransferDataQVN.exe")))
        << messages.back().text.toStdString();
    EXPECT_FALSE(rt->shutdownRequested());
}

// Follows a reset that succeeds, with the real backup program run as a separate process. The
// checks are placed along the way: while the backup runs nothing may have changed, after it the
// data is cleared, and the backup itself still holds the earlier state.
TEST_F(Registration, HubBacksUpFirstThenResetsAndClosesTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(fixture());
    QTemporaryDir programs;
    // The built backup program is linked into a temporary folder under the name the hub looks for,
    // so the hub finds it as it would beside an installed program.
    ASSERT_TRUE(QFile::link(QStringLiteral(QV_BACKUPQVN), QDir(programs.path()).filePath(QStringLiteral("backupqvn"))));
    RegistrationHub::setProgramFolder(programs.path());
    rt->setSupervisorCheck([] { return true; });

    RegistrationHub* hub = openHub(*rt);
    ASSERT_TRUE(hub);
    bool finished = false, done = false;
    // Connected before the click, so that the signal cannot be missed. The flag tells that the
    // reset has ended and the argument whether it went through.
    QObject::connect(hub, &RegistrationHub::resetFinished, [&](bool d) {
        finished = true;
        done = d;
    });
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA1"), true);
    tick(hub, QStringLiteral("?CM:REGISTRAACTIVA2"), true);
    qobject_cast<QPushButton*>(hub->window()->control(QStringLiteral("?BUTTON1")))->click();
    // The click returns while the backup is still running. The two archive rows of the fixture are
    // checked at this point because a reset that ran alongside the backup would already have
    // changed them.
    EXPECT_TRUE(hub->backupRunning());
    EXPECT_EQ(rows(t::Historical).size(), 2u) << "nothing is reset while the backup runs";
    // The wait keeps processing events, which the hub needs in order to learn that the backup has
    // ended. After 30 seconds the test gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    ASSERT_TRUE(done) << (messages.empty() ? std::string() : messages.back().text.toStdString());
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("1 registered competitors")))
        << messages.back().text.toStdString();
    EXPECT_TRUE(rt->shutdownRequested());

    // the backup holds the competitors as they were before the reset
    QDirIterator it(dir.path(), {QStringLiteral("Backup *")}, QDir::Dirs);
    ASSERT_TRUE(it.hasNext());
    const QString backup = it.next();
    // Checked as a plain file before opening, so that a missing copy fails here with a clear cause
    // and not as an open error.
    ASSERT_TRUE(QFileInfo(QDir(backup).filePath(QStringLiteral("Competidor"))).isFile());
    Status s;
    // Opens the backup as a database of its own, with just the one table that is compared. It has
    // its own context below, so reading it does not touch the live tables.
    auto copy = Database::open(dictionary(), {backup, backup, {"Competidor"}}, s);
    ASSERT_TRUE(copy) << s.message.toStdString();
    ThreadContext reader(*copy);
    Table& t = reader.table(t::Competidor);
    t.set(-1);
    int registered = 0;
    // Counts the rows that still carry the event code, whatever their mark. Bo with 0.50 counts as
    // well as Ann, which makes 2; after the reset the live table would give 0.
    while (t.next().ok())
        registered += t.rec().str(f::CM::CODIGODEEVENTO) == QLatin1String("QV26");
    EXPECT_EQ(registered, 2);
    EXPECT_EQ(rows(t::Competidor).front().str(f::CM::CODIGODEEVENTO), "") << "and the data itself was reset";
}

// ------------------------------------------------------------------------------------------------ passes

QString pdfText(const QString& path)
{
    // Extracts the text with the pdftotext tool, writing to standard output. If the tool cannot
    // start or does not finish in time the result is empty, and the expected texts are then
    // reported as absent.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    // Runs of blanks and line breaks become one blank. That is why a receipt line can be looked up
    // as "$10.00 x 2 $20.00" however far apart its columns are printed.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

TEST_F(Registration, PassAndReceiptPrintTheCompetitorAndReceiptLinesThatAddUpToTheAmountDue)
{
    // Kata is charged, 2 x 10.00 = 20.00; kumite has a cost but is not charged; team is charged, 3
    // x 1250.50 = 3751.50. The amount due is stored directly as 3771.50, so the receipt's lines
    // must reach the same total independently.
    add(t::Competidor, {{f::CM::FULLNAMEC, QStringLiteral("Ann Lopez")},
                        {f::CM::COMPETIDORNUMERO, QStringLiteral("A-0042")},
                        {f::CM::NOMBRETORNEO, QStringLiteral("Spring Open")},
                        {f::CM::CODIGODEEVENTO, QStringLiteral("QV26")},
                        {f::CM::DOJONAME, QStringLiteral("Goju Kai")},
                        {f::CM::QTYKATA, std::int64_t{2}},
                        {f::CM::PAGOKATA, dec("10.00")},
                        {f::CM::PAGOYNKATA, std::int64_t{1}},
                        {f::CM::REGISTRACIONPAGOKATA, dec("1")},
                        {f::CM::QTYKUMITE, std::int64_t{1}},
                        {f::CM::PAGOKUMITE, dec("15.00")},
                        {f::CM::PAGOYNKUMITE, std::int64_t{0}},
                        {f::CM::QTYTEAM, std::int64_t{3}},
                        {f::CM::PAGOEQUIPO, dec("1250.50")},
                        {f::CM::PAGOYNTEAM, std::int64_t{1}},
                        {f::CM::PAGOYNALLEVENT, std::int64_t{0}},
                        {f::CM::PAGOYNOTROS, std::int64_t{0}},
                        {f::CM::EXTRA9, dec("3771.50")}});
    Globals& g = database->globals();
    // The print key picks the competitor to print. It must be set before the globals are captured
    // for a report; 1 is the number of the one row added here.
    g.set(g::GLO_PrintIDPass, std::int64_t{1});
    EXPECT_EQ(passReports().size(), 4);

    // `texts` must appear in the extracted text and `absent` must not. The receipt uses the latter
    // to show that its money is printed without a thousands separator, unlike amountText.
    struct Case {
        const char* report;
        QStringList texts;
        QStringList absent = {};
    };
    const Case cases[] = {
        {"ReporteIDPass", {"ID de Competidores", "Ann Lopez", "Competitor", "A-0042", "Spring Open", "Goju Kai"}},
        // each event's cost of one entry, its quantity and what it adds (nothing when not charged): the lines add
        // up to the amount due
        {"ReporteIDPassReceipt",
         {"Receipt", "Ann Lopez", "Registration Kata", "Amount due", "$10.00 x 2 $20.00", "$15.00 x 1 $0.00",
          "$1250.50 x 3 $3751.50", "$3771.50"},
         {"$3,751.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const ReportDecl decl = passReport(QString::fromLatin1(c.report));
        // Must hold before the declaration is used further, so that a name without a report stops
        // here.
        ASSERT_EQ(decl.name, c.report);
        EXPECT_TRUE(rt->isRegistered(decl.name));
        const QString file = dir.filePath(QString::fromLatin1(c.report) + QStringLiteral(".pdf"));
        // The sink is still in scope when the file is read back below, so the document has to be
        // complete as soon as runReport returns, without waiting for the sink's destructor.
        PdfSink sink(file, decl.page, pdfInfoOf(decl));
        const ReportOutcome out =
            runReport(*database, decl, ReportInputs::capture(g), ReportEnvironment::forDatabase(*database), sink);
        ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
        // One competitor matches the print key, so one record is printed, and further down the
        // document must have one page.
        EXPECT_EQ(out.records, 1);
        const QString text = pdfText(file);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in " << text.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(text.contains(t)) << t.toStdString() << " in " << text.toStdString();
        // the document information every viewer's properties show
        EXPECT_EQ(test::pdfInfo(file, QStringLiteral("Creator")), "Arenadesk98");
        // The receipt names ReporteIDPass here and in the subject too: both reports share this
        // information although their own names differ.
        EXPECT_EQ(test::pdfInfo(file, QStringLiteral("Producer")), "ReporteIDPass");
        EXPECT_EQ(test::pdfInfo(file, QStringLiteral("Subject")), "ReporteIDPass");
        EXPECT_EQ(test::pdfInfo(file, QStringLiteral("Title")), kPdfTitle);
        EXPECT_EQ(test::pdfInfo(file, QStringLiteral("Pages")), "1");
    }

    // the footers' and the bib's places, in thousandths of an inch from their band's top left
    struct Place {
        const char* report;
        ReportControlKind kind;
        const char* text; // a text's own, or the field it prints
        PrintRect at;
    };
    const Place places[] = {
        {"ReporteIDPass", ReportControlKind::TimeStamp, "", {1925, 42, 927, 135}},
        {"ReporteIDPass", ReportControlKind::DateStamp, "", {490, 52, 927, 135}},
        {"ReporteIDPassReceipt", ReportControlKind::TimeStamp, "", {1927, 83, 927, 135}},
        {"ReportPrintIDOfficialPassReceipt", ReportControlKind::Text, "Date:", {125, 52, 290, 135}},
        {"ReportPrintIDOfficialPassReceipt", ReportControlKind::TimeStamp, "", {1885, 52, 927, 135}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.report) + " " + p.text);
        const ReportDecl decl = passReport(QString::fromLatin1(p.report));
        const auto& c = decl.pageFooter.controls;
        const auto it = std::find_if(c.begin(), c.end(), [&p](const ReportControl& x) {
            return x.kind == p.kind && x.text == QLatin1String(p.text);
        });
        // Needed before the iterator is dereferenced on the next line.
        ASSERT_NE(it, c.end());
        // Tying the four members compares them as one tuple, since a difference in a single one is
        // enough to misplace the control.
        EXPECT_EQ(std::tie(it->at.x, it->at.y, it->at.w, it->at.h), std::tie(p.at.x, p.at.y, p.at.w, p.at.h));
    }
    const auto& bib = passReport(QStringLiteral("ReporteIDPass")).detail.controls;
    // Position and width are checked for this control, and its height is left open.
    EXPECT_TRUE(std::any_of(bib.begin(), bib.end(), [](const ReportControl& x) {
        return x.use == QLatin1String("CM:FECHAEVENTO") && x.at.x == 3650 && x.at.y == 8033 && x.at.w == 658;
    })) << "the bib's date";

    // a print key naming nobody prints nothing
    g.set(g::GLO_PrintIDPass, std::int64_t{99});
    PictureSink none(passReport(QStringLiteral("ReporteIDPass")).page);
    EXPECT_EQ(runReport(*database, passReport(QStringLiteral("ReporteIDPass")), ReportInputs::capture(g),
                        ReportEnvironment::forDatabase(*database), none)
                  .status,
              ReportStatus::NoRecords);
}

// ------------------------------------------------------------------------------------------------ the list

TEST_F(Registration, TheNameEntriesMoveTheListToTheFirstRowAtOrAfterTheirText)
{
    // First and last names are chosen to sort differently: by first name Ana, Carla, Elena, by
    // last name Bravo, Mora, Zapata. An entry that searched in the wrong order would land on
    // another row.
    competitor("Ana", "Zapata", "1");
    competitor("Carla", "Bravo", "1");
    competitor("Elena", "Mora", "0");
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    struct Case {
        int tab;
        const char* entry;
        const char* typed;
        const char* lands; // the full name of the row the list moves to
    };
    // The tabs are counted from 0. The typed text is in lower case while the names start with
    // capitals, so the search has to ignore case: "c" among the last names passes Bravo and stops
    // at Mora. No case expects the first row, so an entry that moved nothing would fail.
    const Case cases[] = {
        {4, "?CM:FULLNAMEC", "b", "Carla Bravo"}, // Ana Zapata, Carla Bravo, Elena Mora
        {4, "?CM:FULLNAMEC", "elena mora", "Elena Mora"},
        {5, "?CM:APELLIDOCOM", "c", "Elena Mora"}, // Bravo, Mora, Zapata
        {5, "?CM:APELLIDOCOM", "n", "Ana Zapata"},
        {6, "?CM:NOMBRECOM", "b", "Carla Bravo"}, // Ana, Carla, Elena
        {6, "?CM:NOMBRECOM", "d", "Elena Mora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.typed);
        list->chooseTab(c.tab);
        // Returns to the top of the chosen order, so that the row reached by the previous case
        // cannot pass for this one's result.
        list->first();
        const QString entry = QString::fromLatin1(c.entry);
        auto* edit = qobject_cast<QLineEdit*>(list->window()->control(entry));
        ASSERT_TRUE(edit);
        const std::int64_t before = list->currentRow()->rowId();
        // Typing and accepting are separate steps. The row is compared in between, because the
        // list should move on the Accepted event and not with each key.
        keyIn(list, entry, QString::fromLatin1(c.typed));
        ASSERT_EQ(list->currentRow()->rowId(), before) << "typing alone moves nothing";
        list->window()->post({EventKind::Accepted, entry});
        ASSERT_TRUE(list->currentRow());
        EXPECT_EQ(list->currentRow()->primary().str(f::CM::FULLNAMEC), c.lands);
        // All three rows stay loaded, which shows that the entry positions the list and does not
        // filter it.
        EXPECT_EQ(list->pager().rows().size(), 3u) << "the entry limits nothing";
    }
}

// The parent pickers stand on the tabs whose orders they limit, over the list: each shows only with its own tab.
TEST_F(Registration, EachParentPickerShowsOnlyWithItsOwnTab)
{
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    // isVisibleTo asks whether the button would show if this window did, so the result does not
    // depend on the window being on the screen.
    QWidget* window = list->window()->widget();
    // The second value is the tab counted from 0, while the trace below adds 1 to name it as an
    // operator would count.
    const std::pair<const char*, int> pickers[] = {{"?BUTTON1", 2}, {"?SELECTDOJO", 3}, {"?SELECTCATEGORIA", 9}};
    for (int tab = 0; tab < 16; ++tab) {
        list->chooseTab(tab);
        for (const auto& [name, own] : pickers) {
            SCOPED_TRACE(std::string(name) + " on tab " + std::to_string(tab + 1));
            QWidget* button = list->window()->control(QString::fromLatin1(name));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->isVisibleTo(window), tab == own);
        }
    }
}

// The five event columns keep their declared 25 units (their long headings go on more lines) under their group
// heading "Event payment", so the full name stands in the list's view without scrolling.
TEST_F(Registration, TheEventColumnsKeepTheirWidthAndTheNameShowsWithoutScrolling)
{
    competitor("Ana", "Zapata", "1");
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    ListTableView* view = list->view();
    // Design units are converted to pixels by the window's font, so the expected width has to be
    // computed with the same font as the window uses.
    const QFont font = list->window()->widget()->font();
    int fullName = -1;
    int events = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const ListColumn& column = list->model()->column(c);
        // The event columns are recognised by how their heading begins. The group is checked on
        // the other columns too, where it must be empty, so that the group heading does not spread
        // over its neighbours.
        const bool event = column.title.startsWith(QLatin1String("Register"));
        events += event;
        EXPECT_EQ(column.group, event ? QStringLiteral("Event payment") : QString()) << column.title.toStdString();
        if (event) {
            EXPECT_EQ(view->columnWidth(c), WindowBuilder::toPixels({0, 0, 25, 0}, font).width())
                << column.title.toStdString();
        }
        if (column.title == QLatin1String("Full Name"))
            fullName = c;
    }
    // Without this count the loop would pass even if no heading began with "Register".
    EXPECT_EQ(events, 5);
    ASSERT_GE(fullName, 0);
    // The column's left edge plus its width is its right edge within the view, and it must not lie
    // beyond the visible area.
    EXPECT_LE(view->columnViewportPosition(fullName) + view->columnWidth(fullName), view->viewport()->width());
}

TEST_F(Registration, TheChartShowsTheOpeningCountsOnceForTheCompetitorInTheBuffer)
{
    // Records a failure if the list or its chart is missing and returns null, which the callers
    // then check before use.
    auto chartOf = [](RegistrationList* l) {
        EXPECT_TRUE(l && l->chart());
        return l ? l->chart() : nullptr;
    };
    // no competitor: nothing to read, an empty chart
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ProgramGraph* chart = chartOf(list);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->data().isEmpty());
    // The window is closed and its pending events are run before the list is started again, since
    // the chart is filled on opening and a new window is needed to see the competitors added
    // below.
    list->close();
    QCoreApplication::processEvents();

    // All three are entered as female, yet the expected count is 2, as is the registered count:
    // Carla's mark of 0 leaves her out.
    competitor("Ana", "Zapata", "1");
    competitor("Carla", "Bravo", "0");
    competitor("Elena", "Mora", "1");
    list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    chart = chartOf(list);
    ASSERT_TRUE(chart);
    // kata 2, kumite, team, all events and other 0, female 2, male and not defined 0, registered 2
    const double counts[] = {2, 0, 0, 0, 0, 2, 0, 0, 2};
    auto expectCounts = [&](const char* when) {
        SCOPED_TRACE(when);
        // Sets are numbered from 1 and points from 0, which is why the value is read at point 0
        // and compared with counts[set - 1].
        ASSERT_EQ(chart->data().pointCount(), 1) << "one point per set: the view holds one competitor of three";
        for (int set = 1; set <= 9; ++set)
            EXPECT_EQ(chart->data().value(set, 0), counts[set - 1]) << "set " << set;
    };
    expectCounts("on opening");
    EXPECT_EQ(chart->setStyle(9).description, "Total register competitors");

    // a competitor registered meanwhile changes nothing while the window stays open
    competitor("Irene", "Sol", "1");
    // Irene has a mark of 1, so a chart that read the counts again would now show 3 registered.
    // Reloading the list and moving to its last row must leave the 2 from opening.
    list->reset();
    list->last();
    expectCounts("after a move");

    // the competitor in the buffer gone from the file: the view reads nothing
    Table& cm = writer->table(t::Competidor);
    // The numbers are collected in a first pass and the rows removed in a second, so that no row
    // is removed from under the pass that is reading the table.
    cm.set(-1);
    std::vector<Value> ids;
    while (cm.next().ok())
        ids.push_back(cm.rec().value(f::CM::IDCOMPETIDOR));
    for (const Value& id : ids) {
        // The buffer is cleared and given just the number before the fetch by key, and the removal
        // then applies to the row that was fetched.
        cm.rec().clear();
        cm.rec().set(f::CM::IDCOMPETIDOR, id);
        ASSERT_TRUE(cm.fetch(k::CM::KEYNUMERORECORDID).ok());
        ASSERT_TRUE(cm.remove().ok());
    }
    // The reload now finds no competitor, and the chart must drop its points instead of keeping
    // the counts it had.
    list->reset();
    EXPECT_TRUE(chart->data().isEmpty());
}

// The statistics chart's legend shows each of the nine set names whole, inside the chart and clear of the plot.
TEST_F(Registration, TheChartsLegendShowsEachSetNameWholeBesideThePlot)
{
    competitor("Ana", "Zapata", "1");
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list && list->chart());
    ProgramGraph* graph = list->chart();
    graph->setAxisStyle(4); // a grey wall on a white chart, as the kata forms' charts have
    graph->draw();
    // Lets pending layout work finish, so that the positions read from the scene below are the
    // final ones.
    QCoreApplication::processEvents();
    QChart* chart = graph->chart();
    std::map<QString, QRectF> texts; // every text the chart shows, where it shows
    std::vector<QRectF> lines;       // the axes and the grid as drawn
    // Visits the chart's items depth first. It is a std::function because a lambda cannot call
    // itself by its own name. A hidden item is skipped together with its children, so text that is
    // not on display is not counted.
    std::function<void(QGraphicsItem*)> walk = [&](QGraphicsItem* item) {
        if (!item->isVisible())
            return;
        // Text in a scene can be of either of two unrelated item classes, so both are tried. The
        // map is keyed by the shown text: a name cut short for lack of room is stored in its cut
        // form and is then not found under its full name.
        if (const auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts[t->text()] = t->sceneBoundingRect();
        if (const auto* t = dynamic_cast<QGraphicsTextItem*>(item))
            texts[t->toPlainText()] = t->sceneBoundingRect();
        if (const auto* l = dynamic_cast<QGraphicsLineItem*>(item))
            lines.push_back(l->sceneBoundingRect());
        for (QGraphicsItem* child : item->childItems())
            walk(child);
    };
    walk(chart);
    // The texts and lines were collected in scene coordinates, so the plot has to be converted to
    // them before the rectangles can be compared.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const QRectF whole = chart->sceneBoundingRect();
    EXPECT_TRUE(texts.count(QStringLiteral("COMPETITORS STATISTICS"))) << "the header whole";
    for (const char* name : {"Kata", "Kumite", "Team", "All Event", "Other", "Female", "Male", "Not defined",
                             "Total register competitors"}) {
        SCOPED_TRACE(name);
        const auto shown = texts.find(QString::fromLatin1(name));
        ASSERT_NE(shown, texts.end());
        EXPECT_FALSE(shown->second.intersects(plot)) << "beside the plot";
        for (const QRectF& line : lines)
            EXPECT_FALSE(shown->second.intersects(line)) << "no grid line runs under it";
        EXPECT_TRUE(whole.contains(shown->second)) << "inside the chart";
    }
    // the plot's background stands in the plot alone, not under the axis' labels or the names beside it
    QImage drawn(whole.size().toSize(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before drawing; stray pixels could
    // otherwise match the wall's colour.
    drawn.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&drawn);
        chart->scene()->render(&painter, QRectF(QPointF(), whole.size()), whole);
    }
    const QRgb wall = chart->plotAreaBackgroundBrush().color().rgb();
    // The search below knows the wall by its colour alone. If it equalled the chart's own
    // background, the columns beside the plot would count as wall without being so.
    ASSERT_NE(wall, chart->backgroundBrush().color().rgb());
    // The plot moved from scene to image coordinates and widened by one pixel on each side, so
    // that an edge blurred by rounding is not taken for a wall outside the plot.
    const QRect inside = plot.translated(-whole.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1);
    QList<int> walled; // the columns beside the plot that its background fills, as a band
    for (int x = 0; x < drawn.width(); ++x) {
        if (x >= inside.left() && x <= inside.right())
            continue;
        int filled = 0;
        // The rows next to the top and bottom edges are left out, which makes the height less 4
        // rows.
        for (int y = inside.top() + 2; y < inside.bottom() - 1; ++y)
            filled += drawn.pixel(x, y) == wall;
        // A column counts when more than half of its rows have the wall's colour: for a height of
        // 204 that is more than 100 of 200. A few matching pixels in a label or a line stay well
        // below this.
        if (filled > (inside.height() - 4) / 2)
            walled << x;
    }
    EXPECT_TRUE(walled.isEmpty()) << walled.size() << " columns of the plot's background outside the plot, from x "
                                  << walled.value(0) << " (plot " << inside.left() << " to " << inside.right() << ")";
}

// ------------------------------------------------------------------------------------------------ the form

TEST_F(Registration, EnteringALookupFieldChecksItsValueAndOpensThePickerOnce)
{
    // The one dojo is what the picker can offer, so picking the current row further down has a
    // known result.
    add(t::Dojo,
        {{f::DOJ::NOMBREESCUELA, QStringLiteral("Tora Dojo")}, {f::DOJ::NOMBREMAESTRO, QStringLiteral("Sensei Ito")}});
    // Gives the empty division field something to match, so that it behaves differently from the
    // empty dojo field.
    add(t::Divisiones, {{f::DIV::DIVISIONES, QString()}}); // a division with an empty name
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    auto* form = insertFrom(*list);
    ASSERT_TRUE(form);
    const QString dojo = QStringLiteral("?CM:DOJONAME");
    // Entering and leaving are posted as window events and do not move the real focus, which keeps
    // the steps exact: the form sees just the events named here.
    auto enter = [&](const QString& control) { form->window()->post({EventKind::Selected, control}); };
    auto leave = [&](const QString& control) { form->window()->post({EventKind::FocusLost, control}); };
    // Looked up by name at each call and not kept, since the picker closes and opens several times
    // during the test.
    auto picker = [&] { return qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectDojo"))); };

    // the empty dojo field entered: its picker opens; cancelled, the field stays as it was and the cursor with it
    enter(dojo);
    ASSERT_TRUE(picker());
    picker()->close();
    // The form takes up the picker's result when events are processed, so the state is checked
    // after that.
    QCoreApplication::processEvents();
    ASSERT_FALSE(picker());
    EXPECT_EQ(rt->find(QStringLiteral("RegisterCompetidores")), form);
    EXPECT_TRUE(form->table().rec().str(f::CM::DOJONAME).isEmpty());
    // the cursor coming back from the picker into the same field opens nothing
    enter(dojo);
    // Without this rule a cancelled picker would open again as soon as the cursor returned, and
    // the operator could not get out of the field.
    EXPECT_FALSE(picker());

    // entered again after leaving it: the picker opens again, and a pick copies the dojo and its instructor
    leave(dojo);
    enter(dojo);
    ASSERT_TRUE(picker());
    // Picks the row the list stands on, which is the only dojo.
    picker()->selectRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->table().rec().str(f::CM::DOJONAME), "Tora Dojo");
    EXPECT_EQ(form->table().rec().str(f::CM::NOMBREMAESTRO), "Sensei Ito");

    // a value that matches copies nothing
    form->table().rec().set(f::CM::NOMBREMAESTRO, QStringLiteral("Someone Else"));
    leave(dojo);
    enter(dojo);
    EXPECT_FALSE(picker());
    EXPECT_EQ(form->table().rec().str(f::CM::NOMBREMAESTRO), "Someone Else");

    // an empty field whose table has a row with an empty name matches it
    enter(QStringLiteral("?CM:DIVICION"));
    EXPECT_FALSE(rt->find(QStringLiteral("SelectDivisiones")));

    // the save's pass over the fields opens no picker on entering, only the check of an accepted unknown value
    form->table().rec().set(f::CM::NOMBRECOM, QStringLiteral("Ana"));
    // The test adds no categories, so this value cannot match and the save has to ask for one.
    form->table().rec().set(f::CM::CATEGORIA, QStringLiteral("Nope"));
    form->refresh(true);
    form->save(true);
    auto* categories = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectCategoria")));
    ASSERT_TRUE(categories);
    // Closed without a choice, so "Nope" stays in the field and is still unknown when the cursor
    // comes back to it.
    categories->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(rt->find(QStringLiteral("SelectCategoria")));
    enter(QStringLiteral("?CM:CATEGORIA")); // the cursor sent back into the field
    EXPECT_FALSE(rt->find(QStringLiteral("SelectCategoria"))) << "no second picker";
}

// The registration form as designed: 491 x 386, its report buttons, OK and Cancel in one row along the top, the
// competitor and the address in their groups on the left with the photo to their right, the tournament and the
// payments along the bottom, and "Total Register" below the window's design height.
TEST_F(Registration, TheFormStandsInItsGroupsWithItsButtonsAlongTheTop)
{
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    auto* form = insertFrom(*list);
    ASSERT_TRUE(form);
    // The checks read the form's declaration and not its widgets, so positions and sizes are in
    // design units and do not depend on fonts or on the screen.
    const FormDecl& d = form->formDecl();
    const WindowDecl& w = d.window;
    EXPECT_EQ(w.at.w, 491);
    EXPECT_EQ(w.at.h, 386);
    EXPECT_EQ(test::groupTitles(w),
              QStringList({"Competitors info", "Direccion:", "Tournament", "Competition Payments"}));
    const std::vector<ControlKind> prompts = {ControlKind::Prompt};
    const struct {
        const char* group;
        QStringList prompts;
    } groups[] = {
        {"Competitors info",
         {"&Competitors number:", "Competitor identification number:", "&Name:", "&Last name:", "&Dojo Name:",
          "&Instructor name:", "&Category:", "Division:", "Modality:", "&Division:", "&Belt Rank:", "&Height:",
          "Date of birth:", "&Age:", "&Gender:", "&Weight"}},
        {"Direccion:",
         {"Address:", "Town:", "&Citi:", "Country:", "zip:", "Phone:", "Cellular:", "&Email 1:", "&Email 2:",
          "Website:", "Facebook:", "Parent name:", "Parent phone number:", "&Country:", "&Flag"}},
        {"Tournament",
         {"&Tournament date:", "Event Code:", "&Tournament name:", "&Organization present in the event:",
          "&Company presenting the event:", "Tournament director:", "Tournament technical director:"}},
        {"Competition Payments",
         {"Y/N",
          "Competition Cost:", "Sub Total:", "Qty Kata:", "Qty Kumite:", "Qty Team:", "Qty AllEvents:", "Qty Otro:"}},
    };
    // The prompts are compared as ordered lists, so a prompt that moved to another group, is
    // missing or changed its order is reported under the group's name.
    for (const auto& g : groups)
        EXPECT_EQ(test::textsIn(w, QString::fromLatin1(g.group), prompts), g.prompts) << g.group;
    // outside the groups: the payment note, the photo's file name and the amount due
    EXPECT_EQ(test::textsIn(w, {}, prompts), QStringList({"Nota Pagos:", "Image File Name:", "Amount due:"}));
    // The sheet must be the first declared control. Its top edge is also the line that the row of
    // buttons is measured against.
    const ControlDecl& sheet = w.controls.front();
    ASSERT_EQ(sheet.children.size(), 1u);
    EXPECT_EQ(sheet.children.front().text, "&1) Info. General");

    // the buttons along the top, left to right, above the sheet
    int x = 0;
    // The names are listed in their expected order, and `x` carries the previous button's left
    // edge, so each button must start further right than the one before it.
    for (const QString& name : {QStringLiteral("?BUTTON1"), QStringLiteral("?BUTTON2"), QStringLiteral("?BUTTON4"),
                                d.okControl, d.cancelControl}) {
        const ControlDecl* b = test::declaredControl(w.controls, name);
        ASSERT_TRUE(b) << name.toStdString();
        EXPECT_GT(b->at.x, x) << name.toStdString();
        EXPECT_LT(b->at.y + b->at.h, sheet.at.y) << name.toStdString();
        x = b->at.x;
    }
    const ControlDecl* totalRegister = test::declaredControl(w.controls, QStringLiteral("?BUTTON3"));
    ASSERT_TRUE(totalRegister);
    EXPECT_GE(totalRegister->at.y, w.at.h) << "below the window";
    // the photo right of the competitor's groups, "Total and Register" under it
    const ControlDecl* photo = test::declaredControl(w.controls, QStringLiteral("?PhotoPanel"));
    const ControlDecl* save = test::declaredControl(w.controls, QStringLiteral("?SAVE"));
    ASSERT_TRUE(photo && save);
    for (const test::DeclaredText& t : test::declaredTexts(w)) {
        EXPECT_NE(t.text, "Competitor photo") << "no caption over the photo";
        if (t.kind == ControlKind::Group && (t.text == "Competitors info" || t.text == "Direccion:")) {
            // The groups' right edges may touch the photo's left edge but not pass it.
            EXPECT_LE(t.at.x + t.at.w, photo->at.x) << t.text.toStdString();
        }
    }
    EXPECT_GT(save->at.y, photo->at.y + photo->at.h);
    std::vector<const ControlDecl*> lookups;
    test::collectWithText(w.controls, QStringLiteral("..."), lookups);
    // Makes sure that there are lookup buttons to check, because the loop below would pass on an
    // empty list.
    ASSERT_FALSE(lookups.empty());
    for (const ControlDecl* b : lookups)
        EXPECT_TRUE(b->tip.isEmpty()) << b->name.toStdString() << " has no tip";
    // the pictures of the payment rows and the amount due
    const std::pair<const char*, const char*> pictures[] = {{"?CM:QTYKATA", "@n-10"},   {"?CM:PAGOKATA", "@n$15.2B"},
                                                            {"?LOC:KATA", "@N$-15.2B"}, {"?LOCALLEVENT", "@N$-15.2B"},
                                                            {"?CM:EXTRA9", "@n$15.2B"}, {"?CM:IDCOMPETIDOR", "@n6"}};
    for (const auto& [name, picture] : pictures) {
        const ControlDecl* c = test::declaredControl(w.controls, QString::fromLatin1(name));
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->picture, QString::fromLatin1(picture)) << name;
    }
    // The new record is given up, so the form is not left open with an unsaved competitor when the
    // test ends.
    form->cancel();
    QCoreApplication::processEvents();
}

// An unknown event code typed over a chosen tournament: its picker closed, the code stays as typed with the cursor
// in it (and only there), the tournament's fields and costs are cleared.
TEST_F(Registration, AnUnknownEventCodeKeepsItsTextAndTheCursorOnceItsPickerIsClosed)
{
    add(t::TournamentList, {{f::TOL::CODIGODEEVENTO, QStringLiteral("QV26")},
                            {f::TOL::NOMBRETORNEO, QStringLiteral("Spring Open")},
                            {f::TOL::FECHAEVENTO, QDate(2026, 12, 20)},
                            {f::TOL::PAGOKATA, dec("10.00")}});
    auto* list = qobject_cast<RegistrationList*>(rt->start(kRegistrationList));
    ASSERT_TRUE(list);
    auto* form = insertFrom(*list);
    ASSERT_TRUE(form);
    form->frameWidget()->activateWindow();
    // The last assertion asks the application for its focused widget, and there is one only while
    // a window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->frameWidget()));
    const QString code = QStringLiteral("?CM:CODIGODEEVENTO");
    auto* entry = qobject_cast<QLineEdit*>(form->window()->control(code));
    ASSERT_TRUE(entry);
    // Types the text and emits editingFinished by hand, which is the signal a QLineEdit gives when
    // the operator presses Enter or leaves the field. The events that follow are run before
    // returning.
    auto accept = [&](const char* text) {
        keyIn(form, code, QString::fromLatin1(text));
        emit entry->editingFinished();
        QCoreApplication::processEvents();
    };
    accept("QV26");
    // Shows that the cost was copied from the known tournament, so that finding it zero after the
    // unknown code means it was cleared and not that it had been empty.
    ASSERT_EQ(form->table().rec().dec(f::CM::PAGOKATA), dec("10.00"));
    // Puts the cursor in the code as a click would, because the test is about where it stands
    // after the picker has been closed.
    entry->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();

    accept("ZZZ");
    auto* picker = rt->find(QStringLiteral("BrowseTournamentListCompetitorRegister"));
    ASSERT_TRUE(picker);
    picker->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    const Record& cm = form->table().rec();
    // The record and the entry are both checked: the typed code must survive in the data as well
    // as on the screen, while the fields copied from QV26 are gone.
    EXPECT_EQ(cm.str(f::CM::CODIGODEEVENTO).trimmed(), QStringLiteral("ZZZ"));
    EXPECT_EQ(entry->text().trimmed(), QStringLiteral("ZZZ"));
    EXPECT_TRUE(cm.str(f::CM::NOMBRETORNEO).trimmed().isEmpty());
    EXPECT_FALSE(cm.date(f::CM::FECHAEVENTO).isValid());
    EXPECT_TRUE(cm.dec(f::CM::PAGOKATA).isZero());
    // The first line asks the form which of its widgets has the focus, the second asks the
    // application. The second also fails if another window holds the keyboard.
    EXPECT_EQ(form->window()->widget()->focusWidget(), entry);
    EXPECT_EQ(QApplication::focusWidget(), entry) << "the next typing lands in the code";
}

// ------------------------------------------------------------------------------------------------ the menu path

TEST_F(Registration, FromTheMainMenuToASavedCompetitorOfTheActiveTournament)
{
    add(t::TournamentList, {{f::TOL::CODIGODEEVENTO, QStringLiteral("QV26")},
                            {f::TOL::NOMBRETORNEO, QStringLiteral("Spring Open")},
                            {f::TOL::NOMBREORGANIZACION, QStringLiteral("City League")},
                            {f::TOL::ACTIVETOURNAMENT, dec("1")},
                            {f::TOL::PAGOKATA, dec("10.00")},
                            {f::TOL::PAGOKUMITE, dec("15.00")},
                            {f::TOL::PAGOEQUIPO, dec("20.00")}});
    // The tournament is marked active in its own row and named in the globals; the list's last
    // order is expected to show the competitors of this code.
    database->globals().set(g::ActiveTournamentCode, QStringLiteral("QV26"));
    QTemporaryDir programs;
    arenadesk::MainWindow frame(*rt, nullptr, arenadesk::FrameOptions{programs.path()});
    // Menu entries are found by their exact text, so the doubled blank and the trailing blank have
    // to stay as they are.
    QAction* item =
        frame.menus().action(QStringLiteral("&Registration"), QStringLiteral("Registered Competitors And  Staff "));
    ASSERT_TRUE(item);
    // From here the path is the operator's: the menu entry opens the hub, a button of the hub
    // opens the list, and the list's insert opens the form.
    item->trigger();
    auto* hub = qobject_cast<RegistrationHub*>(rt->find(kHub));
    ASSERT_TRUE(hub);
    qobject_cast<QPushButton*>(hub->window()->control(QStringLiteral("?BUTTON2")))->click();
    auto* list = qobject_cast<RegistrationList*>(rt->find(kRegistrationList));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), "Competitors registration Browse");
    EXPECT_EQ(list->decl().orders.size(), 16u);

    auto* form = insertFrom(*list);
    ASSERT_TRUE(form);
    // a new competitor: every event charged, registered and paid, with quantity 1
    auto box = [&](Field field) {
        return qobject_cast<QCheckBox*>(form->window()->control(QLatin1Char('?') + fieldName(field)));
    };
    for (const EventFields& e : eventFields()) {
        EXPECT_EQ(form->table().rec().dec(e.charge), dec("1"));
        EXPECT_EQ(form->table().rec().dec(e.paid), dec("1"));
        ASSERT_TRUE(box(e.paid));
        EXPECT_TRUE(box(e.paid)->isChecked());
    }
    keyIn(form, QStringLiteral("?CM:NOMBRECOM"), QStringLiteral("Ana"));
    keyIn(form, QStringLiteral("?CM:APELLIDOCOM"), QStringLiteral("Ruiz"));
    // Typed in lower case on purpose: the code must be found all the same, and the saved record is
    // later expected to have "QV26".
    keyIn(form, QStringLiteral("?CM:CODIGODEEVENTO"), QStringLiteral("qv26"));
    form->window()->post({EventKind::Accepted, QStringLiteral("?CM:CODIGODEEVENTO")});
    EXPECT_EQ(form->table().rec().str(f::CM::NOMBRETORNEO), "Spring Open") << "copied from the tournament list";
    EXPECT_EQ(form->table().rec().dec(f::CM::PAGOKUMITE), dec("15.00"));
    // kata and team stay charged; kumite, all events and other are not charged and not paid
    for (Field field : {f::CM::PAGOYNKUMITE, f::CM::PAGOYNALLEVENT, f::CM::PAGOYNOTROS, f::CM::REGISTRACIONPAGOKUMITE,
                        f::CM::REGISTRACIONPAGOALLEVENTS, f::CM::REGISTRACIONPAGOOTROS})
        box(field)->click();
    // kata's paid box cleared: a charged event is marked again by the save
    box(f::CM::REGISTRACIONPAGOKATA)->click();
    // The click changes the record at once, before a save. The event is still charged, which is
    // what makes the save mark it again.
    EXPECT_TRUE(form->table().rec().dec(f::CM::REGISTRACIONPAGOKATA).isZero());
    // other: charged again, which marks it at once; then uncharged, which leaves it paid
    box(f::CM::PAGOYNOTROS)->click();
    EXPECT_EQ(form->table().rec().dec(f::CM::REGISTRACIONPAGOOTROS), dec("1"));
    EXPECT_TRUE(box(f::CM::REGISTRACIONPAGOOTROS)->isChecked());
    box(f::CM::PAGOYNOTROS)->click();
    EXPECT_EQ(form->table().rec().dec(f::CM::REGISTRACIONPAGOOTROS), dec("1"));
    // every paid box clear now: the mark counts the charged events the save marks again
    box(f::CM::REGISTRACIONPAGOOTROS)->click();
    // Now the five paid fields are zero, with kata and team still charged. Whatever mark the saved
    // record has must therefore come from the save itself.
    box(f::CM::REGISTRACIONPAGOEQUIPO)->click();
    // "Total and Register" saves and stays
    qobject_cast<QPushButton*>(form->window()->control(QStringLiteral("?SAVE")))->click();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // The same form must still be open after this button, whereas save(false) below closes it.
    ASSERT_EQ(rt->find(QStringLiteral("RegisterCompetidores")), form);
    EXPECT_TRUE(box(f::CM::REGISTRACIONPAGOKATA)->isChecked());
    form->save(false);
    ASSERT_FALSE(rt->find(QStringLiteral("RegisterCompetidores")));

    const Record ana = find(t::Competidor, f::CM::FULLNAMEC, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(ana.str(f::CM::CODIGODEEVENTO), "QV26") << "a matching value takes the register's spelling";
    EXPECT_EQ(ana.str(f::CM::NOMBREORGANIZACION), "City League");
    // The quantities are still the 1 that a new competitor starts with: 1 x 10.00 + 1 x 20.00.
    // Kumite's 15.00 was copied too but is not charged.
    EXPECT_EQ(ana.dec(f::CM::EXTRA9), dec("30.00")) << "kata 10.00 + team 20.00";
    // This depends on the order of steps in the save: the paid fields were zero beforehand, so a
    // mark computed before the charged events were marked would have been 0.
    EXPECT_EQ(ana.dec(f::CM::EXTRA8), dec("1")) << "computed after the charge boxes marked their events";
    EXPECT_EQ(ana.dec(f::CM::REGISTRACIONPAGOKATA), dec("1")) << "charged, so registered and paid";
    EXPECT_EQ(ana.dec(f::CM::REGISTRACIONPAGOEQUIPO), dec("1"));
    EXPECT_TRUE(ana.dec(f::CM::REGISTRACIONPAGOKUMITE).isZero()) << "neither charged nor ticked";
    EXPECT_TRUE(ana.dec(f::CM::REGISTRACIONPAGOOTROS).isZero()) << "not charged: the operator's tick stands";

    // the list's active-tournament order shows her
    list->chooseTab(15);
    ASSERT_EQ(list->pager().rows().size(), 1u);
    EXPECT_EQ(list->pager().rows().front().primary().str(f::CM::FULLNAMEC), "Ana Ruiz");
    // The hub and the list are still open here. They are finished, and the resulting events run,
    // before the main window goes out of scope at the end of the test.
    for (Procedure* p : rt->openProcedures())
        p->finish(Response::Cancelled);
    QCoreApplication::processEvents();
}

} // namespace
