// What the engine promises when several stations share the files, and when a file is foreign or damaged:
// writes store what their caller set, the changed-by-another-station test is part of the write, scans hold no
// snapshot, damaged data is named and never crashes, and every refusal names what it is about.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <thread>

#include "database/context.h"
#include "database/postgres_backend.h"
#include "database/sqlite_backend.h"
#include "support/database_fixture.h"

using namespace qv::db;

namespace {

Schema mats()
{
    Schema s;
    auto& t = s.table("Mat", "MAT");
    t.field("ID", Long());
    t.field("NAME", String(20));
    t.field("DOJO", String(10));
    t.field("SCORE", Decimal(5, 2));
    t.field("HELD", Date());
    t.field("WEIGHT", Real());
    t.field("SHORT", String(5));
    t.field("LAPS", Long());
    t.field("ROUND", Byte());
    t.field("AT", Time());
    t.key("KEYID", {"ID"}).prim().autoNum();
    t.key("KEYDOJOSCORE", {"DOJO", "-SCORE"}).dup().nocase();
    return s;
}

enum F { ID, NAME, DOJO, SCORE, HELD, WEIGHT, SHORT, LAPS, ROUND, AT };
enum K { KEYID, KEYDOJOSCORE };

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void rawExec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

class Integrity : public qv::test::StoreTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(mats())); }

    QString file() const { return db->location(0); }

    std::int64_t add(ThreadContext& c, const QString& name, const QString& dojo, const char* score)
    {
        Table& t = c.table(0);
        t.rec().clear();
        t.rec().set(NAME, name);
        t.rec().set(DOJO, dojo);
        t.rec().setText(SCORE, QString::fromLatin1(score));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(ID);
    }

    // Another tool stores in SCORE of the rows `ids` a value the field cannot hold.
    void damageScores(const std::vector<std::int64_t>& ids)
    {
        std::string list;
        for (std::int64_t id : ids)
            list += (list.empty() ? "" : ", ") + std::to_string(id);
        if (store() == qv::test::Store::Sqlite) {
            rawExec(file(), ("UPDATE Mat SET SCORE = 1e30 WHERE ID IN (" + list + ")").c_str());
            return;
        }
        const std::string table = "\"" + serverSchema.name() + "\".\"Mat\"";
        serverSchema.run("ALTER TABLE " + table + " ALTER COLUMN \"SCORE\" TYPE NUMERIC");
        serverSchema.run("UPDATE " + table + " SET \"SCORE\" = 1e30 WHERE \"ID\" IN (" + list + ")");
    }

    Status read(ThreadContext& c, std::int64_t id)
    {
        Table& t = c.table(0);
        t.rec().clear();
        t.rec().set(ID, id);
        return t.fetch(KEYID);
    }
};

TEST_P(Integrity, AFieldSetSinceTheReadIsWrittenWhateverItsValue)
{
    ThreadContext other(*db);
    const std::int64_t id = add(*ctx, QStringLiteral("Aiko"), QStringLiteral("Tora"), "5");
    ASSERT_TRUE(read(*ctx, id).ok());

    ASSERT_TRUE(read(other, id).ok());
    other.table(0).rec().setText(SCORE, QStringLiteral("7"));
    other.table(0).rec().set(NAME, QStringLiteral("Aiko Sato"));
    ASSERT_TRUE(other.table(0).update().ok());

    // back to the value it had when read: still a change of this station, and written
    Table& t = ctx->table(0);
    t.rec().setText(SCORE, QStringLiteral("6"));
    t.rec().setText(SCORE, QStringLiteral("5"));
    ASSERT_TRUE(t.update().ok());

    ASSERT_TRUE(read(other, id).ok());
    EXPECT_EQ(other.table(0).rec().dec(SCORE).toString(), "5.00");
    EXPECT_EQ(other.table(0).rec().str(NAME), "Aiko Sato"); // not set here: left as the other station wrote it
}

TEST_P(Integrity, AVersionedWriteRefusesARowChangedOrDeletedSinceItWasRead)
{
    ThreadContext other(*db);
    const std::int64_t id = add(*ctx, QStringLiteral("Ben"), QStringLiteral("Kaze"), "8");
    ASSERT_TRUE(read(*ctx, id).ok());
    ASSERT_TRUE(read(other, id).ok());
    other.table(0).rec().setText(SCORE, QStringLiteral("9"));
    ASSERT_TRUE(other.table(0).update().ok());

    Table& t = ctx->table(0);
    t.rec().setText(SCORE, QStringLiteral("1"));
    EXPECT_EQ(t.updateIfUnchanged().code, ErrorCode::RecordChanged);
    EXPECT_TRUE(reports.empty()); // the caller tells the user
    ASSERT_TRUE(read(other, id).ok());
    EXPECT_EQ(other.table(0).rec().dec(SCORE).toString(), "9.00");

    // its own writes never trip it
    ASSERT_TRUE(read(*ctx, id).ok());
    t.rec().setText(SCORE, QStringLiteral("2"));
    ASSERT_TRUE(t.updateIfUnchanged().ok());
    t.rec().setText(SCORE, QStringLiteral("3"));
    ASSERT_TRUE(t.updateIfUnchanged().ok());

    ASSERT_TRUE(read(other, id).ok());
    ASSERT_TRUE(other.table(0).remove().ok());
    t.rec().setText(SCORE, QStringLiteral("4"));
    EXPECT_EQ(t.updateIfUnchanged().code, ErrorCode::RecordNotFound);
}

