// The data files: created when missing, never overwritten, and clear messages for files that can't be used.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "database/context.h"

using namespace qv::db;

namespace {

// Runs a query on a data file past the engine and returns one column of the result as a set in
// upper case, so names can be compared without regard to case or order. A file that cannot be
// opened, or a query that cannot be prepared, gives an empty set, which makes the checks that look
// for names fail.
std::set<std::string> rows(const QString& file, const std::string& sql, int column)
{
    std::set<std::string> out;
    sqlite3* db = nullptr;
    // Opened for reading only, so looking at a missing file does not create it.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out.insert(upper(reinterpret_cast<const char*>(sqlite3_column_text(st, column))));
        sqlite3_finalize(st);
    }
    // SQLite can hand back a connection even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return out;
}

TEST(Files, AnEmptyFolderGetsEveryTableWithEveryFieldAndKey)
{
    QTemporaryDir data, program;
    Status s;
    auto db = Database::open(dictionary(), {data.path(), program.path(), {}}, s);
    ASSERT_TRUE(db) << s.message.toStdString();
    for (size_t i = 0; i < dictionary().tables().size(); ++i) {
        const TableDef& t = dictionary().tables()[i];
        const QString file = db->location(static_cast<int>(i));
        // The first path is the folder for data and the second the one for the program. Images
        // goes to the program's folder, the other tables to the data folder.
        EXPECT_EQ(QFileInfo(file).absolutePath(), t.name() == "Images" ? program.path() : data.path());
        ASSERT_TRUE(QFile::exists(file)) << t.name();
        // Column 1 holds the name in the answer of table_info as well as of index_list.
        const auto columns = rows(file, "PRAGMA table_info(\"" + t.name() + "\")", 1);
        for (const auto& f : t.fields())
            EXPECT_TRUE(columns.count(upper(f.name))) << t.prefix() << ":" << f.name;
        const auto indexes = rows(file, "PRAGMA index_list(\"" + t.name() + "\")", 1);
        for (const auto& k : t.keys())
            EXPECT_TRUE(indexes.count(upper(k.name))) << t.prefix() << ":" << k.name;
    }
}

TEST(Files, AFileThatIsNoDatabaseIsNamedAndLeftAlone)
{
    QTemporaryDir data;
    // Takes the place of a table's file before the database is opened, so the engine meets it
    // instead of creating its own.
    QFile f(QDir(data.path()).filePath(QStringLiteral("Competidor")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk(8192, 'x');
    f.write(junk);
    f.close();

    Status s;
    auto db = Database::open(dictionary(), {data.path(), data.path(), {}}, s);
    EXPECT_FALSE(db);
    EXPECT_EQ(s.code, ErrorCode::NotADatabase);
    EXPECT_TRUE(s.message.contains(QDir::toNativeSeparators(f.fileName()))) << s.message.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the same: refusing the file may not alter or replace it.
    EXPECT_EQ(f.readAll(), junk);
}

TEST(Files, AFolderThatCannotBeWrittenIsNamed)
{
    QTemporaryDir data;
    // No part of this path exists below the temporary folder. Opening has to fail and name the
    // folder, not create it.
    const QString missing = QDir(data.path()).filePath(QStringLiteral("no/such/folder"));
    Status s;
    auto db = Database::open(dictionary(), {missing, missing, {}}, s);
    EXPECT_FALSE(db);
    EXPECT_EQ(s.code, ErrorCode::AccessDenied);
    EXPECT_TRUE(s.message.contains(QDir::toNativeSeparators(missing))) << s.message.toStdString();
}

TEST(Files, ANewerDictionaryAddsFieldsAndKeepsTheRecords)
{
    QTemporaryDir data;
    Schema v1;
    {
        auto& t = v1.table("Mat", "MAT");
        t.field("ID", Long());
        t.field("NAME", String(20));
        t.key("KEYID", {"ID"}).prim().autoNum();
    }
    // The same table one dictionary later, with a new field at the end and a key on a field that
    // already held values.
    Schema v2;
    {
        auto& t = v2.table("Mat", "MAT");
        t.field("ID", Long());
        t.field("NAME", String(20));
        t.field("INFO", String(40)).def("none");
        t.key("KEYID", {"ID"}).prim().autoNum();
        t.key("KEYNAME", {"NAME"}).nocase();
    }
    Status s;
    {
        auto db = Database::open(v1, {data.path(), data.path(), {}}, s);
        ASSERT_TRUE(db);
        ThreadContext ctx(*db);
        ctx.table(0).rec().set(1, QStringLiteral("Tatami 1"));
        ASSERT_TRUE(ctx.table(0).insert().ok());
    }
    auto db = Database::open(v2, {data.path(), data.path(), {}}, s);
    ASSERT_TRUE(db) << s.message.toStdString();
    ThreadContext ctx(*db);
    Table& t = ctx.table(0);
    // Looks the old record up by the key that did not exist when it was written, so the new key
    // has to cover the rows already stored and to ignore case.
    t.rec().set(1, QStringLiteral("TATAMI 1"));
    ASSERT_TRUE(t.fetch(1).ok());
    EXPECT_EQ(t.rec().lng(0), 1);
    // The default "none" is not filled into a record that was there before the field; it reads as
    // blank.
    EXPECT_EQ(t.rec().str(2), "");
}

} // namespace
