#include "framework/list_search.h"

#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "framework/picture.h"

namespace qv::fw {

SearchText::SearchText(const ListSource& source, const std::vector<db::Field>& fields)
{
    for (const db::Field& f : fields) {
        const int pos = source.position(f.table);
        if (pos >= 0 && f.index >= 0)
            parts_.push_back({pos, f.index});
    }
}

std::vector<int> SearchText::fieldsOf(int position) const
{
    std::vector<int> out;
    for (const Part& p : parts_)
        if (p.position == position)
            out.push_back(p.field);
    return out;
}

namespace {

// The whole number a value that is not text takes part as: a date its day number, a time its standard time; false
// for one that takes part as its text (decimals, reals).
bool wholeNumberOf(const db::Value& v, std::int64_t& n)
{
    if (const auto* d = std::get_if<QDate>(&v))
        n = toDayNumber(*d);
    else if (const auto* t = std::get_if<QTime>(&v))
        n = toStandardTime(*t);
    else if (const auto* k = std::get_if<std::int64_t>(&v))
        n = *k;
    else
        return false;
    return true;
}

// The column of a value that is not text: numbers as their digits, dates and times as their whole numbers.
QStringView numberColumn(const db::Value& v, QString& s)
{
    if (std::int64_t n = 0; wholeNumberOf(v, n))
        s.setNum(n);
    else
        s = db::valueText(v);
    return s;
}

} // namespace

std::span<const QStringView> SearchText::columns(const ListRow& row, Scratch& scratch) const
{
    scratch.numbers.resize(parts_.size());
    scratch.columns.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        const db::Value& v = row.records[static_cast<size_t>(parts_[i].position)].value(parts_[i].field);
        if (const auto* text = std::get_if<QString>(&v)) {
            QStringView view(*text);
            while (!view.isEmpty() && view.back() == QLatin1Char(' '))
                view.chop(1);
            scratch.columns[i] = view;
            continue;
        }
        scratch.columns[i] = numberColumn(v, scratch.numbers[i]);
    }
    return scratch.columns;
}

int SearchText::score(const FuzzyQuery& query, const ListRow& row, Scratch& scratch) const
{
    if (query.isEmpty())
        return 0;
    scratch.folded.clear();
    for (QStringView column : columns(row, scratch))
        query.add(scratch.folded, column);
    return query.score(scratch.folded);
}

int SearchText::score(const FuzzyQuery& query, const ListRow& row) const
{
    Scratch scratch;
    return score(query, row, scratch);
}

int SearchText::score(const FuzzyQuery& query, const db::FieldRow& row, FuzzyRow& folded) const
{
    if (query.isEmpty())
        return 0;
    folded.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const int at = static_cast<int>(i);
        if (row.isText(at)) {
            query.addUtf8(folded, row.text(at)); // trailing blanks fold away
            continue;
        }
        const db::Value& v = row.value(at);
        std::int64_t n = 0;
        if (!wholeNumberOf(v, n)) {
            QString number;
            query.add(folded, numberColumn(v, number));
            continue;
        }
        // the digits as numberColumn() writes them, without a string made of them
        char digits[24];
        const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), n);
        query.addUtf8(folded, std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    return query.score(folded);
}

namespace {

// One step of a row's digest: a multiply that spreads `v` upward and a turn that brings the high bits down.
inline std::uint64_t mixed(std::uint64_t h, std::uint64_t v)
{
    return std::rotl((h + v) * 0x9E3779B97F4A7C15ull, 27);
}

// The last 0 to 8 bytes of a text as one word, each byte in it (with the text's length known, no two tails alike give
// one word), read without a call.
inline std::uint64_t tailWord(const char* p, size_t n)
{
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return a | std::uint64_t(b) << 32;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return n == 0 ? 0 : u[0] | std::uint64_t(u[n >> 1]) << 8 | std::uint64_t(u[n - 1]) << 16;
}

} // namespace

