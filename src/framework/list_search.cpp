#include "framework/list_search.h"

#include <algorithm>
#include <thread>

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
        QString& s = scratch.numbers[i];
        if (const auto* d = std::get_if<QDate>(&v))
            s = QString::number(toDayNumber(*d));
        else if (const auto* t = std::get_if<QTime>(&v))
            s = QString::number(toStandardTime(*t));
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            s.setNum(*n);
        else
            s = db::valueText(v);
        scratch.columns[i] = s;
    }
    return scratch.columns;
}

int SearchText::score(const FuzzyQuery& query, const ListRow& row, Scratch& scratch) const
{
    if (query.isEmpty())
        return 0;
    return query.score(columns(row, scratch));
}

int SearchText::score(const FuzzyQuery& query, const ListRow& row) const
{
    Scratch scratch;
    return score(query, row, scratch);
}

namespace {

// Scores the rows whose ids lie in [low, high] on a connection of its own.
db::Status scoreSlice(db::Database& db, db::TableId table, const std::vector<db::TableId>& joins,
                      const SearchText& text, const FuzzyQuery& query, std::int64_t low, std::int64_t high,
                      std::vector<RankedRow>& out)
{
    db::Status s;
    ListSource source(db, table, joins, s);
    if (!s.ok())
        return s;
    db::ScanSpec plan;
    plan.startRowId = low - 1;
    plan.fields = text.fieldsOf(0);  // only what the search reads
    if (plan.fields.empty())
        plan.fields.push_back(0);
    auto reader = source.scan(plan);
    ListRow row = source.blankRow();
    SearchText::Scratch scratch;
    while (reader->next(row)) {
        if (row.rowId() > high)
            return {};
        out.push_back({row.rowId(), text.score(query, row, scratch)});
    }
    return reader->status();
}

} // namespace

std::vector<RankedRow> rankRows(db::Database& db, db::TableId table, const std::vector<db::TableId>& joins,
                                const SearchText& text, const FuzzyQuery& query, db::Status& status, int workers)
{
    std::vector<RankedRow> ranked;
    std::int64_t low = 0, high = 0;
    {
        ListSource probe(db, table, joins, status);
        if (!status.ok())
            return ranked;
        status = probe.rowIdRange(low, high);
        if (!status.ok() || high == 0)
            return ranked;
    }
    const std::int64_t span = high - low + 1;
    if (workers <= 0) {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        workers = span < 4096 ? 1 : std::min(cores, 8);
    }
    workers = static_cast<int>(std::min<std::int64_t>(workers, span));
    std::vector<std::vector<RankedRow>> parts(static_cast<size_t>(workers));
    std::vector<db::Status> results(static_cast<size_t>(workers));
    auto run = [&](int w) {
        const std::int64_t from = low + span * w / workers;
        const std::int64_t to = low + span * (w + 1) / workers - 1;
        results[static_cast<size_t>(w)] =
            scoreSlice(db, table, joins, text, query, from, to, parts[static_cast<size_t>(w)]);
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(run, w);
    run(0);
    for (auto& t : threads)
        t.join();
    for (const auto& r : results) {
        if (!r.ok()) {
            status = r;
            return {};
        }
    }
    size_t total = 0;
    for (const auto& p : parts)
        total += p.size();
    ranked.reserve(total);
    for (auto& p : parts)
        ranked.insert(ranked.end(), p.begin(), p.end());
    std::sort(ranked.begin(), ranked.end(), [](const RankedRow& a, const RankedRow& b) {
        return a.score != b.score ? a.score > b.score : a.rowId < b.rowId;
    });
    return ranked;
}

} // namespace qv::fw
