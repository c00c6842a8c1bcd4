// backupqvn: copies the files of the current folder (the data folder) and of its own folder (the program folder)
// into a new folder beside the data, "Backup yyyy-MM-dd HHmmss". From the data folder: the table files and the
// settings files (*.INI); from the program folder: the security file "QvSecurity", the table files kept there
// ("Images") and its settings files. When the two folders differ, the program folder's files go into a folder
// "Program folder" inside the backup, so that files of the same name cannot meet. Table and security files are
// copied through SQLite's online backup, so that every copy is a whole, readable database even while the programs
// go on writing; the backup folder and every copy are its owner's only. A file "CONTENTS.txt" in the backup
// says what it holds, from where and when. Started without arguments in the data folder.
// When a settings file of the data folder names a database server ([Database] section), the tables, pictures and
// users lie in a schema there: pg_dump writes that schema into the backup as one file ("<schema>.dump", pg_dump's
// custom format, restored with pg_restore; readable by its owner only). pg_dump is run by its absolute path, without
// a shell, with the connection in its environment; the password comes from libpq's password file, never from here.
// Tells where the copies went on standard output; exit code 0 when every file was copied, 1 when a file, a server's
// dump or the folder could not be, 2 when the data folder holds no data file and names no server.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

#include "database/database.h"
#include "database/schema.h"
#include "security/security_store.h"

namespace {

const QString kProgramSubfolder = QStringLiteral("Program folder");
const QString kContentsFile = QStringLiteral("CONTENTS.txt");

enum class Kind { Table, Security, Settings, Server };

struct Item {
    QString name; // the file's name, the same in the backup
    Kind kind;
    bool fromProgramFolder;
    QString error;                                       // why it was not copied; empty when it was
    std::optional<qv::db::ServerConnection> server = {}; // Kind::Server: the server and schema dumped
};

// The files of the dictionary's tables that lie in `folder`: those the programs keep in the program folder or the
// others.
QStringList tableFiles(const QDir& folder, bool programFolderTables)
{
    std::set<QString> names;
    for (const auto& table : qv::db::dictionary().tables())
        if (table.inProgramFolderFlag() == programFolderTables)
            names.insert(QString::fromStdString(table.fileName()));
    QStringList files;
    for (const QString& name : names)
        if (QFileInfo(folder.filePath(name)).isFile())
            files << name;
    return files;
}

// The settings files in `folder`: every "*.INI", in any case.
QStringList settingsFiles(const QDir& folder)
{
    QDir dir(folder.path(), QStringLiteral("*.ini"), QDir::Name | QDir::IgnoreCase, QDir::Files);
    return dir.entryList();
}

// A new folder "Backup <date> <time>" in `folder`, numbered when one of that name exists; empty when it cannot be
// made.
QString makeBackupFolder(const QDir& folder, const QDateTime& when)
{
    const QString base = QStringLiteral("Backup ") + when.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!folder.exists(name) && folder.mkdir(name))
            return folder.filePath(name);
    }
    return {};
}

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
}

// Makes the empty file `to` with the permissions `mode` (narrowed by the umask) before anything is written into it,
// so that a copy is never readable by more accounts than it should be; SQLite gives the journal of a copy the same
// permissions. An existing file is an error, never overwritten.
QString createTarget(const QString& to, mode_t mode)
{
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return {};
}