std::uint64_t SearchText::source(const db::FieldRow& row, std::uint64_t key) const
{
    std::uint64_t h = key;
    std::uint64_t lengths = 0; // the fields' lengths, in a chain of their own beside the bytes'
    for (size_t i = 0; i < parts_.size(); ++i) {
        const int at = static_cast<int>(i);
        if (row.isText(at)) {
            const std::string_view t = row.text(at);
            const char* p = t.data();
            size_t n = t.size();
            lengths = lengths * 0x100000001B3ull + n + 1;
            for (std::uint64_t w; n > 8; p += 8, n -= 8) {
                std::memcpy(&w, p, 8);
                h = mixed(h, w);
            }
            h = mixed(h, tailWord(p, n));
            continue;
        }
        lengths = lengths * 0x100000001B3ull; // no text's length
        const db::Value& v = row.value(at);
        if (std::int64_t number = 0; wholeNumberOf(v, number)) {
            h = mixed(h, static_cast<std::uint64_t>(number));
            continue;
        }
        const QString digits = db::valueText(v); // a decimal, as score() reads it
        for (QChar c : digits)
            h = mixed(h, c.unicode());
        h = mixed(h, ~std::uint64_t(0));
    }
    h = mixed(h, lengths);
    return h != 0 ? h : 1;
}

namespace {

// Where a ranking keeps the rows it folds (one slice's), and the rows the last ranking kept of the same row ids (with
// their ids), or null: a row whose digest is the one it had is not folded again.
struct Keep {
    FoldedRows* rows;
    FoldedRows* before = nullptr;
    const std::vector<RankedRow>* beforeIds = nullptr;
    std::uint64_t key = 0; // of the digests
    bool fits = true;      // false once a row was too long to keep
};

// The walk of one slice's visited rows beside the rows kept of it before: while every row is the one kept at its place,
// nothing is copied (the slice ends up keeping the rows it had); at the first that is not, what went before is
// copied, and from then on every row kept again is.
class KeptWalk {
public:
    explicit KeptWalk(Keep& keep) : keep_(keep) {}

    // The place of the row kept before as `rowId` with `digest`, or -1 (a new or changed row).
    std::ptrdiff_t find(std::int64_t rowId, std::uint64_t digest)
    {
        if (!keep_.before)
            return -1;
        const std::vector<RankedRow>& ids = *keep_.beforeIds;
        while (at_ < ids.size() && ids[at_].rowId < rowId) {
            diverge(); // a row since removed, or one the conditions now leave out
            ++at_;
        }
        if (at_ < ids.size() && ids[at_].rowId == rowId) {
            if (keep_.before->source(at_) == digest) {
                if (!alike_)
                    keep_.rows->appendFrom(*keep_.before, at_, at_ + 1);
                return std::ptrdiff_t(at_++);
            }
            diverge(); // what went before it, not its own old row
            ++at_;
            return -1;
        }
        diverge();
        return -1;
    }
    // At the slice's end: where every row was the one kept, the slice keeps those rows.
    void finish()
    {
        if (!keep_.before)
            return;
        if (alike_ && at_ == keep_.before->size()) {
            *keep_.rows = std::move(*keep_.before);
            return;
        }
        diverge();
    }

private:
    void diverge()
    {
        if (alike_ && keep_.before)
            keep_.rows->appendFrom(*keep_.before, 0, at_);
        alike_ = false;
    }

