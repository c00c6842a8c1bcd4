// One login with the production password cost: a verify should take 100–500 ms. An unknown login is
// checked against the dummy hash and should cost the same as a known one.
// Run: build/bench/security_bench
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "security/security_store.h"

using namespace qv::sec;

namespace {

// The same password sets up the first user, is hashed for the bare verify and goes into both
// logins, so the three measurements compare like with like.
constexpr char kPassword[] = "bench-Secret-2719";

struct Fixture {
    // Declared before the store, so the store is destroyed first and the folder is removed only
    // after it.
    QTemporaryDir dir;
    std::unique_ptr<SecurityStore> store;

    Fixture()
    {
        QString reason;
        store = SecurityStore::open({dir.path(), "QuorvixDemo2024", "", PasswordCost::production()}, &reason);
        if (!store || !store->createFirstUser({"bench", "", "", false, true, {}}, kPassword))
            qFatal("security store: %s", qPrintable(reason));
    }
};

Fixture& fixture()
{
    // Built on the first call, which each login benchmark makes before its loop, so opening the
    // store and hashing stay out of the measured time.
    static Fixture f;
    return f;
}

void BM_VerifyPassword(benchmark::State& state)
{
    const PasswordHasher hasher(PasswordCost::production());
    const SecretText password(kPassword);
    const std::string hash = hasher.hash(password).value();
    // DoNotOptimize keeps the unused result alive, so the call cannot be dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.verify(hash, password));
}

void BM_LoginKnownUser(benchmark::State& state)
{
    SecurityStore& store = *fixture().store;
    for (auto _ : state)
        if (!store.login("bench", kPassword))
            state.SkipWithError("login failed");
}

void BM_LoginUnknownUser(benchmark::State& state)
{
    SecurityStore& store = *fixture().store;
    // Here a login that succeeds is the error.
    for (auto _ : state)
        if (store.login("nobody", kPassword))
            state.SkipWithError("unknown login accepted");
}

} // namespace

// A fixed count bounds the run: 8 verifies of 100 to 500 ms take 0.8 to 4 seconds.
BENCHMARK(BM_VerifyPassword)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LoginKnownUser)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LoginUnknownUser)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
