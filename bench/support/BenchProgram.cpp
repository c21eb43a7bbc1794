#include "bench/support/BenchProgram.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Not the macro: the library's own registration.
#undef RegisterBenchmarkInternal

namespace {

std::string programName(const char *path) { return std::filesystem::path(path).stem().string(); }

std::map<std::string, BenchProgramMain> &mains() {
    static std::map<std::string, BenchProgramMain> byProgram;
    return byProgram;
}

std::map<std::string, std::vector<benchmark::internal::Benchmark *>> &deferred() {
    static std::map<std::string, std::vector<benchmark::internal::Benchmark *>> byProgram;
    return byProgram;
}

}  // namespace

bool BenchProgram::addMain(const char *sourceFile, BenchProgramMain main) {
    mains()[programName(sourceFile)] = main;
    return true;
}

benchmark::internal::Benchmark *benchmark::internal::deferToBenchProgram(Benchmark *benchmark, const char *sourceFile) {
    deferred()[programName(sourceFile)].push_back(benchmark);
    return benchmark;
}

int main(int argc, char **argv) {
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    const auto selected = mains().find(name);
    if (selected == mains().end()) {
        std::fprintf(stderr, "%s: run it by one of its names (links beside it):", name.c_str());
        for (const auto &[program, unused] : mains())
            std::fprintf(stderr, " %s", program.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    for (auto &[program, benchmarks] : deferred()) {
        for (benchmark::internal::Benchmark *benchmark : benchmarks) {
            if (program == name)
                benchmark::internal::RegisterBenchmarkInternal(benchmark);
            else
                delete benchmark;
        }
    }
    deferred().clear();
    return selected->second(argc, argv);
}