    Keep& keep_;
    size_t at_ = 0;     // the next row kept before
    bool alike_ = true; // every row so far was the one kept at its place: none copied yet
};

// Scores the rows whose ids lie in [low, high] through `source` (a connection of the calling thread's own).
db::Status scoreSlice(ListSource& source, const SearchText& text, const FuzzyQuery& query, const RowLimits& limits,
                      std::int64_t low, std::int64_t high, std::vector<RankedRow>& out, const std::atomic<bool>* cancel,
                      Keep* keep = nullptr)
{
    db::ScanPlan plan;
    plan.startRowId = low - 1;
    plan.conditions = limits.conditions;
    // only what the search reads, of every record of the row (one field where it reads none: empty reads all)
    auto searched = [&](int position) {
        std::vector<int> fields = text.fieldsOf(position);
        if (fields.empty())
            fields.push_back(0);
        return fields;
    };
    plan.fields = searched(0);
    constexpr unsigned kCancelCheck = 256; // rows between looks at the cancel flag
    unsigned n = 0;
    SearchText::Scratch scratch;
    out.reserve(static_cast<size_t>(std::min<std::int64_t>(high - low + 1, std::int64_t(1) << 24)));
    // the list's table alone: its fields as the backend stores them, no record made of them
    if (limits.joined.empty() && !text.fieldsOf(0).empty()) {
        FuzzyRow folded;
        std::optional<KeptWalk> walk;
        if (keep)
            walk.emplace(*keep);
        db::SkippedRows skipped; // a damaged row takes no place in the ranking, as a record scan leaves it out
        const auto visited = source.visitFields(
            plan, high,
            [&](const db::FieldRow& row) {
                if (!keep || !keep->fits) {
                    out.push_back({row.rowId(), text.score(query, row, folded)});
                } else {
                    const std::uint64_t digest = text.source(row, keep->key);
                    if (const std::ptrdiff_t at = walk->find(row.rowId(), digest); at >= 0) {
                        out.push_back({row.rowId(), query.score(*keep->before, size_t(at))});
                    } else {
                        out.push_back({row.rowId(), text.score(query, row, folded)});
                        keep->fits = keep->rows->append(folded, digest);
                    }
                }
                return !(cancel && ++n % kCancelCheck == 0 && cancel->load(std::memory_order_relaxed));
            },
            skipped);
        if (keep && keep->fits)
            walk->finish();
        if (visited)
            return *visited;
    }
    std::vector<std::vector<int>> joinedFields;
    for (size_t i = 0; i < source.joins().size(); ++i)
        joinedFields.push_back(searched(static_cast<int>(i) + 1));
    auto reader = source.scan(plan, limits.joined, std::move(joinedFields));
    ListRow row = source.blankRow();
    while (reader->next(row)) {
        if (row.rowId() > high)
            return {};
        out.push_back({row.rowId(), text.score(query, row, scratch)});
        if (cancel && ++n % kCancelCheck == 0 && cancel->load(std::memory_order_relaxed))
            return {};
    }
    return reader->status();
}

// The slices' rows (each slice in row id order, the slices one after another in row id order) by falling score, row id
// within a score: a counting sort over the scores, which the matcher keeps within 0..100.
std::vector<RankedRow> byScore(const std::vector<std::vector<RankedRow>>& parts)
{
    constexpr int kBest = 100;
    std::array<size_t, kBest + 1> start{}; // by kBest - score: first the count of each score, then where it starts
    size_t total = 0;
    bool inRange = true;
    for (const auto& p : parts) {
        total += p.size();
        for (const RankedRow& r : p) {
            if (r.score < 0 || r.score > kBest)
                inRange = false;
            else
                ++start[static_cast<size_t>(kBest - r.score)];
        }
    }
    std::vector<RankedRow> ranked;
    ranked.reserve(total);
    for (const auto& p : parts)
        ranked.insert(ranked.end(), p.begin(), p.end());
    if (!inRange) {
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const RankedRow& a, const RankedRow& b) { return a.score > b.score; });
        return ranked;
    }
    size_t sum = 0;
    for (size_t& s : start)
        sum += std::exchange(s, sum);
    for (const auto& p : parts)
        for (const RankedRow& r : p)
            ranked[start[static_cast<size_t>(kBest - r.score)]++] = r;
    return ranked;
}

} // namespace

int availableCores()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int rankWorkers()
{
    // Several a core (see kRankPriorityDrop): slices go to whichever worker is free, so on idle cores the workers of
    // a core take turns at no cost but their connections.
    return std::min(kRankWorkersPerCore * availableCores(), kMostRankWorkers);
}

