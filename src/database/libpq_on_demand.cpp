// libpq, loaded when the program first talks to a server: a program whose tables lie in its data folder never loads
// it, nor the dozen libraries it brings along (TLS, Kerberos, LDAP, SASL), which cost every start their loading and
// relocations and stayed resident. The functions below stand in for libpq's own, under their names and with their
// declarations (libpq-fe.h); each looks libpq's function up on its first call and calls it from then on.
#include <dlfcn.h>
#include <libpq-fe.h>

#include <QtGlobal>

namespace {

void* libpq()
{
    static void* const handle = [] {
        void* h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!h) // the client library is a package the programs need (scripts/packages.txt)
            qFatal("The PostgreSQL client library cannot be loaded: %s", dlerror());
        return h;
    }();
    return handle;
}

template <class Function> Function resolve(const char* name)
{
    void* f = dlsym(libpq(), name);
    if (!f)
        qFatal("The PostgreSQL client library has no %s", name);
    return reinterpret_cast<Function>(f);
}

} // namespace

// libpq's function `name`, of the type its declaration gives it
#define QV_LIBPQ(name) static const auto real = resolve<decltype(&::name)>(#name)

extern "C" {

PGconn* PQconnectdbParams(const char* const* keywords, const char* const* values, int expand_dbname)
{
    QV_LIBPQ(PQconnectdbParams);
    return real(keywords, values, expand_dbname);
}

PGPing PQpingParams(const char* const* keywords, const char* const* values, int expand_dbname)
{
    QV_LIBPQ(PQpingParams);
    return real(keywords, values, expand_dbname);
}

// Freeing nothing is nothing to do, as in libpq: a program without a server frees empty results and connections.
void PQfinish(PGconn* conn)
{
    if (!conn)
        return;
    QV_LIBPQ(PQfinish);
    real(conn);
}

void PQreset(PGconn* conn)
{
    QV_LIBPQ(PQreset);
    real(conn);
}

ConnStatusType PQstatus(const PGconn* conn)
{
    QV_LIBPQ(PQstatus);
    return real(conn);
}

PGTransactionStatusType PQtransactionStatus(const PGconn* conn)
{
    QV_LIBPQ(PQtransactionStatus);
    return real(conn);
}

int PQsocket(const PGconn* conn)
{
    QV_LIBPQ(PQsocket);
    return real(conn);
}

int PQconsumeInput(PGconn* conn)
{
    QV_LIBPQ(PQconsumeInput);
    return real(conn);
}

int PQisBusy(PGconn* conn)
{
    QV_LIBPQ(PQisBusy);
    return real(conn);
}

int PQconnectionNeedsPassword(const PGconn* conn)
{
    QV_LIBPQ(PQconnectionNeedsPassword);
    return real(conn);
}

PQconninfoOption* PQconninfo(PGconn* conn)
{
    QV_LIBPQ(PQconninfo);
    return real(conn);
}

void PQconninfoFree(PQconninfoOption* connOptions)
{
    if (!connOptions)
        return;
    QV_LIBPQ(PQconninfoFree);
    real(connOptions);
}

char* PQerrorMessage(const PGconn* conn)
{
    QV_LIBPQ(PQerrorMessage);
    return real(conn);
}

PGresult* PQexec(PGconn* conn, const char* query)
{
    QV_LIBPQ(PQexec);
    return real(conn, query);
}

PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                       int resultFormat)
{
    QV_LIBPQ(PQexecParams);
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult* PQprepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes)
{
    QV_LIBPQ(PQprepare);
    return real(conn, stmtName, query, nParams, paramTypes);
}

PGresult* PQexecPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues,
                         const int* paramLengths, const int* paramFormats, int resultFormat)
{
    QV_LIBPQ(PQexecPrepared);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

ExecStatusType PQresultStatus(const PGresult* res)
{
    QV_LIBPQ(PQresultStatus);
    return real(res);
}

char* PQresultErrorMessage(const PGresult* res)
{
    QV_LIBPQ(PQresultErrorMessage);
    return real(res);
}

char* PQresultErrorField(const PGresult* res, int fieldcode)
{
    QV_LIBPQ(PQresultErrorField);
    return real(res, fieldcode);
}

int PQntuples(const PGresult* res)
{
    QV_LIBPQ(PQntuples);
    return real(res);
}

char* PQcmdTuples(PGresult* res)
{
    QV_LIBPQ(PQcmdTuples);
    return real(res);
}

char* PQgetvalue(const PGresult* res, int tup_num, int field_num)
{
    QV_LIBPQ(PQgetvalue);
    return real(res, tup_num, field_num);
}

int PQgetlength(const PGresult* res, int tup_num, int field_num)
{
    QV_LIBPQ(PQgetlength);
    return real(res, tup_num, field_num);
}

int PQgetisnull(const PGresult* res, int tup_num, int field_num)
{
    QV_LIBPQ(PQgetisnull);
    return real(res, tup_num, field_num);
}

void PQclear(PGresult* res)
{
    if (!res)
        return;
    QV_LIBPQ(PQclear);
    real(res);
}

// Connecting and asking without waiting: a window's statement waits for the server a bounded time (backend.h).
PGconn* PQconnectStartParams(const char* const* keywords, const char* const* values, int expand_dbname)
{
    QV_LIBPQ(PQconnectStartParams);
    return real(keywords, values, expand_dbname);
}

PostgresPollingStatusType PQconnectPoll(PGconn* conn)
{
    QV_LIBPQ(PQconnectPoll);
    return real(conn);
}

int PQsendQueryParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                      const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                      int resultFormat)
{
    QV_LIBPQ(PQsendQueryParams);
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

int PQsendPrepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes)
{
    QV_LIBPQ(PQsendPrepare);
    return real(conn, stmtName, query, nParams, paramTypes);
}

int PQsendQueryPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues,
                        const int* paramLengths, const int* paramFormats, int resultFormat)
{
    QV_LIBPQ(PQsendQueryPrepared);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult* PQgetResult(PGconn* conn)
{
    QV_LIBPQ(PQgetResult);
    return real(conn);
}

int PQlibVersion(void)
{
    QV_LIBPQ(PQlibVersion);
    return real();
}

} // extern "C"
