// The PostgreSQL backend: the tables of one data folder as the tables of one schema on a server, shared by the
// stations of several computers. Each thread has one connection per backend, shared by the tables it opens.
#pragma once

#include <cstdint>
#include <memory>

#include "database/backend.h"
#include "database/database.h"

struct pg_conn;
struct pg_result;

namespace qv::db {

class PgConnection;

// A new connection to `server` with the session settings every connection of ours uses (UTF-8, ISO dates, hex
// blobs, a bounded wait for locked rows); null and `status` naming the server and why when it fails. The caller
// closes it with PQfinish.
pg_conn* openServerConnection(const ServerConnection& server, Status& status);

// The server asked for a password and the client library had none: where the password belongs (the password file
// `file` the library looked for: PGPASSFILE, or .pgpass in the home folder), and why that file was not used (the
// library tells that only on the program's error output). Never the password itself: the settings file refuses one.
QString missingPasswordMessage(const ServerConnection& server, const QString& file);

// A server that stopped or restarted while `conn` was idle has left its farewell and the end of the stream on the
// socket: they are read here, before a statement goes out, so that the connection is known to be lost (PQstatus) and
// can be made again first, instead of the statement failing on it. Nothing is read inside a transaction.
void noticeServerGone(pg_conn* conn);

// The standard message of a statement on `table` ("schema.table") that failed on `conn`: `r` is its result, null when
// none came back; `refusal` why the server refused the last attempt to connect again (success when it did not).
// `what` is "read" or "write".
Status describeServerFailure(pg_conn* conn, const pg_result* r, const QString& server, const QString& table,
                             const QString& what, const Status& refusal = {});

class PostgresBackend final : public Backend {
public:
    explicit PostgresBackend(ServerConnection server);
    ~PostgresBackend() override;
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    // Connects this thread and makes sure the schema exists; the status names the server and why it failed.
    Status connect();
    Status prepare(const TableDef& def, const QString& location) override;
    std::unique_ptr<TableStore> open(const TableDef& def, int tableIndex, const QString& location,
                                     Status& status) override;
    std::unique_ptr<ViewCursor> scanView(const Schema& schema, const ViewQuery& query,
                                         const std::vector<QString>& locations) override;

    const ServerConnection& server() const { return server_; }
    // The calling thread's connection to the server (made on first use); null and `status` set when it fails.
    std::shared_ptr<PgConnection> connection(Status& status);

    // The mark on every table of ours (its comment): a table without it is another program's.
    static constexpr const char* kMark = "QVN1";

private:
    ServerConnection server_;
    std::uint64_t serial_;
    std::shared_ptr<PgConnection>
        keeper_; // tells this backend's connections from those of a backend that lived at its address
};

} // namespace qv::db
