// A second process for the engine's tests: writes one bout's points again and again.
//   qv_test_writer <data folder> <field>[,<field>…] <count, 0 = until killed> <pause ms> [<schema>]
// Every write stores the write's number in each named field, in one update. With a schema the tables lie in it,
// on the server that QV_TEST_PG names.
//   qv_test_writer <data folder> NEW 0 0 [<schema>]
// adds seven bouts as a form does (primed) and leaves them as processes_test's table of leftovers says, prints their
// IDs and waits to be killed.
//   qv_test_writer <data folder> PRIME <step> 0 [<schema>]
// primes one bout and is killed in the middle of it, at `step` (0 before the bout is listed as new, 1 between the
// listing and the commit, 2 once it is committed).
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "database/postgres_backend.h"
#include "support/faulty_backend.h"

using namespace qv::db;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: qv_test_writer <folder> <fields> <count> <pause ms> [<schema>]\n";
        return 2;
    }
    Status s;
    DatabaseOptions options{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[1]), {"ScoreBoard"}};
    if (argc == 6) {
        const char* info = std::getenv("QV_TEST_PG");
        PQconninfoOption* parsed = PQconninfoParse(info ? info : "", nullptr);
        if (!parsed) {
            std::cerr << "QV_TEST_PG cannot be read\n";
            return 2;
        }
        ServerConnection server;
        for (PQconninfoOption* o = parsed; o->keyword; ++o) {
            const QString v = QString::fromUtf8(o->val ? o->val : "");
            const std::string k = o->keyword;
            if (k == "host")
                server.host = v;
            else if (k == "port")
                server.port = v.toInt();
            else if (k == "dbname")
                server.dbname = v;
            else if (k == "user")
                server.user = v;
        }
        PQconninfoFree(parsed);
        server.schema = QString::fromLocal8Bit(argv[5]);
        options.server = server;
    }
    if (QString::fromLocal8Bit(argv[2]) == QLatin1String("PRIME")) {
        std::unique_ptr<Backend> store = std::make_unique<SqliteBackend>();
        if (options.server) {
            auto server = std::make_unique<PostgresBackend>(*options.server);
            if (!server->connect().ok())
                return 1;
            store = std::move(server);
        }
        const auto step = static_cast<qv::test::KillingBackend::Step>(std::atoi(argv[3]));
        auto db = Database::open(dictionary(), options, s,
                                 std::make_unique<qv::test::KillingBackend>(std::move(store), step));
        if (!db) {
            std::cerr << s.message.toStdString() << "\n";
            return 1;
        }
        ThreadContext ctx(*db);
        ctx.table(t::ScoreBoard).prime();
        return 1; // the kill never came
    }
    auto db = Database::open(dictionary(), options, s);
    if (!db) {
        std::cerr << s.message.toStdString() << "\n";
        return 1;
    }
    ThreadContext ctx(*db);
    Table& sb = ctx.table(t::ScoreBoard);
    if (QString::fromLocal8Bit(argv[2]) == QLatin1String("NEW")) {
        // one new bout in each state a form leaves it in, the last one the highest
        std::vector<std::int64_t> ids;
        auto primed = [&](const std::function<bool()>& then) {
            if (!sb.prime().ok() || !then())
                return false;
            ids.push_back(sb.rec().lng(f::SB::IDCOMBATE));
            return true;
        };
        auto points = [&](Status (Table::*write)()) {
            sb.rec().set(f::SB::PUNTOAKA, std::int64_t(7));
            return (sb.*write)().ok();
        };
        const bool made = primed([&] { return sb.insert().ok(); })               // saved
                          && primed([&] { return points(&Table::update); })      // written by a button of its form
                          && primed([] { return true; })                         // written by another station
                          && primed([&] { return points(&Table::writePrimed); }) // its opening defaults only
                          && primed([&] { // written by a button that changed nothing
                                 sb.rec().set(f::SB::PUNTOAKA, sb.rec().value(f::SB::PUNTOAKA));
                                 return sb.update().ok();
                             }) &&
                          primed([] { return true; })     // blank
                          && primed([] { return true; }); // blank, deleted by another station
        if (!made)
            return 1;
        for (std::int64_t id : ids)
            std::cout << id << " ";
        std::cout << std::endl;
        for (;;)
            QThread::sleep(1);
    }
    std::vector<int> fields;
    for (const QString& name : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(',')))
        fields.push_back(sb.def().fieldIndex(name.toStdString()));
    const long count = std::atol(argv[3]);
    const long pause = std::atol(argv[4]);
    sb.rec().set(f::SB::IDCOMBATE, std::int64_t(1));
    if (!sb.fetch(k::SB::KEYIDCOMBATE).ok())
        return 1;
    for (long i = 1; count == 0 || i <= count; ++i) {
        for (int f : fields)
            sb.rec().set(f, std::int64_t(i % 1000000));
        s = sb.update();
        if (!s.ok()) {
            std::cerr << s.message.toStdString() << "\n";
            return 1;
        }
        if (pause > 0)
            QThread::msleep(static_cast<unsigned long>(pause));
    }
    return 0;
}