// Copies one database file page by page in one read transaction: the copy is the file as it stood at one moment.
// The copy of the security file is readable by its owner only, whatever the original's permissions.
QString copyDatabase(const QString& from, const QString& to, bool ownerOnly)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    QString error = createTarget(to, ownerOnly ? (S_IRUSR | S_IWUSR) : (S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH));
    if (!error.isEmpty())
        return error;
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error = errorText(source);
    else if (sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error = errorText(target);
    if (error.isEmpty()) {
        sqlite3_busy_timeout(source, 5000);
        sqlite3_busy_timeout(target, 5000);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            error = errorText(target);
        } else {
            int rc = SQLITE_OK;
            for (int tries = 0; tries < 200; ++tries) { // a writer holding the file for long: give up after ~10 s
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(50);
            }
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        }
    }
    if (error.isEmpty()) {
        // the copy stands alone (no write-ahead log beside it) and must read back whole
        sqlite3_stmt* check = nullptr;
        sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v2(target, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
            sqlite3_step(check) != SQLITE_ROW ||
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") != 0)
            error = QStringLiteral("the copy does not read back whole");
        sqlite3_finalize(check);
    }
    sqlite3_close(target);
    sqlite3_close(source);
    if (!error.isEmpty())
        QFile::remove(to);
    return error;
}

// Copies a settings file as it stands, with its permissions; the programs replace such a file whole when they write
// it.
QString copySettings(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    struct stat st {};
    if (::fstat(source.handle(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return source.errorString();
    if (const QString error = createTarget(to, st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)); !error.isEmpty())
        return error;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) || target.write(content) != content.size() ||
        !target.flush()) {
        const QString error = target.errorString();
        target.close();
        QFile::remove(to);
        return error;
    }
    return {};
}

// The servers that the settings files of the data folder name, each once (the programs of one folder name the same
// one). `errors` gets a line for each settings file whose [Database] section cannot be used.
std::vector<qv::db::ServerConnection> namedServers(const QDir& data, QStringList& errors)
{
    std::vector<qv::db::ServerConnection> servers;
    for (const QString& name : settingsFiles(data)) {
        QString error;
        const auto server = qv::db::serverFromIni(data.filePath(name), error);
        if (!error.isEmpty())
            errors << error;
        if (!server)
            continue;
        const bool known = std::any_of(servers.begin(), servers.end(), [&](const qv::db::ServerConnection& s) {
            return s.describe() == server->describe() && s.schema == server->schema;
        });
        if (!known)
            servers.push_back(*server);
    }
    return servers;
}

// pg_dump by its absolute path: from the PATH, else the newest of the server's own installations.
QString findPgDump()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!found.isEmpty())
        return QFileInfo(found).absoluteFilePath();
    int newest = -1;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = versions.filePath(version + QStringLiteral("/bin/pg_dump"));
        bool numeric = false;
        const int n = version.toInt(&numeric);
        if (numeric && n > newest && QFileInfo(candidate).isExecutable()) {
            newest = n;
            found = candidate;
        }
    }
    return found;
}

