// The tournament database of one program: the dictionary, where each table's file lies, the backend, and
// the process-wide values.
#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "database/backend.h"
#include "database/field_ref.h"
#include "database/new_rows.h"

namespace qv::db {

// Process-wide values (the active tournament's code, the print keys …). Safe to use from report threads.
//
// A name the dictionary lacks (a table, field or process-wide value) is a programming error, never a user's: it
// throws std::logic_error naming it, where the name is first resolved — when the window is built (a control's
// `use`), when the procedure's declaration is made at its first opening (a list's bound values, the score cards'
// field families) — so that the every-procedure test shows it, never later inside an event handler. Code names
// process-wide values by the generated constants of g:: (database/fields.h), which cannot be misspelt.
class Globals {
public:
    explicit Globals(const Schema& schema);

    Value get(const std::string& name) const; // case-insensitive; throws std::logic_error for an unknown name
    void set(const std::string& name, const Value& v);
    QString str(const std::string& name) const { return valueText(get(name)); }
    std::int64_t lng(const std::string& name) const;

    // Every value with its declaration, for reports that capture them when they start.
    std::vector<std::pair<std::string, Value>> snapshot() const;

private:
    int index(const std::string& name) const;

    const Schema& schema_;
    mutable std::mutex mutex_;
    std::vector<Value> values_;
    std::vector<FieldType> types_;
};

// A PostgreSQL server that holds the tables in place of the data folder. The password never stands here: libpq
// reads it from the user's password file (~/.pgpass) or a service file. Empty parts take libpq's defaults.
struct ServerConnection {
    QString host; // a name, an address, or the folder of a Unix socket
    int port = 0; // 0: libpq's default
    QString dbname;
    QString user;
    QString schema = QStringLiteral("public"); // one schema holds one data folder's worth of tables

    // How messages name the server: "user@host:port/dbname".
    QString describe() const;
};

// The server that the [Database] section of a program's INI names:
//   [Database]
//   Host=db.example or a socket folder   Port=5432   Database=tournament   User=desk   Schema=championship
// The section and its keys are read whatever their case. A section without Host and Database (or no section) keeps
// the tables in the data folder: nullopt. A section that holds a password (a Password key, or a value with one: a
// connection URI "postgresql://user:password@…", "password=…") is refused (`error` says why, never repeating the
// value): the password belongs in libpq's password file. So is a key the section does not take (one with no name
// too), a key given twice with values written differently (in one case or two), a value that a comma outside double
// quotes makes a list of, a Port that is no port number and a Schema that is not one name: each named by its key,
// never read as blank.
std::optional<ServerConnection> serverFromIni(const QString& iniPath, QString& error);

struct DatabaseOptions {
    QString dataFolder;                                    // the current folder: where the tables lie
    QString programFolder;                                 // where the program lies (Images)
    std::vector<std::string> tables;                       // the tables this program declares; empty = every table
    std::optional<ServerConnection> server = std::nullopt; // set: the tables lie on this server, not in the folders
    bool prepareLater = false; // the folders' table files are made ready by prepareTables(), not by open()
};

class Database {
public:
    // Opens the database: every declared table's file is made ready (created empty when missing, fields
    // and keys added when the dictionary has more). Returns null and a status naming the file or folder
    // when one cannot be used; nothing is overwritten or emptied.
    static std::unique_ptr<Database> open(const Schema& schema, DatabaseOptions options, Status& status,
                                          std::unique_ptr<Backend> backend = nullptr);

    const Schema& schema() const { return schema_; }
    Backend& backend() { return *backend_; }
    Globals& globals() { return globals_; }
    // The new rows of this program's forms that nobody has saved yet (new_rows.h).
    NewRows& newRows() { return *newRows_; }
    const DatabaseOptions& options() const { return options_; }

    // Makes every declared table's file ready, where open() left that for later (nothing otherwise, or once done): a
    // status naming the file that cannot be used. No table may be read or written before it has succeeded. Then the
    // new rows that programs which ended abnormally left unsaved are removed (new_rows.h).
    Status prepareTables();

    bool declares(int tableIndex) const { return declared_[static_cast<size_t>(tableIndex)]; }
    QString location(int tableIndex) const; // the file of a table (on a server: "schema.table")

private:
    Database(const Schema& schema, DatabaseOptions options, std::unique_ptr<Backend> backend);
    void removeLeftoverRows();

    const Schema& schema_;
    DatabaseOptions options_;
    std::unique_ptr<Backend> backend_;
    Globals globals_;
    std::unique_ptr<NewRows> newRows_;
    std::vector<bool> declared_;
    bool tablesPending_ = true;
};

} // namespace qv::db
