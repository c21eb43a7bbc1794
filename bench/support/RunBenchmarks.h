#pragma once

#include "bench/support/BenchProgram.h"

// The end of a benchmark program's main(), once it has set up what the benchmarks need
// (a QCoreApplication, a settings folder): runs those the command line selects.
inline int runBenchmarks(int &argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
