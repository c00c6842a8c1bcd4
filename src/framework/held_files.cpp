#include "framework/held_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdio>
#include <QFile>
#include <QList>
#include <vector>

namespace qv::fw {

namespace {

// "major:minor:inode" as /proc/locks names a file (major and minor in hexadecimal); empty when there is no file.
QByteArray lockName(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return name;
}

// The files this process holds locks on, as /proc/locks names them. Read in one call: the kernel lists the locks of
// one moment then, whatever other processes take and drop meanwhile.
QList<QByteArray> ownLockedFiles()
{
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<char> text(1 << 20);
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n <= 0)
        return {};
    const QByteArray pid = QByteArray::number(::getpid());
    QList<QByteArray> files;
    // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128"; a waiting request's line has "->" after its number
    for (const QByteArray& line : QByteArray::fromRawData(text.data(), n).split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() >= 8 && w[1] != "->" && w[4] == pid)
            files << w[5];
    }
    return files;
}

} // namespace

bool isLockedByThisProcess(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(path);
    QList<QByteArray> names{lockName(file)};
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (file.endsWith(side))
            names << lockName(file.chopped(static_cast<qsizetype>(qstrlen(side))));
    names.removeAll(QByteArray());
    if (names.isEmpty())
        return false;
    for (const QByteArray& locked : ownLockedFiles())
        if (names.contains(locked))
            return true;
    return false;
}

} // namespace qv::fw
