// The cost of one key press on the lock panel: the window checks the field's
// text against the stored hash after every key (off its own thread). The
// figure to watch is the Argon2id check; the older PBKDF2 check, still made
// for archives of earlier versions until their first unlock, is beside it.
#include "lock/passwordhash.h"

#include <benchmark/benchmark.h>

namespace {

void checkArgon2id(benchmark::State& state)
{
    const QString stored = lock::hashPassword(QStringLiteral("Secret9"));
    const QString typed = state.range(0) ? QStringLiteral("Secret9") : QStringLiteral("Secret8");
    for (auto _ : state)
        benchmark::DoNotOptimize(lock::checkPassword(stored, typed));
}
BENCHMARK(checkArgon2id)->Arg(0)->Arg(1)->ArgName("right")->Unit(benchmark::kMillisecond);

void checkOlderPbkdf2(benchmark::State& state)
{
    const QString stored =
        lock::pbkdf2PasswordHash(QStringLiteral("Secret9"), "0123456789abcdef", 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(lock::checkPassword(stored, QStringLiteral("Secret8")));
}
BENCHMARK(checkOlderPbkdf2)->Unit(benchmark::kMillisecond);

// Storing a new password, and replacing an older one at the unlock.
void hashArgon2id(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lock::hashPassword(QStringLiteral("Secret9")));
}
BENCHMARK(hashArgon2id)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
