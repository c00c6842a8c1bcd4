// The locks this test process holds, as /proc/locks lists them: to show that nothing dropped them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <set>
#include <string>

namespace qv::test {

// Kind, mode, file and range of each lock of this process (each line's own number left out). The kernel hands the
// list out a page at a time, and the locks that other processes of the machine take and drop between two pages shift
// the rest of it: a line comes twice or not at all. A lock of this process cannot show twice (the kernel merges a
// process's locks on one range), and one that a reading skipped another shows: the locks are what three readings
// show. A lock dropped before the readings shows in none. A whole-file lock (the new-rows list's, the one kind the
// programs take) is listed without its file: a list is rewritten into a file of its own that takes the old one's place
// and its lock, so the file it stands on changes while the lock stays.
inline std::set<std::string> ownLocks()
{
    const QByteArray pid = QByteArray::number(::getpid());
    std::set<std::string> out;
    for (int reading = 0; reading < 3; ++reading) {
        QByteArray text;
        if (const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC); fd >= 0) {
            char page[16384];
            ssize_t n = 0;
            while ((n = ::read(fd, page, sizeof page)) > 0)
                text.append(page, n);
            ::close(fd);
        }
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() >= 8 && w[1] != "->" && w[4] == pid)
                out.insert(
                    (w[1] + ' ' + w[3] + ' ' + (w[1] == "FLOCK" ? QByteArray("list") : w[5]) + ' ' + w[6] + ' ' + w[7])
                        .toStdString());
        }
    }
    return out;
}

} // namespace qv::test
