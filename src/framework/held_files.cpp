#include "framework/held_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace qv::fw {

namespace {

// "major:minor:inode", as /proc/locks names a file (major and minor in hexadecimal).
QByteArray lockName(const struct stat& st)
{
    char name[64];
    std::snprintf(name, sizeof name, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return name;
}

// The lock name of the regular file at `path`; empty when there is none.
QByteArray lockNameOf(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) ? lockName(st) : QByteArray();
}

// Whether one of this process's descriptors refers to one of the files `names`.
bool openHere(const QList<QByteArray>& names)
{
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return true; // cannot tell: as if it were
    bool found = false;
    const int own = ::dirfd(fds);
    while (const dirent* e = ::readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        struct stat st {};
        if (end == e->d_name || *end != '\0' || fd == own || ::fstat(static_cast<int>(fd), &st) != 0)
            continue;
        if (names.contains(lockName(st))) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// /proc/locks as it reads now. The kernel hands it out a page at a time, and locks that other processes take and drop
// between two pages shift the rest of the list: a line may come twice or not at all.
QByteArray readLocks()
{
    QByteArray text;
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char page[16384];
    ssize_t n = 0;
    while ((n = ::read(fd, page, sizeof page)) > 0)
        text.append(page, n);
    ::close(fd);
    return text;
}

// The files this process holds locks on, as two readings of /proc/locks name them (a lock the engine holds stays
// while both are read, so a line that one reading missed the other shows).
QList<QByteArray> ownLockedFiles()
{
    const QByteArray pid = QByteArray::number(::getpid());
    QList<QByteArray> files;
    for (int reading = 0; reading < 2; ++reading) {
        // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128"; a waiting request's line has "->" after its number
        for (const QByteArray& line : readLocks().split('\n')) {
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() >= 8 && w[1] != "->" && w[4] == pid)
                files << w[5];
        }
    }
    return files;
}

} // namespace

bool isLockedByThisProcess(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(path);
    QList<QByteArray> names{lockNameOf(file)};
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (file.endsWith(side))
            names << lockNameOf(file.chopped(static_cast<qsizetype>(qstrlen(side))));
    names.removeAll(QByteArray());
    // POSIX locks last only while the process has the file open
    if (names.isEmpty() || !openHere(names))
        return false;
    for (const QByteArray& locked : ownLockedFiles())
        if (names.contains(locked))
            return true;
    return false;
}

} // namespace qv::fw
