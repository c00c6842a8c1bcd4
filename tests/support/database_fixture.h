// A database in a temporary folder for the tests: the data and the program files both lie in the folder.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "database/context.h"
#include "database/database.h"

namespace qv::test {

// Opens `schema` in `dir` with the files of `tables` made ({}: every table's). `schema` must outlive the database.
// A failure fails the test with the reason: call it under ASSERT_NO_FATAL_FAILURE.
inline void openDatabase(std::unique_ptr<db::Database>& database, const db::Schema& schema, const QTemporaryDir& dir,
                         std::vector<std::string> tables = {})
{
    ASSERT_TRUE(dir.isValid());
    db::Status s;
    database = db::Database::open(schema, {dir.path(), dir.path(), std::move(tables)}, s);
    ASSERT_TRUE(database) << s.message.toStdString();
}

// A test's own schema opened in a temporary folder, with one thread context whose error reports are collected.
class DatabaseTest : public ::testing::Test {
protected:
    void open(db::Schema own)
    {
        schema = std::move(own);
        ASSERT_NO_FATAL_FAILURE(openDatabase(db, schema, dir));
        ctx = std::make_unique<db::ThreadContext>(*db);
        ctx->setErrorHandler([this](const db::ErrorReport& r) { reports.push_back(r); });
    }

    db::Schema schema;
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::ThreadContext> ctx;
    std::vector<db::ErrorReport> reports;
};

} // namespace qv::test