TEST_P(Integrity, CheckedReadModifyWritesOfTwoStationsLoseNoIncrement)
{
    const std::int64_t id = add(*ctx, QStringLiteral("Counter"), QStringLiteral("X"), "0");
    std::atomic<int> written{0};
    auto station = [&] {
        ThreadContext c(*db);
        Table& t = c.table(0);
        for (int done = 0; done < 150;) {
            t.rec().clear();
            t.rec().set(ID, id);
            if (!t.fetch(KEYID).ok())
                return;
            t.rec().set(SCORE, t.rec().dec(SCORE) + DecimalValue::fromInt(1));
            const Status s = t.updateIfUnchanged();
            if (s.ok()) {
                ++done;
                ++written;
            } else if (s.code != ErrorCode::RecordChanged) {
                return;
            }
        }
    };
    std::thread a(station), b(station);
    a.join();
    b.join();
    ASSERT_EQ(written.load(), 300);
    ASSERT_TRUE(read(*ctx, id).ok());
    EXPECT_EQ(ctx->table(0).rec().dec(SCORE).toString(), "300.00");
}

TEST_P(Integrity, StationsAddingAtOnceNumberTheirRecordsWithoutAGapOrARepeat)
{
    auto station = [&] {
        ThreadContext c(*db);
        for (int i = 0; i < 60; ++i)
            add(c, QStringLiteral("S%1").arg(i), QStringLiteral("X"), "1");
    };
    std::thread a(station), b(station), c(station);
    a.join();
    b.join();
    c.join();
    Table& t = ctx->table(0);
    t.set(KEYID);
    std::int64_t expected = 1;
    while (t.next().ok())
        EXPECT_EQ(t.rec().lng(ID), expected++);
    EXPECT_EQ(expected, 181);
}

TEST_P(Integrity, AScanLeftOpenHoldsNoSnapshotAndLetsWritesThrough)
{
    ThreadContext other(*db);
    for (int i = 0; i < 600; ++i)
        add(*ctx, QStringLiteral("N%1").arg(i), QStringLiteral("D%1").arg(i % 7), "1");
    Table& t = ctx->table(0);
    t.set(KEYID);
    ASSERT_TRUE(t.next().ok());

    // another station commits while the scan is open
    ASSERT_TRUE(read(other, 500).ok());
    other.table(0).rec().set(NAME, QStringLiteral("Changed"));
    ASSERT_TRUE(other.table(0).update().ok());

    EXPECT_TRUE(read(*ctx, 500).ok());
    EXPECT_EQ(t.rec().str(NAME), "Changed");
    t.rec().set(NAME, QStringLiteral("Mine"));
    EXPECT_TRUE(t.update().ok()) << (reports.empty() ? "" : reports.back().text.toStdString());

    // the scan goes on where it was, to the end, in order
    int n = 1;
    std::int64_t last = 1;
    while (t.next().ok()) {
        EXPECT_EQ(t.rec().lng(ID), last + 1);
        last = t.rec().lng(ID);
        ++n;
    }
    EXPECT_EQ(n, 600);
}

TEST_P(Integrity, LongScansInKeyOrderAcrossBatchesMatchTheSortedRows)
{
    std::vector<std::pair<QString, int>> expected; // dojo ascending without case, score descending, then entry order
    for (int i = 0; i < 700; ++i) {
        const QString dojo = (i % 2 ? QStringLiteral("d") : QStringLiteral("D")) + QString::number(i % 5);
        add(*ctx, QStringLiteral("N%1").arg(i), dojo, QByteArray::number(i % 13).constData());
        expected.emplace_back(dojo.toUpper(), i);
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second % 13 > b.second % 13;
    });
    for (bool backward : {false, true}) {
        Table& t = ctx->table(0);
        t.set(KEYDOJOSCORE);
        std::vector<QString> names;
        while ((backward ? t.previous() : t.next()).ok())
            names.push_back(t.rec().str(NAME));
        ASSERT_EQ(names.size(), expected.size());
        for (size_t i = 0; i < names.size(); ++i) {
            const auto& e = expected[backward ? expected.size() - 1 - i : i];
            ASSERT_EQ(names[i], QStringLiteral("N%1").arg(e.second)) << "row " << i << (backward ? " backward" : "");
        }
    }
}

// A row whose value its field cannot hold is left out of a scan and named by its file and row; the rows after it
// are read, in both directions and across the scan's batches, also when the damaged value is part of the scan's
// key (the next batch cannot start from it).
TEST_P(Integrity, AnUnreadableRowIsLeftOutNamedAndTheScanGoesOn)
{
    Table& t = ctx->table(0);
    std::vector<std::int64_t> all;
    for (int i = 1; i <= 1400; ++i)
        all.push_back(add(*ctx, QStringLiteral("N%1").arg(i), QStringLiteral("Tora"), std::to_string(i % 7).c_str()));
    // the first batch holds 256 rows here and the next one 1,024: damaged rows at a batch's end, at the next one's
    // start, and alone
    const std::vector<std::int64_t> bad{3, 256, 257, 1280, 1281, 1400};
    ASSERT_NO_FATAL_FAILURE(damageScores(bad));
    std::vector<std::int64_t> good;
    for (std::int64_t id : all)
        if (std::find(bad.begin(), bad.end(), id) == bad.end())
            good.push_back(id);

    for (const int key : {int(KEYID), int(KEYDOJOSCORE)})
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << key << (backward ? " backward" : " forward"));
            reports.clear();
            t.set(key);
            std::vector<std::int64_t> read;
            Status s;
            while ((s = backward ? t.previous() : t.next()).ok())
                read.push_back(t.rec().lng(ID));
            EXPECT_EQ(s.code, kEndOfFile) << s.message.toStdString();
            std::vector<std::int64_t> sorted = read;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, good) << "every readable row once";
            if (key == KEYID) {
                std::vector<std::int64_t> expected = good;
                if (backward)
                    std::reverse(expected.begin(), expected.end());
                EXPECT_EQ(read, expected);
            }
            ASSERT_EQ(reports.size(), bad.size());
            for (const auto& r : reports) {
                EXPECT_TRUE(r.text.contains(QStringLiteral("MAT:SCORE")) && r.text.contains(file()))
                    << r.text.toStdString();
                const bool namesABadRow = std::any_of(bad.begin(), bad.end(), [&](std::int64_t id) {
                    return r.text.contains(QStringLiteral("row %1 ").arg(id));
                });
                EXPECT_TRUE(namesABadRow) << r.text.toStdString();
            }
        }
}

