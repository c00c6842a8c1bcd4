// Files on which this process holds locks: the tables' files and their -shm, held by the database engine.
#pragma once

#include <QString>

namespace qv::fw {

// True when this process holds a POSIX lock on the file at `path` (after links), or, for a "-wal", "-shm" or
// "-journal" name, on the file it belongs to. Nothing but the engine may open such a file: POSIX locks belong to the
// process and the file, not to a descriptor, so closing any other descriptor of it drops every lock the engine holds
// on it, and the next program to open the table takes its live write-ahead log for unused and removes it. Whatever
// opens a file that a user or a record names asks this first.
bool isLockedByThisProcess(const QString& path);

} // namespace qv::fw
