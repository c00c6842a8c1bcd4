// backupqvn: copies the files of the current folder (the data folder) and of its own folder (the program folder)
// into a new folder beside the data, "Backup yyyy-MM-dd HHmmss". From the data folder: the table files and the
// settings files (*.INI); from the program folder: the security file "QvSecurity", the table files kept there
// ("Images") and its settings files. When the two folders differ, the program folder's files go into a folder
// "Program folder" inside the backup, so that files of the same name cannot meet. Table and security files are
// copied through SQLite's online backup, so that every copy is a whole, readable database even while the programs
// go on writing; the copy of the security file is readable by its owner only. A file "CONTENTS.txt" in the backup
// says what it holds, from where and when. Started without arguments in the data folder.
// Tells where the copies went on standard output; exit code 0 when every file was copied, 1 when a file or the
// folder could not be, 2 when the data folder holds no data file.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>
#include <vector>

#include "database/schema.h"
#include "security/security_store.h"

namespace {

const QString kProgramSubfolder = QStringLiteral("Program folder");
const QString kContentsFile = QStringLiteral("CONTENTS.txt");

enum class Kind { Table, Security, Settings };

struct Item {
    QString name; // the file's name, the same in the backup
    Kind kind;
    bool fromProgramFolder;
    QString error; // why it was not copied; empty when it was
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

// The text of "CONTENTS.txt".
QString contentsText(const QDateTime& when, const QDir& data, const QDir& program, bool oneFolder,
                     const std::vector<Item>& items)
{
    auto where = [](const QDir& d) { return QDir::toNativeSeparators(d.absolutePath()); };
    auto what = [](Kind kind) {
        switch (kind) {
        case Kind::Table:
            return QStringLiteral("table file");
        case Kind::Security:
            return QStringLiteral("users, groups and passwords; readable by its owner only");
        case Kind::Settings:
            break;
        }
        return QStringLiteral("settings file");
    };
    QString text = QStringLiteral("Backup of the Quorvane files, made on %1 at %2 (%3).\n")
                       .arg(when.toString(QStringLiteral("yyyy-MM-dd")), when.toString(QStringLiteral("HH:mm:ss")),
                            when.timeZoneAbbreviation());
    text += QStringLiteral("Table and security files are whole SQLite databases, each as it stood at one moment of "
                           "the backup; settings files are plain copies.\n");
    auto list = [&](bool fromProgram, const QString& heading) {
        text += QStringLiteral("\n") + heading + QStringLiteral("\n");
        int n = 0;
        for (const Item& item : items) {
            if (item.fromProgramFolder != fromProgram)
                continue;
            ++n;
            text += QStringLiteral("  %1 (%2)").arg(item.name, what(item.kind));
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
    QCoreApplication app(argc, argv);
    const QDateTime when = QDateTime::currentDateTime();
    const QDir data = QDir::current();
    const QDir program(QCoreApplication::applicationDirPath());
    const bool oneFolder = sameFolder(data, program);

    std::vector<Item> items;
    for (const QString& name : tableFiles(data, false))
        items.push_back({name, Kind::Table, false, {}});
    if (items.empty()) {
        say(std::cerr, QStringLiteral("No data files in %1: nothing was backed up.")
                           .arg(QDir::toNativeSeparators(data.absolutePath())));
        return 2;
    }
    for (const QString& name : settingsFiles(data))
        items.push_back({name, Kind::Settings, false, {}});
    const QString security = QString::fromLatin1(qv::sec::kStoreFileName);
    if (QFileInfo(program.filePath(security)).isFile())
        items.push_back({security, Kind::Security, !oneFolder, {}});
    for (const QString& name : tableFiles(program, true))
        items.push_back({name, Kind::Table, !oneFolder, {}});
    if (!oneFolder)
        for (const QString& name : settingsFiles(program))
            items.push_back({name, Kind::Settings, true, {}});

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
        item.error = item.kind == Kind::Settings
                         ? copySettings(from.filePath(item.name), to)
                         : copyDatabase(from.filePath(item.name), to, item.kind == Kind::Security);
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
    if (failed > 0 || !listed)
        return 1;
    say(std::cout, QStringLiteral("%1 files were backed up to %2").arg(items.size()).arg(where));
    return 0;
}
