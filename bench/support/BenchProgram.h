#pragma once

#include <benchmark/benchmark.h>

// Every <Name>Bench.cpp of a bench folder links into one program, which runs as the source its
// name says: build/bench/<Name>Bench is a link to it. A source's main() is declared with
// BENCH_PROGRAM_MAIN(argc, argv), and its benchmarks are registered only when the program runs
// as that source, so each name runs its own set-up and its own benchmarks, as a program of one
// source would.

using BenchProgramMain = int (*)(int, char **);

namespace BenchProgram {
// Makes <main> the main() of the program named after <sourceFile>.
bool addMain(const char *sourceFile, BenchProgramMain main);
}  // namespace BenchProgram

namespace benchmark::internal {
// Keeps <benchmark> until the program runs as <sourceFile>; it is then registered.
Benchmark *deferToBenchProgram(Benchmark *benchmark, const char *sourceFile);
}  // namespace benchmark::internal

// Google Benchmark's registration macros all register through RegisterBenchmarkInternal.
#define RegisterBenchmarkInternal(benchmark) deferToBenchProgram(benchmark, __FILE__)

#define BENCH_PROGRAM_CONCAT_(a, b) a##b
#define BENCH_PROGRAM_CONCAT(a, b) BENCH_PROGRAM_CONCAT_(a, b)
#define BENCH_PROGRAM_MAIN_(id, argc, argv)                                              \
    static int BENCH_PROGRAM_CONCAT(benchProgramMain, id)(int, char **);                 \
    [[maybe_unused]] static const bool BENCH_PROGRAM_CONCAT(benchProgramMainAdded, id) = \
        BenchProgram::addMain(__FILE__, &BENCH_PROGRAM_CONCAT(benchProgramMain, id));    \
    static int BENCH_PROGRAM_CONCAT(benchProgramMain, id)(int argc, char **argv)
#define BENCH_PROGRAM_MAIN(argc, argv) BENCH_PROGRAM_MAIN_(__COUNTER__, argc, argv)