// A schema name as a pg_dump pattern that matches that name only: in double quotes, where * ? . are plain
// characters, with its own double quotes doubled.
QString exactSchemaPattern(const QString& schema)
{
    QString quoted = schema;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Dumps one schema of a server into `to` (made owner-only before pg_dump writes it: it holds the password hashes).
QString dumpSchema(const qv::db::ServerConnection& server, const QString& to)
{
    const QString pgDump = findPgDump();
    if (pgDump.isEmpty())
        return QStringLiteral("pg_dump was not found (it comes with the PostgreSQL client programs)");
    if (QString error = createTarget(to, S_IRUSR | S_IWUSR); !error.isEmpty())
        return error;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    auto set = [&](const char* name, const QString& value) {
        if (value.isEmpty())
            env.remove(QLatin1String(name));
        else
            env.insert(QLatin1String(name), value);
    };
    set("PGHOST", server.host);
    set("PGPORT", server.port ? QString::number(server.port) : QString());
    set("PGDATABASE", server.dbname);
    set("PGUSER", server.user);
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Quorvane backup"));
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.start(pgDump,
               {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--strict-names"),
                QStringLiteral("--schema=") + exactSchemaPattern(server.schema), QStringLiteral("--file=") + to});
    QString error;
    if (!dump.waitForStarted(30000))
        error = QStringLiteral("%1 could not be started: %2").arg(pgDump, dump.errorString());
    else if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
        error = QStringLiteral("pg_dump could not dump the schema %1 of the database server %2: %3")
                    .arg(server.schema, server.describe(),
                         QString::fromLocal8Bit(dump.readAllStandardError()).simplified());
    else if (QFileInfo(to).size() == 0)
        error = QStringLiteral("pg_dump wrote nothing");
    if (!error.isEmpty())
        QFile::remove(to);
    return error;
}

// The text of "CONTENTS.txt".
QString contentsText(const QDateTime& when, const QDir& data, const QDir& program, bool oneFolder,
                     const std::vector<Item>& items)
{
    auto where = [](const QDir& d) { return QDir::toNativeSeparators(d.absolutePath()); };
    auto what = [](const Item& item) {
        switch (item.kind) {
        case Kind::Table:
            return QStringLiteral("table file");
        case Kind::Security:
            return QStringLiteral("users, groups and passwords; readable by its owner only");
        case Kind::Server:
            return QStringLiteral("the schema %1 of the database server %2, with its tables, pictures and users, "
                                  "as pg_dump wrote it (restore it with pg_restore); readable by its owner only")
                .arg(item.server->schema, item.server->describe());
        case Kind::Settings:
            break;
        }
        return QStringLiteral("settings file");
    };
    QString text = QStringLiteral("Backup of the Quorvane files, made on %1 at %2 (%3).\n")
                       .arg(when.toString(QStringLiteral("yyyy-MM-dd")), when.toString(QStringLiteral("HH:mm:ss")),
                            when.timeZoneAbbreviation());
    // what the copies are, said of the kinds this backup holds: a server's dump is no SQLite database
    auto holds = [&](std::initializer_list<Kind> kinds) {
        return std::any_of(items.begin(), items.end(), [&](const Item& item) {
            return std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end();
        });
    };
    QStringList kinds;
    if (holds({Kind::Table, Kind::Security}))
        kinds += QStringLiteral("table and security files are whole SQLite databases, each as it stood at one moment "
                                "of the backup");
    if (holds({Kind::Server}))
        kinds += QStringLiteral("a server's dump holds its schema as it stood at the moment the dump began");
    if (holds({Kind::Settings}))
        kinds += QStringLiteral("settings files are plain copies");
    if (!kinds.isEmpty()) {
        kinds.front()[0] = kinds.front()[0].toUpper();
        text += kinds.join(QStringLiteral("; ")) + QStringLiteral(".\n");
    }
    auto list = [&](bool fromProgram, const QString& heading) {
        text += QStringLiteral("\n") + heading + QStringLiteral("\n");
        int n = 0;
        for (const Item& item : items) {
            if (item.fromProgramFolder != fromProgram)
                continue;
            ++n;
            text += QStringLiteral("  %1 (%2)").arg(item.name, what(item));
            if (!item.error.isEmpty())
                text += QStringLiteral(": NOT COPIED, %1").arg(item.error);
            text += QStringLiteral("\n");
        }
        if (n == 0)
            text += QStringLiteral("  (none)\n");
    };
    if (oneFolder) {
        list(false, QStringLiteral("From the data folder, which is also the program folder, %1:").arg(where(data)));
    } else {
        list(false, QStringLiteral("From the data folder %1:").arg(where(data)));
        list(
            true,
            QStringLiteral("In the folder \"%1\", from the program folder %2:").arg(kProgramSubfolder, where(program)));
    }
    return text;
}

bool writeText(const QString& file, const QString& text)
{
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0 && out.commit();
}

void say(std::ostream& out, const QString& text)
{
    out << text.toLocal8Bit().constData() << std::endl;
}

bool sameFolder(const QDir& a, const QDir& b)
{
    const QString canonical = QFileInfo(a.absolutePath()).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b.absolutePath()).canonicalFilePath();
}

} // namespace