int lowerThreadPriority()
{
#ifdef __linux__
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, self);
    if (errno != 0)
        return 0;
    const int lowered = std::min(own + kRankPriorityDrop, 19);
    return setpriority(PRIO_PROCESS, self, lowered) == 0 ? lowered : own;
#else
    return 0;
#endif
}

void releaseRanking(std::vector<RankedRow>&& ranked)
{
    constexpr size_t kFreeInPlace = 16384; // below this, freeing costs less than handing over
    if (ranked.capacity() <= kFreeInPlace) {
        std::vector<RankedRow>().swap(ranked);
        return;
    }
    auto held = std::make_shared<std::vector<RankedRow>>(std::move(ranked));
    ranked = {};
    QThreadPool::globalInstance()->start([held]() mutable { held.reset(); });
}

struct RankCache {
    std::mutex mutex;                // held by the ranking that uses it, from its start to its end
    std::optional<ListSource> watch; // a connection of its own that only asks for the data version
    bool valid = false;
    std::uint64_t version = 0;
    std::string key;                            // the table, the fields and the conditions the rows were read for
    FuzzyQuery folding;                         // a query of the folding options they were folded with
    std::vector<std::vector<RankedRow>> rowIds; // each slice's row ids (their scores unused)
    std::vector<FoldedRows> rows;               // each slice's folded rows, with their digests
    std::int64_t perSlice = 0;                  // the row ids a slice spans,
    std::int64_t firstSlice = 0;                // and the first slice's place (its first row id ÷ perSlice)
    std::uint64_t digestKey = QRandomGenerator::global()->generate64(); // of the rows' digests
    std::int64_t mark = -1; // the table's change mark the rows stand at (-1: not told)

    void clear()
    {
        valid = false;
        mark = -1;
        std::vector<std::vector<RankedRow>>().swap(rowIds);
        std::vector<FoldedRows>().swap(rows);
    }
};

std::shared_ptr<RankCache> makeRankCache()
{
    return std::make_shared<RankCache>();
}

