#include "database/new_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::db {

namespace {

// The whole text of an open file; false when it cannot be read.
bool readAll(int fd, QByteArray& out)
{
    out.clear();
    if (lseek(fd, 0, SEEK_SET) < 0)
        return false;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buf, n);
    }
}

bool writeAll(int fd, const QByteArray& text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true; // a killed program's writes stay in the file: no sync is needed for what the list is for
}

// Where a list is written before it takes the list's place.
QString newTextOf(const QString& path)
{
    return path + QStringLiteral(".new");
}

// Puts `text` in the place of the list at `path`, whose open descriptor `fd` (-1: none yet) holds its lock: the text
// goes into a file of its own, locked before it is renamed over the list, so that a program killed at any moment
// leaves the old list or the new one whole, and the list in the folder is locked all along. `fd` becomes the new
// file's; false, with the list as it was, when the new one cannot be written.
bool replaceList(const QString& path, int& fd, const QByteArray& text)
{
    const QString next = newTextOf(path);
    const QByteArray nextName = QFile::encodeName(next);
    const int nfd = ::open(nextName.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nfd < 0)
        return false;
    if (flock(nfd, LOCK_EX | LOCK_NB) != 0 || !writeAll(nfd, text) ||
        ::rename(nextName.constData(), QFile::encodeName(path).constData()) != 0) {
        ::close(nfd);
        ::unlink(nextName.constData());
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    fd = nfd;
    return true;
}

// Whether the open descriptor is of the file that stands at `path` now (not one a rewrite has put another in place of).
bool standsAt(int fd, const QString& path)
{
    struct stat open = {}, named = {};
    return fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

NewRows::NewRows(QString folder) : folder_(std::move(folder))
{
}

NewRows::~NewRows()
{
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) {
        // rows still listed belong to forms this program closes without saving: the next start removes them
        if (rows_.empty())
            QFile::remove(path_); // removed while still locked: no other program reads it half gone
        ::close(fd_);
    }
}

bool NewRows::isListName(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^QVNewRows-\\d+-[0-9a-f]+\\.lst$"));
    return name.match(fileName).hasMatch();
}

QString NewRows::freeListName() const
{
    // the process number alone is taken again by a later program (after a restart, in a container), which would
    // write its list over one that an ended program left: a random part beside it, drawn again where a file stands
    for (;;) {
        const QString path =
            QDir(folder_).filePath(QStringLiteral("QVNewRows-%1-%2.lst")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(newTextOf(path)))
            return path;
    }
}

void NewRows::add(const std::string& table, std::int64_t rowId, std::int64_t version)
{
    std::lock_guard lock(mutex_);
    rows_[{table, rowId}] = version;
    write();
}

void NewRows::wrote(const std::string& table, std::int64_t rowId, std::int64_t version)
{
    std::lock_guard lock(mutex_);
    const auto it = rows_.find({table, rowId});
    if (it == rows_.end() || it->second == version)
        return;
    it->second = version;
    write();
}

void NewRows::drop(const std::string& table, std::int64_t rowId)
{
    std::lock_guard lock(mutex_);
    if (rows_.erase({table, rowId}))
        write();
}

bool NewRows::holds(const std::string& table, std::int64_t rowId) const
{
    std::lock_guard lock(mutex_);
    return rows_.count({table, rowId}) != 0;
}

void NewRows::write()
{
    if (fd_ < 0 && rows_.empty())
        return;
    if (path_.isEmpty())
        path_ = freeListName();
    QByteArray text;
    for (const auto& [row, version] : rows_)
        text += QByteArray::fromStdString(row.first) + ' ' + QByteArray::number(static_cast<qlonglong>(row.second)) +
                ' ' + QByteArray::number(static_cast<qlonglong>(version)) + '\n';
    // a folder that takes no list: the rows are then only removed by the forms themselves
    replaceList(path_, fd_, text);
}

void NewRows::removeLeftovers(const std::function<bool(const std::string&, std::int64_t, std::int64_t)>& remove)
{
    const QStringList names = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!isListName(name))
            continue;
        const QString path = QDir(folder_).filePath(name);
        {
            std::lock_guard lock(mutex_);
            if (fd_ >= 0 && path == path_)
                continue;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // a lock that cannot be taken: its program still runs (or the folder takes no locks: nothing is touched); a
        // file that no longer stands at its name was put out of place by its program's rewrite, and is no leftover
        QByteArray text;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !standsAt(fd, path) || !readAll(fd, text)) {
            ::close(fd);
            continue;
        }
        QFile::remove(newTextOf(path)); // what its program was writing when it ended, if anything
        QByteArray kept;
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() != 3)
                continue;
            bool rowOk = false, versionOk = false;
            const std::int64_t row = parts[1].toLongLong(&rowOk);
            const std::int64_t version = parts[2].toLongLong(&versionOk);
            if (rowOk && versionOk && !remove(parts[0].toStdString(), row, version))
                kept += line.trimmed() + '\n';
        }
        int held = fd;
        if (kept.isEmpty())
            QFile::remove(path);
        else
            replaceList(path, held, kept);
        ::close(held);
    }
}

} // namespace qv::db