// Neither store keeps a NUL character in text (the server has none, and its client would cut the value at it): a
// value holding one is refused by its field's name, on files as on the server, never stored cut or whole.
TEST_P(Integrity, ANulCharacterIsRefusedByNameAndNeverCut)
{
    const QString withNul = QStringLiteral("Ab") + QChar(u'\0') + QStringLiteral("cd");
    Table& t = ctx->table(0);
    t.rec().clear();
    t.rec().set(NAME, withNul);
    const Status inserted = t.insert();
    const std::int64_t id = add(*ctx, QStringLiteral("Plain"), QStringLiteral("Tora"), "1");
    ASSERT_TRUE(read(*ctx, id).ok());
    t.rec().set(DOJO, withNul);
    const Status updated = t.update();
    const struct {
        Status s;
        const char* field;
    } refusals[] = {{inserted, "MAT:NAME"}, {updated, "MAT:DOJO"}};
    for (const auto& r : refusals) {
        EXPECT_EQ(r.s.code, ErrorCode::InvalidData) << r.field;
        EXPECT_TRUE(r.s.message.contains(QLatin1String(r.field)) && r.s.message.contains(QStringLiteral("NUL")))
            << r.s.message.toStdString();
    }
    std::int64_t n = 0;
    ASSERT_TRUE(t.count(n).ok());
    EXPECT_EQ(n, 1) << "the refused insert left nothing";
    ASSERT_TRUE(read(*ctx, id).ok());
    EXPECT_EQ(t.rec().str(DOJO).trimmed(), "Tora") << "the refused update left the row as it was";
    // a key looked up with a NUL is refused too, never matched by its cut part
    t.rec().clear();
    t.rec().set(DOJO, QStringLiteral("Tora") + QChar(u'\0') + QStringLiteral("x"));
    EXPECT_EQ(t.tryFetch(KEYDOJOSCORE).code, ErrorCode::InvalidData);
    t.addCondition(Condition{DOJO, CompareOp::Eq, Value(withNul)});
    t.set(KEYID);
    EXPECT_EQ(t.next().code, ErrorCode::InvalidData) << "and so is a condition";
    // and a position to read from, in the same words on both stores: the scan never starts at the next row
    t.clearConditions();
    t.rec().clear();
    t.rec().set(DOJO, QStringLiteral("A") + QChar(u'\0'));
    t.setFrom(KEYDOJOSCORE, 1);
    const Status from = t.next();
    EXPECT_EQ(from.code, ErrorCode::InvalidData);
    EXPECT_EQ(from.message.toStdString(), nulRefusal(t.def(), DOJO).message.toStdString());
    EXPECT_EQ(t.previous().code, ErrorCode::InvalidData) << "backward too";
}

// The cases that only files have: values written into a file by another tool, a file another process locks.
class SqliteIntegrity : public Integrity {
protected:
    qv::test::Store store() const override { return qv::test::Store::Sqlite; }
};

