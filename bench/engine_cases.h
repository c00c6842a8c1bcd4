// What the engine benchmarks measure on either store: the same bouts (filled by one statement both SQLite and the
// server understand), the same engine work, and the column list the bare twins read.
#pragma once

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"

namespace qv::bench {

constexpr int kBouts = 10000;

// Fills `table` (as the statement names it) with bouts 1 … kBouts: names "Aka i" and "Ao i", PUNTOAKA i % 9, all in
// queue '2'.
inline std::string fillBouts(const std::string& table)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kBouts) +
           ") INSERT INTO " + table +
           " (\"IDCOMBATE\", \"FULLNAMEAKA\", \"FULLNAMEAO\", \"PUNTOAKA\", \"QUEUE\") "
           "SELECT i, 'Aka ' || i, 'Ao ' || i, i % 9, '2' FROM n";
}

// The row id (as the store calls it), the version and every field of `table`, as the engine reads a record.
inline std::string allColumns(const char* table, const char* rowId)
{
    std::string cols = std::string(rowId) + ", \"_version\"";
    for (const auto& f : db::dictionary().find(table)->fields())
        cols += ", \"" + f.name + "\"";
    return cols;
}

// A bout at random, by its key.
inline void fetchBoutByKey(benchmark::State& state, db::Database& database)
{
    db::ThreadContext ctx(database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    std::mt19937 rng(1);
    for (auto _ : state) {
        sb.rec().set(db::f::SB::IDCOMBATE, std::int64_t(rng() % kBouts + 1));
        if (!sb.fetch(db::k::SB::KEYIDCOMBATE).ok())
            state.SkipWithError("not found");
    }
}

// One field of one bout written again and again.
inline void updateOneBoutField(benchmark::State& state, db::Database& database)
{
    db::ThreadContext ctx(database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    sb.rec().set(db::f::SB::IDCOMBATE, std::int64_t(5));
    sb.fetch(db::k::SB::KEYIDCOMBATE);
    std::int64_t i = 0;
    for (auto _ : state) {
        sb.rec().set(db::f::SB::PUNTOAKA, ++i % 1000);
        if (!sb.update().ok())
            state.SkipWithError("update failed");
    }
}

// A display's tick: the bout it shows, read again by its key; nothing changed since the last tick.
inline void displayTick(benchmark::State& state, db::Database& database)
{
    db::ThreadContext ctx(database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    for (auto _ : state) {
        sb.rec().set(db::f::SB::IDCOMBATE, std::int64_t(42));
        if (!sb.fetch(db::k::SB::KEYIDCOMBATE).ok())
            state.SkipWithError("not found");
    }
}

// Every row of `table` in the order of `key`, `rows` of them.
inline void readInKeyOrder(benchmark::State& state, db::Database& database, db::TableId table, db::Key key, int rows)
{
    db::ThreadContext ctx(database);
    db::Table& t = ctx.table(table);
    for (auto _ : state) {
        t.set(key);
        int n = 0;
        while (t.next().ok())
            ++n;
        if (n != rows)
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace qv::bench
