// A thin layer over the store's database: its own SQLite file, or the tables of a schema on the PostgreSQL server
// that the stations share. Statements with bound values only, placeholders written ?1, ?2 … (the server's $1, $2 …
// are put in for it), and transactions that roll back unless committed. The store's statements are written in the
// SQL both understand.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database.h"

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace qv::sec::detail {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const QString& path); // creates the file, owner-only, when missing; narrows a wider one
    // Connects to the server and makes `server.schema` the place of the store's tables.
    bool open(const db::ServerConnection& server);
    bool onServer() const { return pg_ != nullptr; }
    bool exec(const char* sql); // fixed SQL text only, never built from data
    // Begins a transaction that holds the store's write lock from its start: a check and the change it guards
    // cannot be split by another station.
    bool begin();
    bool end(const char* sql); // COMMIT or ROLLBACK
    int changes() const;       // rows the last statement changed
    QString lastError() const;
    // Why the last statement that failed did, in the words the program's tables give a failed read or write:
    // the server or the file, the table, and the cause.
    db::Status failure() const { return failure_; }
    sqlite3* handle() const { return db_; }
    pg_conn* server() const { return pg_; }

private:
    friend class Statement;
    bool ready() const; // on the server: the connection is up, or was made again outside a transaction
    sqlite3* db_ = nullptr;
    mutable pg_conn* pg_ = nullptr; // made anew when the server dropped it
    mutable int changes_ = 0;
    bool inTransaction_ = false;
    mutable bool pathSet_ = false;
    db::ServerConnection server_; // on the server: how to connect again
    QString schema_;              // on the server: where the store's tables lie
    mutable QString error_;       // why the file or the server could not be used
    mutable db::Status refusal_;  // on the server: why it refused to connect again (success when it did not answer)
    mutable db::Status failure_;
    QString path_; // the store's file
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
    bool runOnServer();
    void fail(); // failed_, and the connection's failure() told what failed

    const Connection& c_;
    sqlite3_stmt* st_ = nullptr;
    // on the server: the statement's text, its values and, once run, its rows
    std::string sql_;
    std::vector<std::string> values_;
    std::vector<bool> bound_;
    pg_result* result_ = nullptr;
    int row_ = -1;
    bool failed_ = false;
};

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