// Values another tool wrote that a field cannot hold are never read as another value: the read names the file (or
// table), the row and the field, and a scan leaves the row out. Each store has the cases its columns let in.
TEST_P(Integrity, ValuesAFieldCannotHoldAreNamedByFileRowAndField)
{
    const std::int64_t id = add(*ctx, QStringLiteral("Cara"), QStringLiteral("Tora"), "1");
    const bool files = GetParam() == qv::test::Store::Sqlite;
    const std::string table = files ? "Mat" : "\"" + serverSchema.name() + "\".\"Mat\"";
    if (!files)
        serverSchema.run("ALTER TABLE " + table + " ALTER COLUMN \"SCORE\" TYPE NUMERIC");
    const struct {
        const char* field;
        const char* good;
        const char* inFile;   // nullptr: a file takes no such case
        const char* onServer; // nullptr: the server's column refuses it itself
    } cases[] = {
        {"SCORE", "1", "1e30", "1e30"},
        {"SCORE", "1", "9223372036854775807", nullptr},
        {"SCORE", "1", "123456.5", "123456.5"},
        {"SCORE", "1", "'abc'", nullptr},
        {"LAPS", "0", "'abc'", nullptr},
        {"LAPS", "0", "2.5", nullptr},
        {"LAPS", "0", "5000000000", "5000000000"},
        {"ROUND", "0", "300", "300"},
        {"ROUND", "0", "-1", "-1"},
        {"WEIGHT", "0", "'abc'", "'NaN'"},
        {"WEIGHT", "0", "9e999", "'Infinity'"},
        {"DOJO", "'Tora'", "'Tora Dojo of the Eastern Hill'", nullptr},
        {"DOJO", "'Tora'", "CAST(x'546f72ff' AS TEXT)", nullptr}, // no UTF-8; the server keeps none
        {"DOJO", "'Tora'", "'a' || char(0) || 'b'", nullptr},
        {"DOJO", "'Tora'", "CAST(x'6100' AS TEXT)", nullptr},
        {"HELD", files ? "''" : "'-infinity'", "'2026-13-45'", nullptr},
        {"HELD", files ? "''" : "'-infinity'", "'10000-01-01'", "'10000-01-01'"},
        {"HELD", files ? "''" : "'-infinity'", "20260301", "'infinity'"},
        {"HELD", files ? "''" : "'-infinity'", "'2O26-01-01'", nullptr},
        {"AT", "''", "'25:00:00'", "'25:00:00'"},
        {"AT", "''", "'noon'", "'noon'"},
    };
    auto store = [&](const char* field, const char* literal) {
        const std::string sql =
            "UPDATE " + table + " SET \"" + field + "\" = " + literal + " WHERE \"ID\" = " + std::to_string(id);
        if (files)
            rawExec(file(), sql.c_str());
        else
            serverSchema.run(sql);
    };
    for (const auto& c : cases) {
        const char* stored = files ? c.inFile : c.onServer;
        if (!stored)
            continue;
        SCOPED_TRACE(testing::Message() << c.field << " = " << stored);
        store(c.field, stored);
        reports.clear();
        const Status s = read(*ctx, id);
        EXPECT_EQ(s.code, ErrorCode::InvalidData);
        EXPECT_TRUE(s.message.contains(QStringLiteral("MAT:%1").arg(QLatin1String(c.field))) &&
                    s.message.contains(QDir::toNativeSeparators(file())) &&
                    s.message.contains(QStringLiteral("row %1 ").arg(id)))
            << s.message.toStdString();
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_FALSE(ctx->table(0).rec().hasRow());
        Table& t = ctx->table(0);
        t.set(KEYID);
        reports.clear();
        EXPECT_EQ(t.next().code, kEndOfFile); // the only row is left out and named
        EXPECT_EQ(reports.size(), 1u);
        store(c.field, c.good);
        ASSERT_TRUE(read(*ctx, id).ok()) << "mended, the row reads again";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Integrity, qv::test::bothStores(), qv::test::storeName);

// Every kind of field keeps its value exactly through a write and a read, blank or not, and orders as it
// should in a key.
class Kinds : public qv::test::StoreTest {
protected:
    void SetUp() override
    {
        Schema s;
        auto& t = s.table("Entry", "ENT");
        t.field("ID", Long());
        t.field("AT", Time());
        t.field("ON", Date());
        t.field("NOTE", Memo(1000));
        t.field("PHOTO", Blob());
        t.field("RATE", Real());
        t.field("FEE", Decimal(15, 4));
        t.key("KEYID", {"ID"}).prim().autoNum();
        t.key("KEYAT", {"AT", "-ON"}).dup();
        ASSERT_NO_FATAL_FAILURE(open(std::move(s)));
    }
};

TEST_P(Kinds, EveryKindOfValueComesBackAsItWasWritten)
{
    QByteArray photo;
    for (int i = 0; i < 256; ++i)
        photo.append(static_cast<char>(i));
    const QString note = QStringLiteral("Line one\nline two: 'quoted' \"and\" \\ backslash, ümlaut, 空手");
    struct Row {
        QTime at;
        QDate on;
        QString note;
        QByteArray photo;
        double rate;
        const char* fee;
    };
    const std::vector<Row> rows = {
        {QTime(9, 30, 15, 250), QDate(2026, 3, 1), note, photo, 0.1 + 0.2, "12345678901.2345"},
        {QTime(), QDate(), QString(), QByteArray(), 0, "0"},
        {QTime(0, 0), QDate(1, 1, 1), QStringLiteral(" "), QByteArray(1, '\0'), -1e300, "-0.0001"},
        {QTime(9, 30, 15, 250), QDate(2027, 1, 1), QStringLiteral("later"), QByteArray("x"), 2.5, "1"},
    };
    Table& t = ctx->table(0);
    for (const Row& r : rows) {
        t.rec().clear();
        t.rec().set(1, r.at);
        t.rec().set(2, r.on);
        t.rec().set(3, r.note);
        t.rec().set(4, r.photo);
        t.rec().set(5, r.rate);
        t.rec().setText(6, QString::fromLatin1(r.fee));
        ASSERT_TRUE(t.insert().ok()) << (reports.empty() ? "" : reports.back().text.toStdString());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        t.rec().clear();
        t.rec().set(0, std::int64_t(i + 1));
        ASSERT_TRUE(t.fetch(0).ok());
        EXPECT_EQ(t.rec().time(1), rows[i].at);
        EXPECT_EQ(t.rec().date(2), rows[i].on);
        EXPECT_EQ(t.rec().str(3), rows[i].note.trimmed().isEmpty() ? QString() : rows[i].note);
        EXPECT_EQ(t.rec().blob(4), rows[i].photo);
        EXPECT_EQ(t.rec().real(5), rows[i].rate);
        EXPECT_EQ(t.rec().dec(6), DecimalValue::parse(rows[i].fee)->rounded(4));
    }
    // no time first, then by time, the later date first among equal times
    t.set(1);
    std::vector<std::int64_t> order;
    while (t.next().ok())
        order.push_back(t.rec().lng(0));
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, 3, 4, 1}));
}

INSTANTIATE_TEST_SUITE_P(Stores, Kinds, qv::test::bothStores(), qv::test::storeName);

// The cases that only a server has: tables of another program in the schema, values another tool wrote, a server
// that cannot be reached.
class ServerIntegrity : public Integrity {
protected:
    qv::test::Store store() const override { return qv::test::Store::Postgres; }
};

TEST_F(ServerIntegrity, AnotherProgramsTableUnderATableNameIsRefusedByNameAndLeftAlone)
{
    ctx.reset();
    db.reset();
    const std::string table = "\"" + serverSchema.name() + "\".\"Mat\"";
    serverSchema.run("DROP TABLE " + table);
    serverSchema.run("CREATE TABLE " + table + " (x INTEGER)");
    serverSchema.run("INSERT INTO " + table + " VALUES (7)");
    Status s;
    DatabaseOptions options{dir.path(), dir.path(), {}};
    options.server = server;
    EXPECT_FALSE(Database::open(schema, options, s));
    EXPECT_EQ(s.code, ErrorCode::NotADatabase);
    EXPECT_TRUE(s.message.contains(QString::fromStdString(serverSchema.name() + ".Mat")) &&
                s.message.contains(server->describe()))
        << s.message.toStdString();
    EXPECT_EQ(serverSchema.value("SELECT string_agg(x::text, ',') FROM " + table), "7"); // left as it was
}

