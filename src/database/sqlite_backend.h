// The SQLite backend: one database file per table, WAL journal, a busy timeout, keys as indexes.
#pragma once

#include <QHash>
#include <QSet>
#include <mutex>
#include <vector>

#include "database/backend.h"

struct sqlite3;

namespace qv::db {

class SqliteBackend final : public Backend {
public:
    SqliteBackend() = default;
    ~SqliteBackend() override;
    QString name() const override { return QStringLiteral("SQLite"); }
    Status prepare(const TableDef& def, const QString& location) override;
    std::unique_ptr<TableStore> open(const TableDef& def, int tableIndex, const QString& location,
                                     Status& status) override;
    std::unique_ptr<ViewCursor> scanView(const Schema& schema, const ViewQuery& query,
                                         const std::vector<QString>& locations) override;

    // How long a write waits for a file that other stations are writing before it gives up (10 s).
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // The mark in every file of ours (SQLite's application_id): "QVN1".
    static constexpr int kApplicationId = 0x51564E31;

private:
    // The first opening of a file walks its pages (see checkTrees) unless its preparation did.
    Status walkOnce(sqlite3* db, const QString& location);

    // One idle connection per prepared file, held for the program's life, so that the WAL index is not
    // torn down and rebuilt each time a thread closes its last handle on a file.
    QHash<QString, sqlite3*> keepers_; // by file
    std::mutex walkedMutex_;
    QSet<QString> walked_; // the files whose pages were walked
};

// Opens one file with the connection settings every connection uses (busy timeout, WAL, foreign-file check).
// Returns nullptr and fills `status` naming the file when it cannot be used. A connection that `writes` syncs each
// commit to the disk (a setting that reads the file's schema); one that only holds the file open leaves it.
sqlite3* openSqliteFile(const QString& path, bool create, Status& status, bool writes = true);
Status sqliteStatus(sqlite3* db, int rc, const QString& path, const QString& what);
// The standard message for an SQLite result code (and the system's errno behind it) on one file.
Status describeSqliteError(int rc, int systemErrno, const QString& detail, const QString& path, const QString& what);

} // namespace qv::db
