#include "Platform/Logging/Logger.h"
#include "TNNetworking/APICache.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace TNNetworking;
using namespace Platform;

// Every lookup reads and decodes the entry's file on the calling (main) thread; these
// figures are how long that blocks.

namespace {
const HTTPHeaderFields headers{{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                               {QStringLiteral("X-Request-Id"), QStringLiteral("0f2c3a")}};
const QString key = QStringLiteral("2fa60a90723dd5fa4759d8be80df1d4f61281ea38849b4318e7e4f8c36281752");

QByteArray payload(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = char("{\"text\":\"abcdefghij\"}"[index % 21]);
    return bytes;
}

void Set(benchmark::State &state) {
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("BenchSet"));
    APICache cache(storage);
    const QByteArray body = payload(state.range(0));
    for (auto _ : state)
        cache.set(body, headers, key, 60);
    state.SetBytesProcessed(state.iterations() * body.size());
    storage->removeAll();
}
BENCHMARK(Set)->Arg(1024)->Arg(256 * 1024)->Unit(benchmark::kMicrosecond);

void GetHit(benchmark::State &state) {
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("BenchGet"));
    APICache cache(storage);
    const QByteArray body = payload(state.range(0));
    cache.set(body, headers, key, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(key, 60));
    state.SetBytesProcessed(state.iterations() * body.size());
    storage->removeAll();
}
BENCHMARK(GetHit)->Arg(1024)->Arg(256 * 1024)->Unit(benchmark::kMicrosecond);

void GetMiss(benchmark::State &state) {
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("BenchMiss"));
    APICache cache(storage);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(key, 60));
    storage->removeAll();
}
BENCHMARK(GetMiss)->Unit(benchmark::kMicrosecond);

// A sweep over 1,000 entries of 1 KB of which none has expired, so every round reads the
// same folder.
void SweepThousandFiles(benchmark::State &state) {
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("BenchSweep"));
    APICache cache(storage);
    const QByteArray body = payload(1024);
    for (int index = 0; index < 1000; ++index)
        cache.set(body, headers, QString::number(index).rightJustified(64, u'0'), 60);
    for (auto _ : state)
        storage->removeExpired(0);
    storage->removeAll();
}
BENCHMARK(SweepThousandFiles)->Unit(benchmark::kMillisecond);
}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    // The cache's info lines would time standard error, not the cache.
    Logging::setStandardErrorLevel(LogLevel::Error);
    return runBenchmarks(argc, argv);
}