TEST(Server, TheIniNamesTheServerButNeverItsPassword)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("Arenadesk.INI"));
    auto write = [&](const char* text) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    QString error;
    EXPECT_FALSE(serverFromIni(ini, error)); // no INI: the data folder
    EXPECT_TRUE(error.isEmpty());

    write("[Other]\nHost=x\n[Database]\nUser=desk\n");
    EXPECT_FALSE(serverFromIni(ini, error));
    EXPECT_TRUE(error.isEmpty());

    write("[Database]\nHost=db.example\nPort=6543\nDatabase=tournament\nUser=desk\nSchema=open2026\n");
    const auto server = serverFromIni(ini, error);
    ASSERT_TRUE(server) << error.toStdString();
    EXPECT_EQ(server->describe(), "desk@db.example:6543/tournament");
    EXPECT_EQ(server->schema, "open2026");

    write("[Database]\nDatabase=tournament\n");
    ASSERT_TRUE(serverFromIni(ini, error));
    EXPECT_EQ(serverFromIni(ini, error)->schema, "public");

    // the section and its keys whatever their case: a station spelt so never falls back to files of its own
    for (const char* text :
         {"[database]\nhost=db.example\nport=6543\ndatabase=tournament\nuser=desk\nschema=open2026\n",
          "[DATABASE]\nHOST=db.example\nPORT=6543\nDATABASE=tournament\nUSER=desk\nSCHEMA=open2026\n",
          "[DataBase]\nhOsT=db.example\nPort=6543\nDatabase=tournament\nuser=desk\nSchema=open2026\n",
          "[Database]\nHost=db.example\nPort=6543\n[database]\ndatabase=tournament\nuser=desk\n"
          "schema=open2026\n"}) {
        SCOPED_TRACE(text);
        write(text);
        const auto spelt = serverFromIni(ini, error);
        ASSERT_TRUE(spelt) << error.toStdString();
        EXPECT_EQ(spelt->describe(), "desk@db.example:6543/tournament");
        EXPECT_EQ(spelt->schema, "open2026");
    }

    // a password under any spelling, or inside a value, is refused, and the refusal never shows it
    for (const char* text :
         {"[Database]\nHost=db.example\nPassword=secret\n", "[database]\nhost=db.example\npassword=secret\n",
          "[Database]\nHost=db.example\nPASSWORD=secret\n", "[DATABASE]\nHost=db.example\npassWord=\n",
          "[Database]\nDatabase=postgresql://desk:secret@db.example/tournament\n",
          "[database]\nhost=postgres://desk:secret@db.example:5432\n",
          "[Database]\nDatabase=postgresql://db.example/tournament?user=desk&password=secret\n",
          "[Database]\nDatabase=host=db.example password=secret\n",
          "[Database]\nDatabase=postgresql://root:secret/ss@localhost/db\n",
          "[Database]\nHost=db.example\nPGPASSWORD=secret\n", "[database]\nhost=db.example\npgpassword=secret\n",
          "[Database]\nHost=db.example\nPasswd=secret\n", "[Database]\nHost=db.example\nPwd=secret\n",
          "[Database]\nHost=db.example\nPass=secret\n", "[Database]\nHost=db.example\nPW=secret\n",
          "[Database]\nHost=db.example\nDB_Pwd=secret\n", "[Database]\nHost=db.example\nPassphrase=secret\n",
          "[Database]\nHost=db.example\nUser=root:secret\n"}) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_FALSE(serverFromIni(ini, error));
        EXPECT_TRUE(error.contains(QStringLiteral("password"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("secret"))) << error.toStdString();
    }

    // any key the section does not take is refused by its name, whatever it is spelt as, its value never shown (each
    // in a file of its own: two files of one size written within a moment may be read as one)
    int n = 0;
    for (const char* key : {"Pswd", "Psw", "Pass_Word", "pass-word", "Passcode", "Clave", "Contraseña", "Kennwort",
                            "Senha", "Secret", "PassFile", "Hots", "Schema2"}) {
        SCOPED_TRACE(key);
        const QString own = QDir(dir.path()).filePath(QStringLiteral("Station%1.INI").arg(++n));
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Database]\nHost=db.example\nUser=desk\n" + std::string(key) + "=secret\n").c_str());
        f.close();
        EXPECT_FALSE(serverFromIni(own, error));
        EXPECT_TRUE(error.contains(QStringLiteral("the key %1,").arg(QString::fromUtf8(key)))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("secret"))) << error.toStdString();
    }

    // a URI without a password is no secret
    write("[Database]\nDatabase=postgresql://db.example/tournament\n");
    EXPECT_TRUE(serverFromIni(ini, error)) << error.toStdString();

    // two spellings of one key that disagree leave no guess
    write("[Database]\nHost=db.example\n[database]\nhost=other.example\n");
    EXPECT_FALSE(serverFromIni(ini, error));
    EXPECT_TRUE(error.contains(QStringLiteral("twice"))) << error.toStdString();
}

