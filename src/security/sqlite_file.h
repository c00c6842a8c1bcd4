// A thin layer over the sqlite3 C API for the store's own file: prepared statements with bound values
// only, and transactions that roll back unless committed.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::sec::detail {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const QString& path); // creates the file, owner-only, when missing; narrows a wider one
    bool exec(const char* sql);     // fixed SQL text only, never built from data
    std::int64_t lastInsertId() const;
    int changes() const;
    QString lastError() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    QString error_; // why the file could not be opened before SQLite had it
};

class Statement {
public:
    Statement(const Connection& c, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const std::string& value);

    bool next(); // true while a row is there
    bool run();  // steps to the end; true when it finished without error
    bool failed() const { return failed_; }

    std::int64_t integer(int column) const;
    QString text(int column) const;
    std::string utf8(int column) const;

private:
    sqlite3_stmt* st_ = nullptr;
    bool failed_ = false;
};

// BEGIN IMMEDIATE: the write lock is taken before anything is read, so a check and the change it guards
// cannot be split by another station.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    explicit operator bool() const { return open_; }
    bool commit();

private:
    Connection& c_;
    bool open_ = false;
};

} // namespace qv::sec::detail
