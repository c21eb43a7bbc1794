// Reads come from memory after one stat() of the file; a write locks, re-reads and replaces it.
#include "Platform/UserDefaults/UserDefaults.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Platform;

namespace {

UserDefaults *suite = nullptr;

void readBoolean(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(suite->boolForKey(QStringLiteral("onboardingCompleted")));
    }
}
BENCHMARK(readBoolean)->Iterations(100000);

void readFortyElementArray(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(suite->arrayForKey(QStringLiteral("enabledApps")));
    }
}
BENCHMARK(readFortyElementArray)->Iterations(100000);

void writeBoolean(benchmark::State &state) {
    bool value = false;
    for (auto _ : state) {
        suite->setObject(QStringLiteral("showFloatingWidget"), value = !value);
    }
}
BENCHMARK(writeBoolean)->Iterations(1);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    auto opened = UserDefaults::open(QStringLiteral("bench.suite"));
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().description()));
        return 1;
    }
    std::unique_ptr<UserDefaults> defaults = std::move(*opened);
    QVariantList apps;
    for (int index = 0; index < 40; ++index) {
        apps.append(QStringLiteral("org.example.application%1").arg(index));
    }
    defaults->setObject(QStringLiteral("enabledApps"), apps);
    defaults->setObject(QStringLiteral("onboardingCompleted"), true);
    suite = defaults.get();

    return runBenchmarks(argc, argv);
}
