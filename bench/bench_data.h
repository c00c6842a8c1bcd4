// The data folders of the benchmarks: the program's dictionary opened in a temporary folder, tables filled through
// the bare sqlite3 API (large fills in one transaction, outside the engine), and the competitors' names.
#pragma once

#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/database.h"

namespace qv::bench {

inline const char* const kFirstNames[20] = {"Maria", "Jose",  "Ana",   "Luis",  "Carmen", "Pedro", "Lucia",
                                            "Diego", "Sofia", "Pablo", "Elena", "Jorge",  "Marta", "Raul",
                                            "Irene", "Hugo",  "Nora",  "Ivan",  "Julia",  "Omar"};
inline const char* const kLastNames[16] = {"Garcia",  "Lopez",  "Martinez", "Rodriguez", "Perez", "Sanchez",
                                           "Ramirez", "Torres", "Flores",   "Rivera",    "Gomez", "Diaz",
                                           "Reyes",   "Cruz",   "Morales",  "Ortiz"};
inline const char* const kDojos[5] = {"Shotokan Norte", "Kyokushin Sur", "Goju Centro", "Wado Este", "Shito Oeste"};

// Competitor `i`'s first and last names and full name ("Maria Garcia 20": unique, as the full name key wants it).
inline std::string firstName(int i)
{
    return kFirstNames[i % 20];
}
inline std::string lastName(int i)
{
    return kLastNames[(i / 20) % 16];
}
inline std::string fullName(int i)
{
    return firstName(i) + " " + lastName(i) + " " + std::to_string(i);
}

// Opens the program's dictionary in `dir` with the files of `tables` ({}: every table's); stops the run when it
// cannot.
inline std::unique_ptr<db::Database> openDictionary(const QTemporaryDir& dir, std::vector<std::string> tables = {})
{
    db::Status s;
    auto database = db::Database::open(db::dictionary(), {dir.path(), dir.path(), std::move(tables)}, s);
    if (!database)
        qFatal("%s", qPrintable(s.message));
    return database;
}

// The table file `file` of `dir` over the bare sqlite3 API, read-write, in WAL mode with full syncs as the engine
// keeps it.
inline sqlite3* openRaw(const QTemporaryDir& dir, const char* file)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QDir(dir.path()).filePath(QString::fromLatin1(file)).toUtf8().constData(), &raw,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return raw;
}

// Inserts `rows` rows into the table file `file` of `dir` in one transaction: `insert` is prepared once and
// `bind(st, i)` binds the values of row i (1, 2, …).
inline void fillRaw(const QTemporaryDir& dir, const char* file, const char* insert, int rows,
                    const std::function<void(sqlite3_stmt*, int)>& bind)
{
    sqlite3* raw = openRaw(dir, file);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, insert, -1, &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        bind(st, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

inline void bindText(sqlite3_stmt* st, int col, const std::string& v)
{
    sqlite3_bind_text(st, col, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

} // namespace qv::bench
