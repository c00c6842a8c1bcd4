// The new rows that a program added for a form (a primed record) and nobody has saved yet, kept in a small list
// file of the data folder while the program runs. A program that ends abnormally (killed, crashed) with such a form
// open leaves its list behind; the next program that opens the folder removes the rows it names, so that a blank
// record nobody saved does not outlive the program that made it.
//
// Each running program holds a lock on its own list, so a list whose lock can be taken belongs to a program that
// has ended: only those are read, and a row is removed only when its table is one the reading program declares
// (the other rows wait in the list for a program that declares them). A row stays listed only while nothing but its
// priming wrote it (any other write of the program drops it from the list). The list keeps each row's version as its
// priming left it, a number of its own (Table::prime): a row another program wrote into since, or a new row that took
// its number after it was deleted, has another version and is left as it is. A program makes its list when it first
// adds a row, under a name no file stands under and no later program takes, and removes it when it ends with nothing
// in it. A row whose priming failed after it was listed stays listed: the commit may have landed unanswered.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace qv::db {

class NewRows {
public:
    explicit NewRows(QString folder);
    ~NewRows();
    NewRows(const NewRows&) = delete;
    NewRows& operator=(const NewRows&) = delete;

    // A row was added for a form (stored at `version`), and is not saved yet.
    void add(const std::string& table, std::int64_t rowId, std::int64_t version);
    // The row's priming wrote it again (its defaults), which gave it `version` (nothing when the row is not listed).
    void wrote(const std::string& table, std::int64_t rowId, std::int64_t version);
    // The row was saved, or removed again: it stays whatever happens to this program.
    void drop(const std::string& table, std::int64_t rowId);
    bool holds(const std::string& table, std::int64_t rowId) const;

    // Reads the lists that ended programs left in the folder and hands each of their rows, with its version as that
    // program last wrote it, to `remove` (which answers whether the row is dealt with: removed, left to its writer, or
    // gone already); the rows it leaves stay listed. Our own list is never read here.
    void removeLeftovers(
        const std::function<bool(const std::string& table, std::int64_t rowId, std::int64_t version)>& remove);

    // The lists' names in the folder ("QVNewRows-<process>-<random part>.lst").
    static bool isListName(const QString& fileName);

private:
    void write(); // under mutex_
    QString freeListName() const;

    QString folder_;
    QString path_; // our list, once there was something to list
    int fd_ = -1;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::int64_t>, std::int64_t> rows_; // (table, row) -> version
};

} // namespace qv::db
