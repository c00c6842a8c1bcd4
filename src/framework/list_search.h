// "Search All": every row of a list's table scored by the fuzzy matcher against a query, best match first. The
// scoring runs in worker threads, each with a connection of its own, that take slices of the row ids in turn, and
// keeps only row ids with their scores; the list then pages through that order. A RankJob does the whole ranking off
// the window's thread and hands the order back on it.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "framework/fuzzy.h"
#include "framework/list_source.h"

namespace qv::fw {

// The text of a row that the search scores: the chosen fields, each as one column of the matcher. Numbers take
// part as their digits, dates as their day number, times as their standard time, texts without trailing blanks.
class SearchText {
public:
    SearchText() = default;
    SearchText(const ListSource& source, const std::vector<db::Field>& fields);

    // Room for the columns of one row, reused from row to row.
    struct Scratch {
        std::vector<QString> numbers; // the text of values that are not text
        std::vector<QStringView> columns;
        FuzzyRow folded;
    };
    // The row's columns as views into the row (texts) and into `scratch` (the rest).
    std::span<const QStringView> columns(const ListRow& row, Scratch& scratch) const;
    int score(const FuzzyQuery& query, const ListRow& row, Scratch& scratch) const;
    int score(const FuzzyQuery& query, const ListRow& row) const;
    // The same score of a visited row, its fields being fieldsOf(0) (the list's table alone): texts are folded from
    // their UTF-8 as they stand.
    int score(const FuzzyQuery& query, const db::FieldRow& row, FuzzyRow& folded) const;
    // A digest of what score() folds of a visited row, keyed by `key` (never 0): two rows alike in it have one digest,
    // and two that differ all but never.
    std::uint64_t source(const db::FieldRow& row, std::uint64_t key) const;
    // The fields of the row's record at `position` that the text is made of.
    std::vector<int> fieldsOf(int position) const;

private:
    struct Part {
        int position; // the record in the row
        int field;
    };
    std::vector<Part> parts_;
};

struct RankedRow {
    std::int64_t rowId = 0;
    int score = 0;
};

// The conditions that limit which rows a list shows (those its order and its query add), bound values only: a
// ranking scores only the rows that pass them all. `joined` are conditions on joined tables (place in the row, from
// 1; condition).
struct RowLimits {
    std::vector<db::Condition> conditions;
    std::vector<std::pair<int, db::Condition>> joined;
};

// What a list keeps of its last ranking: the rows of its table alone as the search text folded them, each with a
// digest of the fields it was folded from, and the table file's data version they were read at. A ranking of the
// same fields and conditions over a file that no connection has written since scores the kept rows without reading
// the table; after a write it reads the table, and a row whose digest is the one kept is scored as kept rather than
// folded again; any other ranking reads and folds every row. Each keeps its rows anew. Kept only where the backend
// tells a data version and up to kKeepRowsBytes. Rankings that share one take turns.
struct RankCache;
std::shared_ptr<RankCache> makeRankCache();
constexpr size_t kKeepRowsBytes = size_t(48) << 20;

// Scores every row of `table` (joined as the list joins it) that passes `limits` and orders them by falling score,
// row id within a score. `workers` = 0 chooses by the table's size (rankWorkers() for a large one). When
// `cancel` turns true the workers stop within a few hundred rows and the result is empty.
std::vector<RankedRow> rankRows(db::Database& db, db::TableId table, const std::vector<db::TableId>& joins,
                                const SearchText& text, const FuzzyQuery& query, db::Status& status, int workers = 0,
                                const std::atomic<bool>* cancel = nullptr, const RowLimits& limits = {},
                                RankCache* cache = nullptr);

// The cores this process may run on (its affinity, not the machine's count).
int availableCores();
// How many workers a large ranking runs, by those cores.
constexpr int kRankWorkersPerCore = 4;
constexpr int kMostRankWorkers = 16;
int rankWorkers();

// Lets a ranking go. A large one is freed on a pool thread: handing a million entries back to the system takes
// milliseconds that the window's thread never waits for.
void releaseRanking(std::vector<RankedRow>&& ranked);

// How much lower than the thread that starts a ranking its workers run (nice steps, added to the starter's own).
// The scheduler shares a core by weight among its runnable threads: two steps give each worker 0.64 of the window
// thread's weight, so that against a busy process of the program's own priority the four workers of a core together
// take some 0.7 of it (four steps left them 0.6 and a search on two busy cores a fifth slower; one worker a core one
// step down, 0.44), while the window's thread, waking among them, still runs at once: with a million-row ranking
// under way it is held 4-12 ms, busy cores or not (list_bench's longest_block_ms).
constexpr int kRankPriorityDrop = 2;
// Drops the calling thread kRankPriorityDrop steps below the priority it has (the program's own, started under
// `nice` or not), 19 at the most; answers the priority it runs at then.
int lowerThreadPriority();

// One ranking on a thread of its own. Its own connections read the table, never the window's. finished() is
// emitted on the thread that owns the job once the order is ready; a cancelled job emits nothing. Destroying the
// job cancels it and waits for its thread, which notices within a few hundred rows.
class RankJob : public QObject {
    Q_OBJECT
public:
    RankJob(db::Database& db, db::TableId table, std::vector<db::TableId> joins, SearchText text, FuzzyQuery query,
            RowLimits limits = {}, std::shared_ptr<RankCache> cache = nullptr, QObject* parent = nullptr);
    ~RankJob() override;

    void start(int workers = 0);
    void cancel();
    bool isRunning() const { return started_ && !done_; }

    // Once finished(): the order and how the reading went.
    std::vector<RankedRow> takeResult() { return std::move(result_); }
    const db::Status& status() const { return status_; }

signals:
    void finished();

private:
    void wait();

    db::Database& db_;
    db::TableId table_;
    std::vector<db::TableId> joins_;
    SearchText text_;
    FuzzyQuery query_;
    RowLimits limits_;
    std::shared_ptr<RankCache> cache_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    bool started_ = false;
    bool done_ = false;
    std::vector<RankedRow> result_; // written by the thread before it hands over, read after
    db::Status status_;
};

} // namespace qv::fw