namespace {

// What the kept rows were read for: the table, the searched fields and every condition with its value.
std::string cacheKey(db::TableId table, const SearchText& text, const RowLimits& limits)
{
    QString key = QString::number(table.index);
    for (int f : text.fieldsOf(0))
        key += QLatin1Char(',') + QString::number(f);
    for (const db::Condition& c : limits.conditions) {
        key += QStringLiteral("|%1 %2 %3 %4 ").arg(c.field).arg(int(c.op)).arg(c.noCase).arg(c.value.index()) +
               db::valueText(c.value);
        for (const db::Value& v : c.anyOf)
            key += QLatin1Char(',') + db::valueText(v);
    }
    return key.toStdString();
}

// The ranking of the kept rows: the workers take the kept slices in turn.
std::vector<RankedRow> rankKept(const RankCache& cache, const FuzzyQuery& query, int workers,
                                const std::atomic<bool>* cancel)
{
    const size_t slices = cache.rows.size();
    std::vector<std::vector<RankedRow>> parts(slices);
    std::atomic<size_t> nextSlice{0};
    auto run = [&] {
        for (size_t i; (i = nextSlice.fetch_add(1)) < slices;) {
            const FoldedRows& rows = cache.rows[i];
            const std::vector<RankedRow>& ids = cache.rowIds[i];
            std::vector<RankedRow>& out = parts[i];
            out.resize(ids.size());
            for (size_t r = 0; r < ids.size(); ++r) {
                out[r] = {ids[r].rowId, query.score(rows, r)};
                if (cancel && r % 256 == 0 && cancel->load(std::memory_order_relaxed))
                    return;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < std::min<int>(workers, static_cast<int>(slices)); ++w)
        threads.emplace_back(run);
    run();
    for (auto& t : threads)
        t.join();
    if (cancel && cancel->load())
        return {};
    return byScore(parts);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

// Brings the kept rows up to the table as it stands by reading only the rows written and removed since their mark:
// a removed row, and a written one that the conditions now leave out, goes; a written one that passes them is folded
// again in its place. False, with the kept rows as they were, where the backend keeps no marks, where a reading fails
// or where so many rows changed that reading them all costs no more.
bool readChanges(RankCache& cache, const SearchText& text, const FuzzyQuery& query, const RowLimits& limits)
{
    if (cache.mark < 0 || !cache.watch || cache.perSlice <= 0)
        return false;
    db::TableChanges changes;
    if (const auto told = cache.watch->changesSince(cache.mark, changes); !told || !told->ok())
        return false;
    size_t keptRows = 0;
    for (const auto& ids : cache.rowIds)
        keptRows += ids.size();
    if (changes.written.size() + changes.removed.size() > std::max<size_t>(256, keptRows / 8))
        return false;
    // the rows written since that pass the conditions, folded (a row written again meanwhile is read as it stands
    // now), then put in row order
    FoldedRows fresh;
    std::vector<std::pair<std::int64_t, size_t>> freshIds; // row id, place in `fresh`
    if (!changes.written.empty()) {
        db::ScanPlan plan;
        plan.conditions = limits.conditions;
        plan.fields = text.fieldsOf(0);
        plan.writtenAfter = cache.mark;
        FuzzyRow folded;
        bool fits = true;
        db::SkippedRows skipped; // a damaged row goes, as a full reading leaves it out
        const auto visited = cache.watch->visitFields(
            plan, 0,
            [&](const db::FieldRow& row) {
                text.score(query, row, folded);
                fits = fresh.append(folded, text.source(row, cache.digestKey));
                freshIds.emplace_back(row.rowId(), freshIds.size());
                return fits;
            },
            skipped);
        if (!visited || !visited->ok() || !fits)
            return false;
        std::sort(freshIds.begin(), freshIds.end());
    }
    std::vector<std::int64_t> gone; // every row written or removed: its kept row goes unless read again
    std::merge(changes.written.begin(), changes.written.end(), changes.removed.begin(), changes.removed.end(),
               std::back_inserter(gone));
    // the slices the changes fall in; a row before the first slice leaves the rows to be read in full
    std::vector<std::int64_t> slices;
    for (std::int64_t id : gone)
        slices.push_back(floorDiv(id, cache.perSlice) - cache.firstSlice);
    for (const auto& [id, place] : freshIds)
        slices.push_back(floorDiv(id, cache.perSlice) - cache.firstSlice);
    std::sort(slices.begin(), slices.end());
    slices.erase(std::unique(slices.begin(), slices.end()), slices.end());
    if (!slices.empty() && slices.front() < 0)
        return false;
    if (!slices.empty() && slices.back() >= std::int64_t(cache.rows.size())) {
        cache.rows.resize(size_t(slices.back() + 1));
        cache.rowIds.resize(size_t(slices.back() + 1));
    }
    size_t j = 0; // the next fresh row
    for (std::int64_t slice : slices) {
        const std::vector<RankedRow>& ids = cache.rowIds[size_t(slice)];
        const FoldedRows& rows = cache.rows[size_t(slice)];
        const std::int64_t end = (cache.firstSlice + slice + 1) * cache.perSlice; // the next slice's first row id
        FoldedRows updated;
        std::vector<RankedRow> updatedIds;
        auto freshHere = [&] { return j < freshIds.size() && freshIds[j].first < end; };
        for (size_t i = 0; i < ids.size() || freshHere();) {
            if (freshHere() && (i == ids.size() || freshIds[j].first <= ids[i].rowId)) {
                if (i < ids.size() && freshIds[j].first == ids[i].rowId)
                    ++i;
                updated.appendFrom(fresh, freshIds[j].second, freshIds[j].second + 1);
                updatedIds.push_back({freshIds[j++].first, 0});
                continue;
            }
            if (!std::binary_search(gone.begin(), gone.end(), ids[i].rowId)) {
                updated.appendFrom(rows, i, i + 1);
                updatedIds.push_back(ids[i]);
            }
            ++i;
        }
        updated.shrink();
        cache.rows[size_t(slice)] = std::move(updated);
        cache.rowIds[size_t(slice)] = std::move(updatedIds);
    }
    cache.mark = changes.mark;
    return true;
}

} // namespace

std::vector<RankedRow> rankRows(db::Database& db, db::TableId table, const std::vector<db::TableId>& joins,
                                const SearchText& text, const FuzzyQuery& query, db::Status& status, int workers,
                                const std::atomic<bool>* cancel, const RowLimits& limits, RankCache* cache)
{
    // the kept rows, where they serve: the list's table alone, a query to fold by
    std::unique_lock<std::mutex> held;
    bool keeping = false;
    // the rows the last ranking kept, where they are read again (of the same fields and folding): a row whose digest
    // is the one it had is scored as kept, not folded again
    std::vector<std::vector<RankedRow>> beforeIds;
    std::vector<FoldedRows> before;
    std::int64_t beforePerSlice = 0, beforeFirst = 0;
    if (cache && joins.empty() && limits.joined.empty() && !text.fieldsOf(0).empty() && !query.isEmpty()) {
        held = std::unique_lock<std::mutex>(cache->mutex);
        if (!cache->watch) {
            db::Status opened;
            cache->watch.emplace(db, table, joins, opened);
            if (!opened.ok())
                cache->watch.reset();
        }
        std::uint64_t version = 0;
        const bool told = cache->watch && cache->watch->dataVersion(version); // before any row is read
        const std::string key = cacheKey(table, text, limits);
        const bool same = told && cache->valid && cache->key == key && cache->folding.foldsAs(query);
        if (same && (cache->version == version || readChanges(*cache, text, query, limits))) {
            cache->version = version;
            if (workers <= 0)
                workers = rankWorkers();
            status = {};
            return rankKept(*cache, query, workers, cancel);
        }
        if (same) {
            before = std::move(cache->rows);
            beforeIds = std::move(cache->rowIds);
            beforePerSlice = cache->perSlice;
            beforeFirst = cache->firstSlice;
        }
        cache->clear();
        if (told) {
            keeping = true;
            cache->version = version;
            cache->key = key;
            cache->folding = query;
            // the mark the rows are read at, before any is read: a write after it is read again by the next ranking
            db::TableChanges now;
            if (const auto marked = cache->watch->changesSince(-1, now); marked && marked->ok())
                cache->mark = now.mark;
        }
    }
    std::vector<RankedRow> ranked;
    std::int64_t low = 0, high = 0;
    ListSource probe(db, table, joins, status);
    if (!status.ok())
        return ranked;
    status = probe.rowIdRange(low, high);
    if (!status.ok() || high == 0)
        return ranked;
    const std::int64_t span = high - low + 1;
    if (workers <= 0)
        workers = span < 4096 ? 1 : rankWorkers();
    workers = static_cast<int>(std::min<std::int64_t>(workers, span));
    // The row ids are dealt out in slices that each worker takes as it becomes free, never one fixed share per
    // worker: on a machine whose cores other programs also use, the threads get unequal time, and a fixed share
    // would leave the whole ranking waiting for the slowest thread while the others sit idle.
    // Slices lie at whole multiples of their span, which stays what it was while the table is of about the same
    // size: the rows kept of a slice are those the same slice reads again.
    std::int64_t perSlice =
        workers == 1 ? span : std::clamp<std::int64_t>(span / (std::int64_t(workers) * 8), 1024, 65536);
    if (!before.empty() && beforePerSlice >= perSlice / 2 && beforePerSlice <= perSlice * 2)
        perSlice = beforePerSlice;
    const std::int64_t first = floorDiv(low, perSlice);
    const auto slices = static_cast<size_t>(floorDiv(high, perSlice) - first + 1);
    if (!before.empty() && perSlice != beforePerSlice)
        before.clear();
    std::vector<std::vector<RankedRow>> parts(slices);
    std::vector<FoldedRows> kept(keeping ? slices : 0);
    std::vector<db::Status> results(static_cast<size_t>(workers));
    std::atomic<size_t> nextSlice{0};
    std::atomic<size_t> keptBytes{0};
    std::atomic<bool> keepAll{keeping}; // false once a row did not fit or the rows outgrew kKeepRowsBytes
    auto run = [&](int w, ListSource* own) {
        std::optional<ListSource> opened;
        db::Status& result = results[static_cast<size_t>(w)];
        if (!own) {
            own = &opened.emplace(db, table, joins, result);
            if (!result.ok())
                return;
        }
        for (size_t i; (i = nextSlice.fetch_add(1)) < slices;) {
            const std::int64_t place = first + static_cast<std::int64_t>(i);
            const std::int64_t from = std::max(low, place * perSlice);
            const std::int64_t to = std::min(high, place * perSlice + perSlice - 1);
            const bool keepThis = keepAll.load(std::memory_order_relaxed); // starts as `keeping`
            Keep keep{keepThis ? &kept[i] : nullptr};
            keep.key = cache ? cache->digestKey : 0;
            if (const std::int64_t b = place - beforeFirst; keepThis && b >= 0 && b < std::int64_t(before.size())) {
                keep.before = &before[size_t(b)];
                keep.beforeIds = &beforeIds[size_t(b)];
            }
            result = scoreSlice(*own, text, query, limits, from, to, parts[i], cancel, keepThis ? &keep : nullptr);
            if (keepThis) {
                kept[i].shrink();
                // every ranked row kept (a slice read otherwise keeps none), all within kKeepRowsBytes
                const size_t bytes = kept[i].bytes();
                if (!keep.fits || kept[i].size() != parts[i].size() ||
                    keptBytes.fetch_add(bytes) + bytes > kKeepRowsBytes) {
                    keepAll.store(false);
                    kept[i] = {};
                }
            }
            if (!result.ok() || (cancel && cancel->load(std::memory_order_relaxed)))
                return;
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(run, w, nullptr);
    run(0, &probe); // this thread reads through the connection that found the row ids
    for (auto& t : threads)
        t.join();
    if (cancel && cancel->load())
        return {};
    for (const auto& r : results) {
        if (!r.ok()) {
            status = r;
            return {};
        }
    }
    ranked = byScore(parts);
    if (keeping && keepAll.load()) {
        cache->rowIds = std::move(parts);
        cache->rows = std::move(kept);
        cache->perSlice = perSlice;
        cache->firstSlice = first;
        cache->valid = true;
    }
    return ranked;
}

// ------------------------------------------------------------------------------------------ RankJob

RankJob::RankJob(db::Database& db, db::TableId table, std::vector<db::TableId> joins, SearchText text, FuzzyQuery query,
                 RowLimits limits, std::shared_ptr<RankCache> cache, QObject* parent)
    : QObject(parent), db_(db), table_(table), joins_(std::move(joins)), text_(std::move(text)),
      query_(std::move(query)), limits_(std::move(limits)), cache_(std::move(cache))
{
}

RankJob::~RankJob()
{
    cancel();
    wait();
}

void RankJob::start(int workers)
{
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this, workers] {
        // the window's thread comes first on a busy machine; the workers this thread starts inherit its priority
        lowerThreadPriority();
        db::Status s;
        std::vector<RankedRow> ranked =
            rankRows(db_, table_, joins_, text_, query_, s, workers, &cancel_, limits_, cache_.get());
        if (cancel_.load())
            return;
        result_ = std::move(ranked);
        status_ = std::move(s);
        // Handed over through the owner's event queue; a job destroyed first takes the posted call with it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                wait();
                if (cancel_.load())
                    return;
                done_ = true;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void RankJob::cancel()
{
    cancel_.store(true);
}

void RankJob::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace qv::fw
