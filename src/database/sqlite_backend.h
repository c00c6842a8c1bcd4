// The SQLite backend: one database file per table, WAL journal, a busy timeout, keys as indexes.
#pragma once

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

    static constexpr int kBusyTimeoutMs = 10000;

private:
    // One idle connection per prepared file, held for the program's life, so that the WAL index is not
    // torn down and rebuilt each time a thread closes its last handle on a file.
    std::vector<sqlite3*> keepers_;
};

// Opens one file with the connection settings every connection uses (busy timeout, WAL, foreign-file check).
// Returns nullptr and fills `status` naming the file when it cannot be used.
sqlite3* openSqliteFile(const QString& path, bool create, Status& status);
Status sqliteStatus(sqlite3* db, int rc, const QString& path, const QString& what);

}  // namespace qv::db
