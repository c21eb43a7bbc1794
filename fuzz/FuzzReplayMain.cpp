// Runs a fuzz target's entry point once on every file of the given folders, as libFuzzer does
// with a saved corpus, but without libFuzzer or an instrumented build: the normal test suite
// replays each corpus, so an input that once broke a reader keeps being tried.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {
std::vector<std::filesystem::path> inputsIn(const std::filesystem::path &folder) {
    std::vector<std::filesystem::path> inputs;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<char> contents(const std::filesystem::path &file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}
}  // namespace

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0;
    for (int index = 1; index < argc; ++index) {
        for (const std::filesystem::path &input : inputsIn(argv[index])) {
            // Named first, so the input that aborts the run is the last one printed.
            std::printf("%s\n", input.c_str());
            std::fflush(stdout);
            const std::vector<char> data = contents(input);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.data()), data.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
