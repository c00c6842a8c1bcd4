// A schema of its own on the PostgreSQL server a benchmark was given (QV_BENCH_PG, a libpq connection string), for
// the benchmarks that measure the engine on a server: made when the object is, dropped with it.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <QString>
#include <optional>
#include <string>

#include "database/database.h"

namespace qv::bench {

struct ServerSchema {
    PGconn* admin = nullptr;
    std::string name;
    std::optional<db::ServerConnection> server; // unset when the schema could not be made (`failure` tells why)
    QString failure;

    ServerSchema(const std::string& info, const std::string& prefix) : name(prefix + std::to_string(::getpid()))
    {
        admin = PQconnectdb(info.c_str());
        if (PQstatus(admin) != CONNECTION_OK) {
            failure = QString::fromUtf8(PQerrorMessage(admin));
            return;
        }
        PQclear(PQexec(admin, "SET client_min_messages = warning"));
        if (!exec("CREATE SCHEMA \"" + name + "\""))
            return;
        db::ServerConnection s;
        s.host = QString::fromUtf8(PQhost(admin));
        s.port = QByteArray(PQport(admin)).toInt();
        s.dbname = QString::fromUtf8(PQdb(admin));
        s.user = QString::fromUtf8(PQuser(admin));
        s.schema = QString::fromStdString(name);
        server = s;
    }
    ~ServerSchema()
    {
        if (server)
            PQclear(PQexec(admin, ("DROP SCHEMA \"" + name + "\" CASCADE").c_str()));
        PQfinish(admin);
    }
    ServerSchema(const ServerSchema&) = delete;
    ServerSchema& operator=(const ServerSchema&) = delete;

    // Runs `sql` on the admin connection; false (and `failure` set) when it failed.
    bool exec(const std::string& sql)
    {
        PGresult* r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            failure = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return ok;
    }
    // `table` of the schema as a statement names it.
    std::string table(const std::string& table) const { return "\"" + name + "\".\"" + table + "\""; }
};

} // namespace qv::bench