int main(int argc, char* argv[])
{
    // The backup, its folders and every file in them are the owner's whatever the umask: another account that could
    // write into the folder could replace a file before it is restored.
    ::umask(::umask(0) | S_IRWXG | S_IRWXO);
    QCoreApplication app(argc, argv);
    const QDateTime when = QDateTime::currentDateTime();
    const QDir data = QDir::current();
    const QDir program(QCoreApplication::applicationDirPath());
    const bool oneFolder = sameFolder(data, program);

    QStringList settingsErrors;
    const std::vector<qv::db::ServerConnection> servers = namedServers(data, settingsErrors);
    for (const QString& error : settingsErrors)
        say(std::cerr, error);

    std::vector<Item> items;
    for (const QString& name : tableFiles(data, false))
        items.push_back({name, Kind::Table, false, {}, {}});
    std::set<QString> dumpNames;
    for (const auto& server : servers) {
        QString name = server.schema + QStringLiteral(".dump");
        for (int n = 2; dumpNames.count(name.toCaseFolded()); ++n) // two servers' schemas of one name
            name = QStringLiteral("%1 (%2).dump").arg(server.schema).arg(n);
        dumpNames.insert(name.toCaseFolded());
        items.push_back({name, Kind::Server, false, {}, server});
    }
    if (items.empty() && settingsErrors.isEmpty()) {
        say(std::cerr, QStringLiteral("No data files in %1: nothing was backed up.")
                           .arg(QDir::toNativeSeparators(data.absolutePath())));
        return 2;
    }
    for (const QString& name : settingsFiles(data))
        items.push_back({name, Kind::Settings, false, {}, {}});
    const QString security = QString::fromLatin1(qv::sec::kStoreFileName);
    if (QFileInfo(program.filePath(security)).isFile())
        items.push_back({security, Kind::Security, !oneFolder, {}, {}});
    for (const QString& name : tableFiles(program, true))
        items.push_back({name, Kind::Table, !oneFolder, {}, {}});
    if (!oneFolder)
        for (const QString& name : settingsFiles(program))
            items.push_back({name, Kind::Settings, true, {}, {}});

    const QString backup = makeBackupFolder(data, when);
    if (backup.isEmpty()) {
        say(std::cerr, QStringLiteral("The backup folder cannot be made in %1.")
                           .arg(QDir::toNativeSeparators(data.absolutePath())));
        return 1;
    }
    const QDir copies(backup);
    const bool anyFromProgram =
        std::any_of(items.begin(), items.end(), [](const Item& item) { return item.fromProgramFolder; });
    if (anyFromProgram && !copies.mkdir(kProgramSubfolder)) {
        say(std::cerr, QStringLiteral("The folder \"%1\" cannot be made in %2.")
                           .arg(kProgramSubfolder, QDir::toNativeSeparators(backup)));
        return 1;
    }
    int failed = 0;
    for (Item& item : items) {
        const QDir& from = item.fromProgramFolder ? program : data;
        const QString to = item.fromProgramFolder ? QDir(copies.filePath(kProgramSubfolder)).filePath(item.name)
                                                  : copies.filePath(item.name);
        if (item.kind == Kind::Server)
            item.error = dumpSchema(*item.server, to);
        else if (item.kind == Kind::Settings)
            item.error = copySettings(from.filePath(item.name), to);
        else
            item.error = copyDatabase(from.filePath(item.name), to, item.kind == Kind::Security);
        if (!item.error.isEmpty()) {
            ++failed;
            say(std::cerr, QStringLiteral("%1 was not backed up: %2").arg(item.name, item.error));
        }
    }
    const QString where = QDir::toNativeSeparators(backup);
    const bool listed = writeText(copies.filePath(kContentsFile), contentsText(when, data, program, oneFolder, items));
    if (!listed)
        say(std::cerr, QStringLiteral("%1 cannot be written in %2.").arg(kContentsFile, where));
    if (failed > 0)
        say(std::cerr, QStringLiteral("%1 of %2 files were not backed up; the others are in %3.")
                           .arg(failed)
                           .arg(items.size())
                           .arg(where));
    if (failed > 0 || !listed || !settingsErrors.isEmpty())
        return 1;
    say(std::cout, QStringLiteral("%1 files were backed up to %2").arg(items.size()).arg(where));
    return 0;
}