// Each [Database] value is taken whole or refused by its key's name, never read as blank (a comma makes a list of it
// for QSettings): the refusal names the key and never repeats the value.
TEST(Server, AValueIsTakenWholeOrRefusedByItsKey)
{
    struct Case {
        const char* ini;
        const char* server;  // taken: how messages name it, then its schema
        const char* refusal; // refused: what the message says (with the value never in it)
    };
    const Case cases[] = {
        {"[Database]\nHost=db.example\nDatabase=t\nSchema=tour,2024\n", nullptr, "The key Schema of"},
        {"[Database]\nHost=h1,h2\nDatabase=t\n", nullptr, "The key Host of"},
        {"[database]\nhost=db.example\ndatabase=tour, 2024\n", nullptr, "The key database of"},
        {"[Database]\nHost=db.example\nPort=5432,5433\n", nullptr, "The key Port of"},
        {"[Database]\nHost=\"h1,h2\"\nDatabase=tour\n", "h1,h2/tour public", nullptr},
        {"[Database]\nHost=db.example\nSchema=\"tour,2024\"\n", nullptr, "names a schema that is no single name"},
        {"[Database]\nHost=db.example\nSchema=tour.2024\n", nullptr, "names a schema that is no single name"},
        {"[Database]\nHost=db.example\nSchema=tour 2024\n", nullptr, "names a schema that is no single name"},
        {"[Database]\nHost=db.example\nSchema=2024tour\n", nullptr, "names a schema that is no single name"},
        {"[Database]\nHost=db.example\nSchema=tour-2024\n", nullptr, "names a schema that is no single name"},
        {"[Database]\nHost=db.example\nSchema=Torneo_Año_2024\n", "db.example Torneo_Año_2024", nullptr},
        {"[Database]\nHost=db.example\nHost=other.example\n", nullptr, "gives the key Host twice"},
        {"[Database]\nHost=db.example\nUser=desk\nUser=root\n", nullptr, "gives the key User twice"},
        {"\xEF\xBB\xBF[Database]\nHost=db.example\nHost=other.example\n", nullptr, "gives the key Host twice"},
        {"[Database]\nHost=db.example\n[Database]\nHost=db.example\n", "db.example public", nullptr},
        {"[Database]\nHost=db.example\n=tournament\n", nullptr, "holds a key with no name"},
        {"[Database]\nHost=db.example\nPort=tour2024\n", nullptr, "names a port that is no port number"},
        {"[Database]\nHost=db.example\nPort=70000\n", nullptr, "names a port that is no port number"},
        {"[Database]\nHost=db.example ; the server\nPort=6543\n", "db.example:6543 public", nullptr},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // each in a file of its own: two files of one size written within a moment may be read as one
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("Station%1.INI").arg(++n));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.ini);
        f.close();
        QString error;
        const auto server = serverFromIni(ini, error);
        if (c.server) {
            ASSERT_TRUE(server) << error.toStdString();
            EXPECT_EQ(server->describe() + QLatin1Char(' ') + server->schema, QString::fromUtf8(c.server));
            continue;
        }
        EXPECT_FALSE(server);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
        const QString said = QString(error).remove(QDir::toNativeSeparators(ini));
        for (const char* value : {"2024", "h2", "other", "root", "tournament", "5433", "70000"})
            EXPECT_FALSE(said.contains(QString::fromLatin1(value))) << error.toStdString();
    }
}

TEST(Server, AServerThatCannotBeReachedIsNamed)
{
    QTemporaryDir dir;
    ServerConnection server;
    server.host = dir.path(); // a socket folder where no server listens
    server.port = 5999;
    server.dbname = QStringLiteral("tournament");
    server.user = QStringLiteral("desk");
    DatabaseOptions options{dir.path(), dir.path(), {}};
    options.server = server;
    Status s;
    const Schema schema = mats();
    EXPECT_FALSE(Database::open(schema, options, s));
    EXPECT_EQ(s.message.left(40), QStringLiteral("Could not connect to the database server"));
    EXPECT_TRUE(s.message.contains(QStringLiteral("desk@%1:5999/tournament").arg(dir.path())))
        << s.message.toStdString();
    EXPECT_EQ(s.code, ErrorCode::ServerLost) << "a server that may come back";
    // the client library's hint keeps its own line
    EXPECT_TRUE(s.message.contains(QStringLiteral("\nIs the server running"))) << s.message.toStdString();
}

// A server that asks for a password the client library did not have: the message says where the password belongs
// and why the password file was not used, which the library tells only on the program's error output.
TEST(Server, AMissingPasswordSaysWhereItBelongsAndWhyTheFileWasNotRead)
{
    QTemporaryDir dir;
    ServerConnection server;
    server.host = QStringLiteral("db.example");
    server.dbname = QStringLiteral("tournament");
    server.user = QStringLiteral("desk");
    const QString file = QDir(dir.path()).filePath(QStringLiteral("pgpass"));
    const struct {
        const char* state;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"missing", [] {}, "There is no file"},
        {"readable by all",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("db.example:5432:tournament:desk:x\n");
             f.close();
             ::chmod(QFile::encodeName(file).constData(), 0644);
         },
         "was not read because other users may read it (its mode is 644)"},
        {"its owner's only", [&] { ::chmod(QFile::encodeName(file).constData(), 0600); },
         "holds no line for this server"},
        {"a folder",
         [&] {
             QFile::remove(file);
             QDir(dir.path()).mkdir(QStringLiteral("pgpass"));
         },
         "is not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.make();
        const QString text = missingPasswordMessage(server, file);
        EXPECT_TRUE(text.contains(QStringLiteral("password belongs in the password file %1").arg(file)) &&
                    text.contains(QLatin1String(c.why)) && text.contains(server.describe()))
            << text.toStdString();
    }
}

TEST(Values, WhatAFieldCannotHoldIsRefusedByName)
{
    const FieldType date = Date();
    // the refusal names the field and shows the date it refused
    const struct {
        QDate date;
        const char* shown;
    } outside[] = {
        {QDate(10000, 1, 1), "10000-01-01"}, {QDate(-5, 7, 4), "-5-07-04"}, {QDate(12000, 3, 1), "12000-03-01"}};
    for (const auto& c : outside) {
        try {
            coerce(date, Value(c.date), "MAT:HELD");
            ADD_FAILURE() << c.shown << " was taken";
        } catch (const ValueError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("MAT:HELD"), std::string::npos) << what;
            EXPECT_NE(what.find(std::string("the date ") + c.shown + " is outside"), std::string::npos) << what;
        }
    }
    EXPECT_EQ(std::get<QDate>(coerce(date, Value(QDate(9999, 12, 31)), "d")), QDate(9999, 12, 31));
    EXPECT_THROW(coerce(Real(), Value(std::nan("")), "MAT:WEIGHT"), ValueError);

    const struct {
        QString in;
        QString out;
    } cuts[] = {
        {QStringLiteral("abcdef"), QStringLiteral("abcde")},
        {QStringLiteral("abcd") + QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("abcd")}, // emoji: 2 units
        {QStringLiteral("abcde") + QString::fromUtf8("\xCC\x81"), QStringLiteral("abcd")},        // e + accent
        {QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("c"),
         QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("c")},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(std::get<QString>(coerce(String(5), Value(c.in), "MAT:SHORT")), c.out) << c.in.toStdString();
}

