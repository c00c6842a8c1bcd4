#include "database/new_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv::db {

namespace {

std::atomic<int> listsMade{0};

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

bool replaceAll(int fd, const QByteArray& text)
{
    if (ftruncate(fd, 0) != 0)
        return false;
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.constData() + done, static_cast<size_t>(text.size() - done), done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true; // a killed program's writes stay in the file: no sync is needed for what the list is for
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
    static const QRegularExpression name(QStringLiteral("^QVNewRows-\\d+-\\d+\\.lst$"));
    return name.match(fileName).hasMatch();
}

void NewRows::add(const std::string& table, std::int64_t rowId)
{
    std::lock_guard lock(mutex_);
    if (rows_.insert({table, rowId}).second)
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
    if (fd_ < 0) {
        path_ = QDir(folder_).filePath(
            QStringLiteral("QVNewRows-%1-%2.lst").arg(QCoreApplication::applicationPid()).arg(listsMade.fetch_add(1)));
        fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return; // a folder that takes no list: the rows are then only removed by the forms themselves
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    QByteArray text;
    for (const auto& [table, row] : rows_)
        text += QByteArray::fromStdString(table) + ' ' + QByteArray::number(static_cast<qlonglong>(row)) + '\n';
    replaceAll(fd_, text);
}

void NewRows::removeLeftovers(const std::function<bool(const std::string&, std::int64_t)>& remove)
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
        // a lock that cannot be taken: its program still runs (or the folder takes no locks: nothing is touched)
        QByteArray text;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !readAll(fd, text)) {
            ::close(fd);
            continue;
        }
        QByteArray kept;
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() != 2)
                continue;
            bool ok = false;
            const std::int64_t row = parts[1].toLongLong(&ok);
            if (ok && !remove(parts[0].toStdString(), row))
                kept += line.trimmed() + '\n';
        }
        if (kept.isEmpty())
            QFile::remove(path);
        else
            replaceAll(fd, kept);
        ::close(fd);
    }
}

} // namespace qv::db
