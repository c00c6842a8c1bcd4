// backupqvn: copies the data files of the current folder into a new folder beside them,
// "Backup yyyy-MM-dd HHmmss", each through SQLite's online backup, so that every copy is a whole, readable database
// even while the programs go on writing. Started without arguments in the data folder.
// Tells where the copies went on standard output; exit code 0 when every file was copied, 1 when a file or the
// folder could not be, 2 when the folder holds no data file.
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <iostream>
#include <set>

#include "database/schema.h"

namespace {

// The files of the dictionary's tables that lie in `folder`.
QStringList dataFiles(const QDir& folder)
{
    std::set<QString> names;
    for (const auto& table : qv::db::dictionary().tables())
        names.insert(QString::fromStdString(table.fileName()));
    QStringList files;
    for (const QString& name : names)
        if (QFileInfo(folder.filePath(name)).isFile())
            files << name;
    return files;
}

// A new folder "Backup <date> <time>" in `folder`, numbered when one of that name exists; empty when it cannot be
// made.
QString makeBackupFolder(const QDir& folder)
{
    const QString base =
        QStringLiteral("Backup ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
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

// Copies one database file page by page in one read transaction: the copy is the file as it stood at one moment.
QString copyDatabase(const QString& from, const QString& to)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    QString error;
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error = errorText(source);
    else if (sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
             SQLITE_OK)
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

void say(std::ostream& out, const QString& text)
{
    out << text.toLocal8Bit().constData() << std::endl;
}

} // namespace

int main()
{
    const QDir folder = QDir::current();
    const QStringList files = dataFiles(folder);
    if (files.isEmpty()) {
        say(std::cerr, QStringLiteral("No data files in %1: nothing was backed up.")
                           .arg(QDir::toNativeSeparators(folder.absolutePath())));
        return 2;
    }
    const QString backup = makeBackupFolder(folder);
    if (backup.isEmpty()) {
        say(std::cerr, QStringLiteral("The backup folder cannot be made in %1.")
                           .arg(QDir::toNativeSeparators(folder.absolutePath())));
        return 1;
    }
    int failed = 0;
    for (const QString& name : files) {
        const QString error = copyDatabase(folder.filePath(name), QDir(backup).filePath(name));
        if (!error.isEmpty()) {
            ++failed;
            say(std::cerr, QStringLiteral("%1 was not backed up: %2").arg(name, error));
        }
    }
    const QString where = QDir::toNativeSeparators(backup);
    if (failed > 0) {
        say(std::cerr, QStringLiteral("%1 of %2 data files were not backed up; the others are in %3.")
                           .arg(failed)
                           .arg(files.size())
                           .arg(where));
        return 1;
    }
    say(std::cout, QStringLiteral("%1 data files were backed up to %2").arg(files.size()).arg(where));
    return 0;
}