TEST(Files, AnotherDatabaseUnderATableNameIsRefusedByNameAndLeftAlone)
{
    QTemporaryDir data;
    const QString path = QDir(data.path()).filePath(QStringLiteral("Mat"));
    rawExec(path, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1)");
    const QByteArray before = fileBytes(path);
    Status s;
    const Schema schema = mats();
    EXPECT_FALSE(Database::open(schema, {data.path(), data.path(), {}}, s));
    EXPECT_EQ(s.code, ErrorCode::NotADatabase);
    EXPECT_TRUE(s.message.contains(QDir::toNativeSeparators(path))) << s.message.toStdString();
    EXPECT_EQ(fileBytes(path), before);

    // another program's mark, even on an empty file
    QFile::remove(path);
    rawExec(path, "PRAGMA application_id = 1234");
    const QByteArray marked = fileBytes(path);
    EXPECT_FALSE(Database::open(schema, {data.path(), data.path(), {}}, s));
    EXPECT_EQ(fileBytes(path), marked);
}

TEST(Files, OurFilesCarryTheMarkAndOlderOnesGetIt)
{
    QTemporaryDir data;
    const Schema schema = mats();
    const QString path = QDir(data.path()).filePath(QStringLiteral("Mat"));
    // a file as an earlier version made it: the table with its row version, no mark
    rawExec(path, "CREATE TABLE Mat(ID INTEGER NOT NULL DEFAULT 0, NAME VARCHAR(20) NOT NULL DEFAULT '', "
                  "\"_version\" INTEGER NOT NULL DEFAULT 1); INSERT INTO Mat(ID, NAME) VALUES (1, 'Old')");
    Status s;
    {
        auto db = Database::open(schema, {data.path(), data.path(), {}}, s);
        ASSERT_TRUE(db) << s.message.toStdString();
        ThreadContext ctx(*db);
        ctx.table(0).rec().set(ID, std::int64_t(1));
        ASSERT_TRUE(ctx.table(0).fetch(KEYID).ok());
        EXPECT_EQ(ctx.table(0).rec().str(NAME), "Old");
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA application_id", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), SqliteBackend::kApplicationId);
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

// Creates the data folder's Mat file, empty and carrying the program's mark, and gives its path.
QString createdMatFile(const QTemporaryDir& data, const Schema& schema)
{
    Status s;
    auto db = Database::open(schema, {data.path(), data.path(), {}}, s);
    EXPECT_TRUE(db) << s.message.toStdString();
    return QDir(data.path()).filePath(QStringLiteral("Mat"));
}

// The root page of a table or an index of a file and the file's page size, as SQLite's own catalogue gives them.
int rootPage(const QString& path, const char* name, int& pageSize)
{
    int root = 0;
    sqlite3* raw = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &raw) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE name = ?1",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            root = sqlite3_column_int(st, 0);
            pageSize = sqlite3_column_int(st, 1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return root;
}

TEST(Files, AFileFoundDamagedTakesNoFurtherWrites)
{
    QTemporaryDir data;
    const Schema schema = mats();
    const QString path = createdMatFile(data, schema);
    rawExec(path, "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                  "INSERT INTO Mat(ID, NAME) SELECT x, 'Name number ' || x FROM n");
    // damage the data pages after the first few, keeping the header and the schema
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    ASSERT_GT(size, 8 * 4096);
    f.seek(4 * 4096);
    f.write(QByteArray(static_cast<int>(size - 4 * 4096), '\xA5'));
    f.close();
    const QByteArray damagedBytes = fileBytes(path);

    Status s;
    auto db = Database::open(schema, {data.path(), data.path(), {}}, s);
    ASSERT_TRUE(db) << s.message.toStdString();
    ThreadContext ctx(*db);
    std::vector<ErrorReport> reports;
    ctx.setErrorHandler([&](const ErrorReport& r) { reports.push_back(r); });
    Table& t = ctx.table(0);
    t.set(KEYID);
    Status read;
    while ((read = t.next()).ok()) {
    }
    ASSERT_EQ(read.code, ErrorCode::NotADatabase);
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("After"));
    const Status w = t.insert();
    EXPECT_EQ(w.code, ErrorCode::NotADatabase);
    EXPECT_EQ(w.message, read.message);
    db.reset();
    EXPECT_EQ(fileBytes(path), damagedBytes);
}

// A damaged index page is found when the program opens the file, before any read meets it: the file opens for
// reading (the rows in file order are all there), a read through the index names the damage, and no write reaches
// the file, not even one that touches no index.
TEST(Files, DamageInAnIndexPageIsFoundWhenTheFileOpensAndTheFileTakesNoWrite)
{
    QTemporaryDir data;
    const Schema schema = mats();
    const QString path = createdMatFile(data, schema);
    rawExec(path, "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
                  "INSERT INTO Mat(ID, NAME, DOJO, SCORE) SELECT x, 'Name ' || x, 'Dojo ' || (x % 50), x % 9 FROM n");
    int pageSize = 0;
    const int root = rootPage(path, "KEYDOJOSCORE", pageSize);
    ASSERT_GT(root, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(root - 1) * pageSize);
    f.write(QByteArray(pageSize, '\xA5'));
    f.close();
    const QByteArray damagedBytes = fileBytes(path);

    Status s;
    auto db = Database::open(schema, {data.path(), data.path(), {}}, s);
    ASSERT_TRUE(db) << s.message.toStdString();
    ThreadContext ctx(*db);
    std::vector<ErrorReport> reports;
    ctx.setErrorHandler([&](const ErrorReport& r) { reports.push_back(r); });
    Table& t = ctx.table(0);

    t.set(-1);
    int rows = 0;
    while (t.next().ok())
        ++rows;
    EXPECT_EQ(rows, 2000) << "the rows in file order are all there";

    t.rec().clear();
    t.rec().set(ID, std::int64_t(7));
    ASSERT_TRUE(t.fetch(KEYID).ok());
    t.rec().set(NAME, QStringLiteral("Renamed"));
    const Status w = t.update();
    EXPECT_EQ(w.code, ErrorCode::NotADatabase) << w.message.toStdString();
    EXPECT_TRUE(w.message.contains(QDir::toNativeSeparators(path))) << w.message.toStdString();

    t.rec().clear();
    t.rec().set(DOJO, QStringLiteral("Dojo 7"));
    const Status byIndex = t.tryFetch(KEYDOJOSCORE);
    EXPECT_EQ(byIndex.code, ErrorCode::NotADatabase) << byIndex.message.toStdString();
    db.reset();
    EXPECT_EQ(fileBytes(path), damagedBytes);
}

// Row ids out of order inside a leaf page of the table pass a walk that only counts the rows, and a read of the rows
// in file order; the check when the program opens the file finds them, and no write reaches the file.
TEST(Files, RowIdsOutOfOrderInATableLeafPageAreFoundWhenTheFileOpens)
{
    QTemporaryDir data;
    const Schema schema = mats();
    const QString path = createdMatFile(data, schema);
    // few enough rows that the table's root page is its one leaf
    rawExec(path, "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10) "
                  "INSERT INTO Mat(ID, NAME) SELECT x, 'Name ' || x FROM n");
    rawExec(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    int pageSize = 0;
    const int root = rootPage(path, "Mat", pageSize);
    ASSERT_GT(root, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = qint64(root - 1) * pageSize;
    f.seek(page);
    ASSERT_EQ(f.read(1), QByteArray(1, '\x0D')) << "a leaf page of a table";
    // the cell pointers of the first two rows swapped: the rows and the page are whole, their order is not
    f.seek(page + 8);
    const QByteArray pointers = f.read(4);
    f.seek(page + 8);
    f.write(pointers.mid(2, 2) + pointers.left(2));
    f.close();
    const QByteArray damagedBytes = fileBytes(path);

    Status s;
    auto db = Database::open(schema, {data.path(), data.path(), {}}, s);
    ASSERT_TRUE(db) << s.message.toStdString();
    ThreadContext ctx(*db);
    ctx.setErrorHandler([](const ErrorReport&) {});
    Table& t = ctx.table(0);
    t.rec().clear();
    t.rec().set(NAME, QStringLiteral("After"));
    const Status w = t.insert();
    EXPECT_EQ(w.code, ErrorCode::NotADatabase) << w.message.toStdString();
    EXPECT_TRUE(w.message.contains(QDir::toNativeSeparators(path))) << w.message.toStdString();
    db.reset();
    EXPECT_EQ(fileBytes(path), damagedBytes);
}

TEST(Messages, SayWhatHappened)
{
    const QString path = QStringLiteral("/data/Mat");
    const struct {
        int rc;
        int err;
        ErrorCode code;
        const char* says;
    } cases[] = {
        {SQLITE_FULL, 0, ErrorCode::FileSystem, "is full"},
        {SQLITE_IOERR_WRITE, ENOSPC, ErrorCode::FileSystem, "is full"},
        {SQLITE_IOERR_FSYNC, EIO, ErrorCode::FileSystem, "could not be written"},
        {SQLITE_BUSY, 0, ErrorCode::Busy, "was busy for"},
        {SQLITE_CONSTRAINT_NOTNULL, 0, ErrorCode::FileSystem, "Could not write"},
    };
    for (const auto& c : cases) {
        const Status s = describeSqliteError(c.rc, c.err, QStringLiteral("detail"), path, QStringLiteral("write"));
        EXPECT_EQ(s.code, c.code) << c.rc;
        EXPECT_TRUE(s.message.contains(QLatin1String(c.says))) << s.message.toStdString();
    }
}

TEST_F(SqliteIntegrity, AWriterThatWaitsTooLongIsToldTheFileWasBusy)
{
    const std::int64_t id = add(*ctx, QStringLiteral("Dan"), QStringLiteral("Tora"), "1");
    ASSERT_TRUE(read(*ctx, id).ok());
    const int saved = SqliteBackend::busyTimeout();
    SqliteBackend::setBusyTimeout(300);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ctx->table(0).rec().set(NAME, QStringLiteral("Waited"));
    const Status s = ctx->table(0).update();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SqliteBackend::setBusyTimeout(saved);
    EXPECT_EQ(s.code, ErrorCode::Busy);
    EXPECT_TRUE(s.message.contains(QStringLiteral("was busy for 0.3 seconds"))) << s.message.toStdString();
}

// A small file system of our own, where the machine lets us mount one (as root); skipped elsewhere.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0 || !dir.isValid())
            GTEST_SKIP() << "mounting a test file system needs root";
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=1m"), QStringLiteral("tmpfs"), dir.path()}) != 0)
            GTEST_SKIP() << "this machine does not let the test mount a file system";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir.path()});
    }
    QTemporaryDir dir;
    bool mounted = false;
};

TEST_F(SmallDisk, AFullDiskAndAReadOnlyFolderAreNamedAsSuch)
{
    const Schema schema = mats();
    Status s;
    {
        auto db = Database::open(schema, {dir.path(), dir.path(), {}}, s);
        ASSERT_TRUE(db) << s.message.toStdString();
        ThreadContext ctx(*db);
        Table& t = ctx.table(0);
        Status w;
        for (int i = 0; i < 100000 && w.ok(); ++i) {
            t.rec().clear();
            t.rec().set(NAME, QStringLiteral("A name long enough %1").arg(i));
            t.rec().set(DOJO, QStringLiteral("Dojo"));
            w = t.insert();
        }
        EXPECT_FALSE(w.ok());
        EXPECT_TRUE(w.message.contains(QStringLiteral("is full"))) << w.message.toStdString();
    }
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), dir.path()}),
        0);
    EXPECT_FALSE(Database::open(schema, {dir.path(), dir.path(), {}}, s));
    EXPECT_EQ(s.message,
              QStringLiteral("The data folder %1 cannot be written.").arg(QDir::toNativeSeparators(dir.path())));
}

} // namespace
