/*
 * Runs one set of engine tests against an SQLite store and a server store, on a small schema made
 * for the purpose. A test fills the record buffer of a table, calls an operation that takes its
 * key or values from that buffer, and reads the result back out of the same buffer. Operations
 * answer with a Status, and the reports list shows what reached the error handler. A second
 * ThreadContext, or a second Database, plays another station with buffers of its own. Tables,
 * fields and keys are addressed by position, so the order of declaration in the schema matters to
 * the tests.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <functional>

#include "database/context.h"
#include "support/database_fixture.h"

using namespace qv::db;

namespace {

// A small table that has one key of every kind the dictionary uses.
Schema sampleSchema()
{
    Schema s;
    // The order of the tables is their number in the tests: Athlete is 0, Bout is 1 and Mat is 2.
    // A table put in between would shift the numbers after it.
    auto& t = s.table("Athlete", "ATH");
    t.field("ID", Long());
    t.field("NAME", String(10));
    t.field("DOJO", String(10));
    // Five digits with two after the point: 999.99 is the largest score, and 1000 is refused by
    // the buffer.
    t.field("SCORE", Decimal(5, 2));
    t.field("RANK", Short());
    t.field("BORN", Date());
    t.field("QUEUE", String(2)).def("2");
    t.field("LEVEL", Byte()).def("1");
    // The minus makes this part of the key descending, so reading by KEYID gives the highest
    // number first.
    t.key("KEYID", {"-ID"}).prim().autoNum();
    t.key("KEYNAME", {"NAME"}).uniq().nocase();
    t.key("KEYDOJOSCORE", {"DOJO", "-SCORE"}).dup();
    // The optional key leaves out rows whose rank is 0, which is why add() can use rank 0 as its
    // default without two athletes colliding.
    t.key("KEYRANK", {"RANK"}).uniq().opt();
    // The last two texts appear in the message only: the name of the value, and the list as the
    // user is to read it in place of 1 to 4.
    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");
    t.validateRange("LEVEL", "1", "3", "ATH:Level");

    auto& b = s.table("Bout", "BT");
    b.field("ID", Long());
    b.field("ATHLETE", Long());
    b.field("ROUND", String(10));
    b.key("KEYID", {"ID"}).prim().autoNum();
    // Not unique, as one athlete can have several bouts. A bout may also name an athlete who does
    // not exist; the view test inserts such an orphan.
    b.key("KEYATHLETE", {"ATHLETE"});
    // Pairs the athlete's ID with the bout's ATHLETE. The cascade makes the removal of an athlete
    // remove the bouts that carry that number.
    s.relation("Athlete", "KEYID", "Bout", "KEYATHLETE", {{"ID", "ATHLETE"}}).onDelete = RelAction::Cascade;

    auto& m = s.table("Mat", "MAT");
    // A decimal number instead of a Long, so that automatic numbering is tried on both kinds of
    // field.
    m.field("ID", Decimal(7, 0));
    m.field("NAME", String(20));
    m.field("INFO", String(20)).def("main hall");
    m.key("KEYID", {"ID"}).prim().autoNum();
    m.key("KEYNAME", {"NAME"}).dup().nocase();
    // Only the names are given here. The rows get the numbers 1 and 2 from KEYID and "main hall"
    // from the default of INFO.
    m.firstRows("NAME", {"MAT 1", "Mat 2"});
    return s;
}

// Positions of the Athlete fields in the order sampleSchema() declares them; the two must change
// together. Bout and Mat have no such names and are addressed by plain numbers, though NAME is
// position 1 in Mat as well.
enum F { ID, NAME, DOJO, SCORE, RANK, BORN, QUEUE, LEVEL };
// Positions of the Athlete keys, tied to the order of the key() calls in the same way.
enum K { KEYID, KEYNAME, KEYDOJOSCORE, KEYRANK };

// Fixture that opens the sample schema on the store under test and offers short ways to add and
// read athletes. The main context, the database and the list of reports come from the base class.
class Engine : public qv::test::StoreTest {
protected:
    // An ASSERT that fails inside open() returns from open() alone. The wrapper ends SetUp too,
    // and GoogleTest then skips the test body instead of running it without a database.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(sampleSchema())); }

    // Each context has its own Table with its own buffer, so passing another context gives the
    // same athletes as a different station sees them.
    Table& athletes(ThreadContext& c) { return c.table(0); }
    Table& athletes() { return athletes(*ctx); }

    // Inserts through the main context and leaves the new record in its buffer, so a caller can
    // read the number given or remove the record straight away. Clearing first sets ID to zero,
    // which lets the insert number the row. A failed ASSERT ends this helper but not the test that
    // called it.
    void add(const char* name, const char* dojo, const char* score, int rank = 0)
    {
        Table& t = athletes();
        t.rec().clear();
        t.rec().set(NAME, QString::fromLatin1(name));
        t.rec().set(DOJO, QString::fromLatin1(dojo));
        t.rec().setText(SCORE, QString::fromLatin1(score));
        t.rec().set(RANK, std::int64_t(rank));
        t.rec().set(QUEUE, QStringLiteral("1"));
        t.rec().set(LEVEL, std::int64_t(1));
        ASSERT_TRUE(t.insert().ok()) << reports.back().text.toStdString();
    }

    // Reads from the present position to the end, so the caller must position the table first. Any
    // status other than ok stops the loop, an error as well as the end of the file; a caller who
    // needs to tell them apart checks the next status itself.
    std::vector<std::string> readAll(Table& t, bool backward = false)
    {
        std::vector<std::string> names;
        while ((backward ? t.previous() : t.next()).ok())
            names.push_back(t.rec().str(NAME).toStdString());
        return names;
    }
};

TEST_P(Engine, InsertNumbersRecordsAndFetchFindsThemByKey)
{
    add("Aiko", "Tora", "7.5");
    add("Ben", "Kaze", "8");
    // The buffer still holds Ben, the last record added, now with the number the insert gave him.
    EXPECT_EQ(athletes().rec().lng(ID), 2);

    Table& t = athletes();
    // A fetch takes its key value from the buffer. Clearing first makes sure that the name and
    // score checked below come from the store and not from Ben's insert.
    t.rec().clear();
    t.rec().set(ID, std::int64_t(1));
    ASSERT_TRUE(t.fetch(KEYID).ok());
    EXPECT_EQ(t.rec().str(NAME), "Aiko");
    EXPECT_EQ(t.rec().padded(NAME), "Aiko      ");
    // The score was given as 7.5 and comes back with the two decimals of its field.
    EXPECT_EQ(t.rec().dec(SCORE).toString(), "7.50");

    // fetch that finds nothing clears the buffer and tells the error handler
    t.rec().set(ID, std::int64_t(99));
    EXPECT_EQ(t.fetch(KEYID).code, ErrorCode::RecordNotFound);
    EXPECT_EQ(t.rec().str(NAME), "");
    EXPECT_EQ(t.rec().lng(ID), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, ErrorCode::RecordNotFound);

    // try-fetch keeps the buffer and is silent
    t.rec().set(NAME, QStringLiteral("kept"));
    t.rec().set(ID, std::int64_t(99));
    EXPECT_EQ(t.tryFetch(KEYID).code, ErrorCode::RecordNotFound);
    EXPECT_EQ(t.rec().str(NAME), "kept");
    // Still the one report from the fetch above, so the failed try-fetch added none.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_P(Engine, CaseInsensitiveKeyIgnoresCaseAndTrailingBlanks)
{
    add("Aiko", "Tora", "7.5");
    Table& t = athletes();
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("AIKO   "));
    ASSERT_TRUE(t.fetch(KEYNAME).ok());
    EXPECT_EQ(t.rec().str(DOJO), "Tora");

    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("aiko"));
    const Status s = t.insert();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    // The message names the key by the prefix of its table, ATH, and not by the table name
    // Athlete.
    EXPECT_EQ(s.message, "Adding this record creates a duplicate entry for the key: ATH:KEYNAME");
    EXPECT_EQ(reports.back().title, "Duplicate Key Error");
}

TEST_P(Engine, OptionalUniqueKeyLeavesBlankRowsOut)
{
    add("A", "x", "1");
    add("B", "x", "1"); // both rank 0: not in the key
    add("C", "x", "1", 5);
    Table& t = athletes();
    // The name D is new, so the rank 5 that C already holds is what makes this insert fail.
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("D"));
    t.rec().set(RANK, std::int64_t(5));
    EXPECT_EQ(t.insert().code, ErrorCode::DuplicateKey);
}

TEST_P(Engine, SequentialReadingFollowsTheKey)
{
    add("Cleo", "Tora", "7.5");
    add("aiko", "Kaze", "8");
    add("Ben", "Tora", "9.25");
    add("Dan", "Kaze", "6");
    Table& t = athletes();

    // One way to position the table and the names expected from there to the end. The key field is
    // not used by the loop; position() chooses the key itself.
    struct Case {
        const char* what;
        int key;
        std::function<void(Table&)> position;
        std::vector<std::string> forward;
    };
    // The athletes were numbered in the order added: Cleo 1, aiko 2, Ben 3, Dan 4. By descending
    // ID that gives Dan, Ben, aiko, Cleo. By dojo and falling score, Kaze comes first with 8 and
    // 6, then Tora with 9.25 and 7.5.
    const std::vector<Case> cases = {
        {"descending id", KEYID, [](Table& x) { x.set(KEYID); }, {"Dan", "Ben", "aiko", "Cleo"}},
        {"name without case", KEYNAME, [](Table& x) { x.set(KEYNAME); }, {"aiko", "Ben", "Cleo", "Dan"}},
        {"dojo, then score down", KEYDOJOSCORE, [](Table& x) { x.set(KEYDOJOSCORE); }, {"aiko", "Dan", "Ben", "Cleo"}},
        {"from a name on",
         KEYNAME,
         [](Table& x) {
             // The start need not be an existing value: "b" lies after aiko and before Ben when
             // case is ignored, so reading begins at Ben.
             x.rec().set(NAME, QStringLiteral("b"));
             x.setFrom(KEYNAME);
         },
         {"Ben", "Cleo", "Dan"}},
        {"range on the dojo",
         KEYDOJOSCORE,
         [](Table& x) {
             // The condition is added after the key is chosen, and the rows that pass it keep the
             // order of the key: Ben with 9.25 before Cleo with 7.5.
             x.set(KEYDOJOSCORE);
             x.addCondition(Condition{DOJO, CompareOp::Eq, QStringLiteral("Tora")});
         },
         {"Ben", "Cleo"}},
        {"within a dojo from a score down",
         KEYDOJOSCORE,
         [](Table& x) {
             // The score part of the key runs downwards, so starting from 8 means scores of 8 or
             // less. Ben's 9.25 lies before the start, Cleo's 7.5 after it, and no dojo follows
             // Tora.
             x.rec().set(DOJO, QStringLiteral("Tora"));
             x.rec().setText(SCORE, QStringLiteral("8"));
             x.setFrom(KEYDOJOSCORE);
         },
         {"Cleo"}},
        {"filter on a decimal",
         KEYNAME,
         [](Table& x) {
             // SCORE is not part of KEYNAME, so this condition only drops rows, here Dan with 6,
             // and leaves the order by name alone. The bound itself passes: Cleo has exactly 7.5.
             x.set(KEYNAME);
             x.addCondition(Condition{SCORE, CompareOp::Ge, QStringLiteral("7.5")});
         },
         {"aiko", "Ben", "Cleo"}},
        {"one of several decimals",
         KEYNAME,
         [](Table& x) {
             // The values to match go into anyOf and the single value stays empty. Their order, 8
             // before 7.5, has no effect on the order of the rows.
             x.set(KEYNAME);
             Condition in{SCORE, CompareOp::In, {}};
             in.anyOf = {DecimalValue::parse("8").value(), DecimalValue::parse("7.5").value()};
             x.addCondition(in);
         },
         {"aiko", "Cleo"}},
        {"one of no values",
         KEYNAME,
         [](Table& x) {
             // An empty list matches no row; it must not be taken for a missing condition, which
             // would return all four athletes.
             x.set(KEYNAME);
             x.addCondition(Condition{SCORE, CompareOp::In, {}});
         },
         {}},
    };
    for (const auto& c : cases) {
        // The cases share one table, so the conditions of the case before have to go before the
        // next is positioned.
        t.clearConditions();
        c.position(t);
        EXPECT_EQ(readAll(t), c.forward) << c.what;
        // readAll() stops on an error too. Asking once more shows that it was the end of the file,
        // and that reading past the end keeps giving that answer.
        EXPECT_EQ(t.next().code, kEndOfFile) << c.what;
    }

    // previous after next turns round at the row last read
    t.clearConditions();
    t.set(KEYNAME);
    ASSERT_TRUE(t.next().ok());
    ASSERT_TRUE(t.next().ok());
    ASSERT_TRUE(t.next().ok());
    EXPECT_EQ(t.rec().str(NAME), "Cleo");
    // The three reads gave aiko, Ben and Cleo. Going back starts with the row before Cleo, so Cleo
    // is not delivered twice.
    EXPECT_EQ(readAll(t, true), (std::vector<std::string>{"Ben", "aiko"}));
}

TEST_P(Engine, ConditionValuesAreDataNeverSql)
{
    add("Aiko", "Tora", "1");
    add("Ben%", "Kaze", "1");
    Table& t = athletes();
    struct Case {
        CompareOp op;
        const char* value;
        bool noCase;
        std::vector<std::string> expect;
    };
    // A percent sign counts as a plain character: no name starts with it, and "n%" is found only
    // in "Ben%". The case rule comes from the condition and not from the key, so "ai" misses Aiko
    // unless noCase is set, even when reading by KEYNAME.
    const Case cases[] = {
        {CompareOp::Eq, "x' OR '1'='1", false, {}},    {CompareOp::StartsWith, "%", false, {}},
        {CompareOp::Contains, "n%", false, {"Ben%"}},  {CompareOp::StartsWith, "ai", false, {}},
        {CompareOp::StartsWith, "ai", true, {"Aiko"}}, {CompareOp::Contains, "IK", true, {"Aiko"}},
    };
    for (const auto& c : cases) {
        t.clearConditions();
        t.set(KEYNAME);
        t.addCondition(Condition{NAME, c.op, QString::fromLatin1(c.value), c.noCase});
        EXPECT_EQ(readAll(t), c.expect) << c.value;
    }
    // With the conditions gone the count covers the whole table: both rows are still there after
    // the value with the quotes.
    std::int64_t n = 0;
    t.clearConditions();
    ASSERT_TRUE(t.count(n).ok());
    EXPECT_EQ(n, 2);
}

TEST_P(Engine, AScanReadsOnlyTheFieldsAskedFor)
{
    add("Aiko", "Tora", "7.5", 3);
    ASSERT_TRUE(athletes().open().ok());
    Status s;
    // Goes to the backend directly, below Table, because the list of fields to read belongs to the
    // ScanPlan.
    auto store = db->backend().open(schema.tables()[0], 0, db->location(0), s);
    ASSERT_TRUE(store);
    ScanPlan plan;
    plan.fields = {NAME, RANK};
    auto cursor = store->scan(plan);
    // A fresh record starts blank, so a field the scan did not ask for shows as empty or zero even
    // though Tora and 7.5 are stored.
    Record r(&schema.tables()[0], 0);
    ASSERT_TRUE(cursor->next(r));
    EXPECT_EQ(r.str(NAME), "Aiko");
    EXPECT_EQ(r.lng(RANK), 3);
    EXPECT_EQ(r.str(DOJO), "");
    EXPECT_TRUE(r.dec(SCORE).isZero());

    // a view reads the fields asked for of each of its tables, joined ones too
    Table& bouts = ctx->table(1);
    bouts.rec().set(1, std::int64_t(1));
    bouts.rec().set(2, QStringLiteral("final"));
    ASSERT_TRUE(bouts.insert().ok());
    ViewQuery q;
    q.primary = 1;
    // Links field 1 of the bout, its ATHLETE, to the ID of the athlete.
    q.joins = {ViewJoin{0, 0, {{1, ID}}, false}};
    q.scan.fields = {2};
    // One list of fields for each join, in the order of the joins; the fields of the primary table
    // stand in scan.fields.
    q.joinedFields = {{NAME}};
    auto view = db->backend().scanView(schema, q, {db->location(1), db->location(0)});
    Record bout(&schema.tables()[1], 1), athlete(&schema.tables()[0], 0);
    // The buffers are given with the primary table first and the joined tables after it.
    ASSERT_TRUE(view->next({&bout, &athlete}));
    EXPECT_EQ(bout.str(2), "final");
    // The stored value is 1 and the join needs it, yet it is not delivered because it was not
    // among the fields asked for.
    EXPECT_EQ(bout.lng(1), 0);
    EXPECT_EQ(athlete.str(NAME), "Aiko");
    EXPECT_EQ(athlete.str(DOJO), "");
    EXPECT_EQ(athlete.lng(RANK), 0);
}

TEST_P(Engine, WritersOfDifferentFieldsBothKeepTheirChanges)
{
    add("Aiko", "Tora", "7.5");
    ThreadContext other(*db);
    Table& mine = athletes();
    Table& theirs = athletes(other);
    // Both stations read the record before either writes, so each buffer starts from the score 7.5
    // and the dojo Tora.
    for (Table* t : {&mine, &theirs}) {
        t->rec().set(ID, std::int64_t(1));
        ASSERT_TRUE(t->fetch(KEYID).ok());
    }
    mine.rec().setText(SCORE, QStringLiteral("9.9"));
    ASSERT_TRUE(mine.update().ok());
    theirs.rec().set(DOJO, QStringLiteral("Kaze"));
    // This buffer still holds the old score 7.5. The update may write only the fields changed in
    // it, or it would undo the 9.9 just stored.
    ASSERT_TRUE(theirs.update().ok());

    // the first writer sees the other's write as a change by another station, never its own
    bool changed = true;
    // Starts from true so that the call has to write false. The score the first writer stored in
    // between does not count as a change either once this station has updated the row.
    ASSERT_TRUE(theirs.changedByOther(changed).ok());
    EXPECT_FALSE(changed);
    ASSERT_TRUE(mine.changedByOther(changed).ok());
    EXPECT_TRUE(changed);

    ASSERT_TRUE(mine.reread().ok());
    EXPECT_EQ(mine.rec().dec(SCORE).toString(), "9.90");
    EXPECT_EQ(mine.rec().str(DOJO), "Kaze");
    ASSERT_TRUE(mine.changedByOther(changed).ok());
    EXPECT_FALSE(changed);
}

// The re-read that keeps a buffer's edits: another writer's change of other fields comes in under them; its change of
// a field the buffer changed too (to another value) is a conflict, answered RecordChanged with the buffer as it was.
TEST_P(Engine, RereadKeepingEditsFindsTheFieldsBothWritersChanged)
{
    struct Case {
        const char* what;
        F theirField;
        const char* theirValue;
        bool conflict;
    };
    // The buffer under test always has SCORE edited from 7.5 to 9.9. Only a stored score that is
    // neither the old one nor the same edit conflicts: 8.00 does, 9.90 does not, since it equals
    // 9.9 as a number.
    const Case cases[] = {
        {"another field", DOJO, "Kaze", false},
        {"the same field, another value", SCORE, "8.00", true},
        {"the same field, the same value", SCORE, "9.90", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of earlier cases stay in the table and KEYNAME is unique, so each case needs a name
        // of its own: Aiko, Ben and Cid in turn.
        add(c.theirValue[0] == 'K' ? "Aiko" : c.conflict ? "Ben" : "Cid", "Tora", "7.5");
        const std::int64_t id = athletes().rec().lng(ID);
        ThreadContext other(*db);
        Table& mine = athletes();
        Table& theirs = athletes(other);
        for (Table* t : {&mine, &theirs}) {
            t->rec().set(ID, id);
            ASSERT_TRUE(t->fetch(KEYID).ok());
        }
        // This edit stays in the buffer and is not written before the other station's update,
        // which is the situation the re-read has to sort out.
        mine.rec().setText(SCORE, QStringLiteral("9.9"));
        theirs.rec().setText(c.theirField, QString::fromLatin1(c.theirValue));
        ASSERT_TRUE(theirs.update().ok());

        std::vector<int> conflicts;
        const Status s = mine.rereadKeepingEdits(&conflicts);
        EXPECT_EQ(mine.rec().dec(SCORE).toString(), "9.90");
        if (c.conflict) {
            EXPECT_EQ(s.code, ErrorCode::RecordChanged);
            // Conflicts are listed as field positions.
            EXPECT_EQ(conflicts, std::vector<int>{SCORE});
            // A conflict is left to the caller to settle, so it comes back as a status and does
            // not go to the error handler.
            EXPECT_TRUE(reports.empty() || reports.back().code != ErrorCode::RecordChanged) << "not reported";
            EXPECT_EQ(mine.rec().str(DOJO), "Tora") << "the buffer as it was";
        } else {
            ASSERT_TRUE(s.ok());
            EXPECT_TRUE(conflicts.empty());
            EXPECT_EQ(mine.rec().str(DOJO), c.theirField == DOJO ? "Kaze" : "Tora");
            ASSERT_TRUE(mine.update().ok());
            Table& check = athletes(other);
            // This is the other station's table, whose buffer still holds the row as it wrote it;
            // it must read again to see the update just made.
            ASSERT_TRUE(check.reread().ok());
            EXPECT_EQ(check.rec().dec(SCORE).toString(), "9.90");
        }
        // without asking for conflicts the edits are kept over whatever is stored, as before
        if (c.conflict) {
            ASSERT_TRUE(mine.rereadKeepingEdits().ok());
            EXPECT_EQ(mine.rec().dec(SCORE).toString(), "9.90");
        }
    }
}

TEST_P(Engine, SetExclusiveMarksOneRowAndClearsTheOthersInOneWrite)
{
    add("Aiko", "Tora", "1");
    add("Ben", "Tora", "1");
    add("Chie", "Kaze", "0");
    Table& t = athletes();
    // Lists the athletes whose score is not zero, in name order. It clears the conditions and
    // reads the whole table through t, so the buffer no longer holds the earlier record
    // afterwards.
    auto marked = [&] {
        std::vector<std::string> names;
        t.clearConditions();
        t.set(KEYNAME);
        while (t.next().ok())
            if (!t.rec().dec(SCORE).isZero())
                names.push_back(t.rec().str(NAME).toStdString() + "=" + t.rec().dec(SCORE).toString());
        return names;
    };
    // a station holding Ben sees the clearing of Ben's mark as a change by another station
    ThreadContext other(*db);
    Table& theirs = athletes(other);
    theirs.rec().set(NAME, QStringLiteral("Ben"));
    ASSERT_TRUE(theirs.fetch(KEYNAME).ok());
    t.rec().set(NAME, QStringLiteral("Chie"));
    ASSERT_TRUE(t.fetch(KEYNAME).ok());
    // Taken now because marked() moves the buffer away from Chie.
    const std::int64_t chie = t.rec().rowId();

    // The arguments are the field, the row to mark, the value for that row and the value for the
    // others. DecimalValue(250, 2) is 250 with two decimals, 2.50. Aiko and Ben both go from 1 to
    // zero.
    ASSERT_TRUE(t.setExclusive(Field{0, SCORE}, chie, DecimalValue(250, 2), DecimalValue{}).ok());
    EXPECT_EQ(marked(), (std::vector<std::string>{"Chie=2.50"}));
    bool changed = false;
    ASSERT_TRUE(theirs.changedByOther(changed).ok());
    EXPECT_TRUE(changed);

    // a row that is gone: nothing written
    EXPECT_EQ(t.setExclusive(Field{0, SCORE}, chie + 100, DecimalValue(1, 0), DecimalValue{}).code,
              ErrorCode::RecordNotFound);
    EXPECT_EQ(marked(), (std::vector<std::string>{"Chie=2.50"}));
    // The field belongs to table 1 but the call is made on table 0. That is a mistake in the
    // calling code, so it throws instead of answering with a status.
    EXPECT_THROW(t.setExclusive(Field{1, 1}, chie, std::int64_t{1}, std::int64_t{0}), std::logic_error);
}

TEST_P(Engine, PrimeAddsTheRecordAtOnceAndCancelRemovesIt)
{
    add("Aiko", "Tora", "7.5");
    Table& t = athletes();
    // Stores a record at once to reserve the next number, and fills the buffer with the defaults
    // of the schema, QUEUE "2" and LEVEL 1. The count of 2 below already includes it.
    ASSERT_TRUE(t.prime().ok());
    EXPECT_EQ(t.rec().lng(ID), 2);
    EXPECT_EQ(t.rec().str(QUEUE), "2");
    EXPECT_EQ(t.rec().lng(LEVEL), 1);
    std::int64_t n = 0;
    ASSERT_TRUE(t.count(n).ok());
    EXPECT_EQ(n, 2);

    ASSERT_TRUE(t.cancelPrime().ok());
    ASSERT_TRUE(t.count(n).ok());
    EXPECT_EQ(n, 1);

    // Takes number 3: the number 2 of the cancelled record is not used again.
    ASSERT_TRUE(t.prime().ok());
    t.rec().set(NAME, QStringLiteral("Ben"));
    ASSERT_TRUE(t.insert().ok()); // written in place of the reserved record
    EXPECT_FALSE(t.isPrimed());
    ASSERT_TRUE(t.count(n).ok());
    EXPECT_EQ(n, 2);
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("ben"));
    ASSERT_TRUE(t.fetch(KEYNAME).ok());
    EXPECT_EQ(t.rec().lng(ID), 3); // a number once given out is never given again, a withdrawn one neither
}

// A record's number is never given to another record once it was given out: not after the record with the
// largest number is deleted, not by a second station, not after the program starts again; the first rows a file
// starts with count as given out too.
TEST_P(Engine, ADeletedRecordsNumberIsNeverGivenAgain)
{
    add("Aiko", "Tora", "7.5");
    add("Ben", "Kaze", "8");
    add("Chie", "Tora", "9");
    Table& t = athletes();
    // Needs no fetch, since add() left Chie in the buffer. Her number is the largest, so numbering
    // from the largest ID still stored would give 3 again.
    ASSERT_TRUE(t.remove().ok()); // Chie, number 3
    add("Dai", "Kaze", "6");
    EXPECT_EQ(t.rec().lng(ID), 4);

    std::unique_ptr<Database> second; // another station on the same files or server
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(second, schema, dir, {}, server));
    {
        ThreadContext other(*second);
        Table& o = athletes(other);
        o.rec().set(ID, std::int64_t(4));
        ASSERT_TRUE(o.fetch(KEYID).ok());
        ASSERT_TRUE(o.remove().ok());
    }
    second.reset();
    add("Emi", "Tora", "5");
    EXPECT_EQ(t.rec().lng(ID), 5) << "the number the other station deleted is not given again";

    ASSERT_TRUE(t.remove().ok()); // Emi, number 5
    // The context goes before the database it was built on. The reference t belonged to this
    // context, so from here on athletes() is asked again.
    ctx.reset();
    db.reset();
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, schema, dir, {}, server));
    ctx = std::make_unique<ThreadContext>(*db);
    add("Fumi", "Kaze", "4");
    EXPECT_EQ(athletes().rec().lng(ID), 6) << "after a start again";

    // The first rows have the numbers 1 and 2. With 2 deleted, the new row gets 3, just as if 2
    // had been given by an insert.
    Table& mats = ctx->table(2);
    mats.rec().clear();
    mats.rec().set(0, std::int64_t(2));
    ASSERT_TRUE(mats.fetch(0).ok());
    ASSERT_TRUE(mats.remove().ok());
    mats.rec().clear();
    mats.rec().set(1, QStringLiteral("Mat 3"));
    ASSERT_TRUE(mats.insert().ok());
    EXPECT_EQ(mats.rec().text(0).trimmed(), "3");

    // each table keeps one largest number, however often a program started on it
    std::string kept;
    // Looks at the table of numbers past the engine. Under SQLite the file at location(0) is read
    // without a filter; on the server the row has to be picked by name. "1 6" means one row,
    // holding the 6 given to Fumi.
    if (GetParam() == qv::test::Store::Sqlite) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db->location(0)).constData(), &raw), SQLITE_OK);
        sqlite3_exec(
            raw, "SELECT count(*) || ' ' || max(last) FROM _numbers",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &kept, nullptr);
        sqlite3_close(raw);
    } else {
        kept = serverSchema.value("SELECT count(*) || ' ' || max(\"last\") FROM \"" + serverSchema.name() +
                                  "\".\"_numbers\" WHERE \"name\" = 'Athlete'");
    }
    EXPECT_EQ(kept, "1 6");
}

// A number a row came to hold otherwise than by numbering (its insert gave it, an update raised it to it) counts as
// given out too: once the row is deleted, the next record is numbered after it.
TEST_P(Engine, ANumberARowWasGivenOrRaisedToIsNeverGivenAgain)
{
    // A way for a row to come to hold a chosen number. It must leave that row in the buffer,
    // because the loop removes it next.
    struct Case {
        const char* how;
        int table;
        std::function<Status(Table&, std::int64_t)> hold;
    };
    const Case cases[] = {
        {"an update raising it", 0,
         [](Table& t, std::int64_t n) {
             t.rec().set(0, n);
             return t.update();
         }},
        {"an insert giving it", 0,
         [](Table& t, std::int64_t n) {
             t.rec().clear();
             t.rec().set(0, n);
             t.rec().set(NAME, QStringLiteral("Held"));
             return t.insert();
         }},
        {"an update raising a decimal number", 2,
         [](Table& t, std::int64_t n) {
             t.rec().setText(0, QString::number(n));
             return t.update();
         }},
    };
    // Inserts a row without a number and returns the one it was given. It goes through text
    // because the number is a Long in Athlete and a decimal in Mat.
    auto added = [](Table& t, const QString& name) {
        t.rec().clear();
        t.rec().set(NAME, name);
        EXPECT_TRUE(t.insert().ok());
        return valueText(t.rec().value(0)).trimmed().toLongLong();
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Table& t = ctx->table(c.table);
        // Twenty above the newest number, so no row holds it yet. In the first case Row 1 gets 1,
        // is raised to 21 and deleted, and the next row must be 22. In the second, Row 2 gets 23,
        // Held is inserted as 43, and the next is 44. In Mat, Row 3 gets 3 after the two first
        // rows, is raised to 23, and the next is 24.
        const std::int64_t held = added(t, QStringLiteral("Row %1").arg(++i)) + 20;
        ASSERT_TRUE(c.hold(t, held).ok());
        ASSERT_TRUE(t.remove().ok());
        EXPECT_EQ(added(t, QStringLiteral("Next %1").arg(i)), held + 1);
    }
}

// The rows a table starts with are made with its file, numbered and with their defaults; a user who deletes one
// does not get it back when the program starts again.
TEST_P(Engine, ANewTableHoldsItsFirstRowsOnce)
{
    auto rows = [this] {
        Table& t = ctx->table(2);
        // No key has position -1, so the rows are read without choosing one.
        t.set(-1);
        std::vector<std::string> out;
        while (t.next().ok())
            out.push_back(t.rec().text(0).toStdString() + " " + t.rec().str(1).toStdString() + " " +
                          t.rec().str(2).toStdString());
        return out;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 MAT 1 main hall", "2 Mat 2 main hall"}));
    Table& t = ctx->table(2);
    t.rec().clear();
    // Matches "MAT 1" because KEYNAME, position 1 in this table too, ignores case.
    t.rec().set(1, QStringLiteral("mat 1"));
    ASSERT_TRUE(t.fetch(1).ok()); // found by its key, as a look-up finds it
    ASSERT_TRUE(t.remove().ok());
    t.close();
    ctx.reset();
    db.reset();
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, schema, dir, {}, server));
    ctx = std::make_unique<ThreadContext>(*db);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2 Mat 2 main hall"}));
    Table& again = ctx->table(2);
    ASSERT_TRUE(again.prime().ok());
    // Only row 2 is left, and the number goes on from there after the restart.
    EXPECT_EQ(again.rec().text(0), "3");
}

TEST_P(Engine, ValidationUsesTheSystemsMessages)
{
    Table& t = athletes();
    t.rec().clear();
    t.rec().set(QUEUE, QStringLiteral("5"));
    // A valid level, so that the queue is the only thing validate() can object to.
    t.rec().set(LEVEL, std::int64_t(2));
    Status s = t.validate();
    EXPECT_EQ(s.code, ErrorCode::Validation);
    EXPECT_EQ(s.message,
              "The value of Queue must be in the list : 'QueueStart','QueueStop','QueueDone','QueueAssigned'.");
    t.rec().set(QUEUE, QStringLiteral("4"));
    t.rec().set(LEVEL, std::int64_t(0));
    // Checks this one field. Both ends of the range are allowed: 0 fails here, and 3 passes below.
    s = t.validateField(LEVEL);
    EXPECT_EQ(s.message, "The value of ATH:Level must be in the range : 1 .. 3.");
    t.rec().set(LEVEL, std::int64_t(3));
    EXPECT_TRUE(t.validate().ok());
}

TEST_P(Engine, ValuesAreStoredAsTheirFieldsHoldThem)
{
    Table& t = athletes();
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("Alexandra Petrova")); // cut to 10
    t.rec().setText(SCORE, QStringLiteral("16.905"));       // rounded to 2 places
    t.rec().set(BORN, QDate(2011, 2, 28));
    // A value that does not fit is refused with an exception and the field keeps what it had: the
    // insert below still stores 16.91 and the date. A Byte ends at 255 and a Short at 32767, so
    // 256 and 40000 are too large.
    EXPECT_THROW(t.rec().setText(SCORE, QStringLiteral("1000")), ValueError);
    EXPECT_THROW(t.rec().set(LEVEL, std::int64_t(256)), ValueError);
    EXPECT_THROW(t.rec().set(RANK, std::int64_t(40000)), ValueError);
    EXPECT_THROW(t.rec().setText(BORN, QStringLiteral("not a date")), ValueError);
    ASSERT_TRUE(t.insert().ok());

    // Reads through another context, so the values come from the store and not from the buffer
    // that was just filled.
    ThreadContext other(*db);
    Table& o = athletes(other);
    o.set(KEYID);
    ASSERT_TRUE(o.next().ok());
    EXPECT_EQ(o.rec().str(NAME), "Alexandra"); // cut to ten, kept without the trailing blank
    EXPECT_EQ(o.rec().padded(NAME), "Alexandra ");
    EXPECT_EQ(o.rec().dec(SCORE).toString(), "16.91");
    EXPECT_EQ(o.rec().date(BORN), QDate(2011, 2, 28));
}

TEST_P(Engine, OpensAreCounted)
{
    Table& t = athletes();
    ASSERT_TRUE(t.open().ok());
    ASSERT_TRUE(t.open().ok());
    // The first of two closes only lowers the count; the table closes when the count reaches zero.
    t.close();
    EXPECT_TRUE(t.isOpen());
    t.close();
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.openCount(), 0);
}

TEST_P(Engine, ViewsJoinRelatedTablesAndFillEveryBuffer)
{
    add("Aiko", "Tora", "7.5");
    add("Ben", "Kaze", "8");
    Table& bouts = ctx->table(1);
    // Athletes 1 and 2 exist and 7 does not, so the third bout has nothing to join to.
    for (auto [athlete, round] : {std::pair{1, "final"}, {2, "semi"}, {7, "orphan"}}) {
        bouts.rec().clear();
        bouts.rec().set(1, std::int64_t(athlete));
        bouts.rec().set(2, QString::fromLatin1(round));
        ASSERT_TRUE(bouts.insert().ok());
    }
    for (bool inner : {false, true}) {
        // The view fills the buffers of the context's own tables. That is why the rows are read
        // through bouts and athletes() and not through the view.
        View v(*ctx, TableId{1});
        ASSERT_TRUE(v.join(TableId{0}, inner));
        // Key 0 of table 1, the bout's ID, so the rows come in the order they were inserted.
        v.set(Key{1, 0});
        std::vector<std::string> rows;
        while (v.next().ok())
            rows.push_back(bouts.rec().str(2).toStdString() + "/" + athletes().rec().str(NAME).toStdString());
        // The outer join keeps the orphan and blanks the athlete's buffer, giving "orphan/"
        // instead of the name left by the row before. The inner join drops the row.
        const std::vector<std::string> expected = inner ? std::vector<std::string>{"final/Aiko", "semi/Ben"}
                                                        : std::vector<std::string>{"final/Aiko", "semi/Ben", "orphan/"};
        EXPECT_EQ(rows, expected);
    }
    View filtered(*ctx, TableId{1});
    ASSERT_TRUE(filtered.join(TableId{0}));
    filtered.set(Key{1, 0});
    filtered.addCondition(Field{0, DOJO}, CompareOp::Eq, QStringLiteral("Kaze"));
    ASSERT_TRUE(filtered.next().ok());
    EXPECT_EQ(bouts.rec().str(2), "semi");
    EXPECT_EQ(filtered.next().code, kEndOfFile);

    // a row the outer join found nothing for reads its joined record blank: it stays where the blank meets the
    // condition; an inner join never has such a row
    struct Case {
        CompareOp op;
        const char* dojo;
        bool inner;
        std::vector<std::string> rounds;
    };
    // The orphan's dojo counts as an empty text. It equals "", differs from "Kaze" and sorts
    // before "Tora", so the outer join keeps it in those cases, but it does not start with "Ka".
    const Case cases[] = {
        {CompareOp::Eq, "", false, {"orphan"}},
        {CompareOp::Eq, "", true, {}},
        {CompareOp::Ne, "Kaze", false, {"final", "orphan"}},
        {CompareOp::Ne, "Kaze", true, {"final"}},
        {CompareOp::StartsWith, "Ka", false, {"semi"}},
        {CompareOp::Lt, "Tora", false, {"semi", "orphan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dojo) + (c.inner ? " inner" : " outer"));
        View v(*ctx, TableId{1});
        ASSERT_TRUE(v.join(TableId{0}, c.inner));
        v.set(Key{1, 0});
        v.addCondition(Field{0, DOJO}, c.op, QString::fromLatin1(c.dojo));
        std::vector<std::string> rounds;
        while (v.next().ok())
            rounds.push_back(bouts.rec().str(2).toStdString());
        EXPECT_EQ(rounds, c.rounds);
    }
    // a value holding a NUL in a joined table's condition is refused in the words of every read, on both stores
    View nul(*ctx, TableId{1});
    ASSERT_TRUE(nul.join(TableId{0}));
    nul.set(Key{1, 0});
    nul.addCondition(Field{0, DOJO}, CompareOp::Eq, QStringLiteral("Ka") + QChar(u'\0'));
    const Status refused = nul.next();
    EXPECT_EQ(refused.code, ErrorCode::InvalidData);
    EXPECT_EQ(refused.message.toStdString(), nulRefusal(athletes().def(), DOJO).message.toStdString());
}

// A row of a view whose joined record holds a value its field cannot hold (written by another tool) is left out
// and named by its file and row; the rows after it are read.
TEST_P(Engine, AViewLeavesOutARowItCannotReadAndGoesOn)
{
    add("Aiko", "Tora", "7.5");
    add("Ben", "Kaze", "8");
    add("Cho", "Kaze", "9");
    Table& bouts = ctx->table(1);
    for (int athlete : {1, 2, 3}) {
        bouts.rec().clear();
        bouts.rec().set(1, std::int64_t(athlete));
        ASSERT_TRUE(bouts.insert().ok());
    }
    // Writes the bad value past the engine, which would refuse it: 1e30 does not fit five digits.
    if (GetParam() == qv::test::Store::Sqlite) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db->location(0)).constData(), &raw), SQLITE_OK);
        // The engine still has its own connection to this file, so the write waits up to ten
        // seconds for a lock instead of failing at once.
        sqlite3_busy_timeout(raw, 10000);
        EXPECT_EQ(sqlite3_exec(raw, "UPDATE Athlete SET SCORE = 1e30 WHERE ID = 2", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    } else {
        const std::string table = "\"" + serverSchema.name() + "\".\"Athlete\"";
        // NUMERIC without a precision takes 1e30, so the column is changed before the update.
        serverSchema.run("ALTER TABLE " + table + " ALTER COLUMN \"SCORE\" TYPE NUMERIC");
        serverSchema.run("UPDATE " + table + " SET \"SCORE\" = 1e30 WHERE \"ID\" = 2");
    }
    View v(*ctx, TableId{1});
    ASSERT_TRUE(v.join(TableId{0}));
    v.set(Key{1, 0});
    std::vector<std::string> names;
    Status s;
    // The status is kept so that the end of the file can be told from an error: the unreadable row
    // may not end the reading.
    while ((s = v.next()).ok())
        names.push_back(athletes().rec().str(NAME).trimmed().toStdString());
    EXPECT_EQ(s.code, kEndOfFile);
    EXPECT_EQ(names, (std::vector<std::string>{"Aiko", "Cho"}));
    // One report for the one row left out. The blank after "row 2" keeps a longer number such as
    // 20 from matching.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(db->location(0)) && reports[0].text.contains(QStringLiteral("row 2 ")) &&
                reports[0].text.contains(QStringLiteral("ATH:SCORE")))
        << reports[0].text.toStdString();
}

TEST_P(Engine, RelationsOpenTogetherAndCascadeOnDelete)
{
    // Opens the athletes together with the tables related to them; the bouts are open once
    // although nothing asked for them by name.
    ASSERT_TRUE(ctx->openWithRelations(TableId{0}).ok());
    EXPECT_EQ(ctx->table(1).openCount(), 1);
    add("Aiko", "Tora", "7.5");
    Table& bouts = ctx->table(1);
    bouts.rec().set(1, std::int64_t(1));
    ASSERT_TRUE(bouts.insert().ok());
    // The buffer still holds Aiko from add(), and inserting the bout did not touch it.
    ASSERT_TRUE(athletes().remove().ok());
    std::int64_t n = -1;
    ASSERT_TRUE(bouts.count(n).ok());
    EXPECT_EQ(n, 0);
    ctx->closeWithRelations(TableId{0});
    // Back to zero, so the insert, the cascade and the count in between left no open of their own
    // behind.
    EXPECT_EQ(ctx->table(1).openCount(), 0);
}

// Runs each TEST_P above once per store; GetParam() tells a test which one it is on.
INSTANTIATE_TEST_SUITE_P(Stores, Engine, qv::test::bothStores(), qv::test::storeName);

} // namespace
