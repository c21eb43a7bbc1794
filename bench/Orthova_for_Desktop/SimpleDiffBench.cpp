// Word comparison of rewritten texts: the worst case, where every new word matches every old
// position (about n·m steps), realistic passages with a shared vocabulary, and one sentence.
#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"
#include "bench/support/RunBenchmarks.h"

#include <QColor>

#include <random>

using namespace Orthova;

namespace {

QStringList passage(int words, std::mt19937 &random) {
    QStringList text;
    for (int index = 0; index < words; ++index)
        text.append(QStringLiteral("word%1").arg(random() % 200));
    return text;
}

void BM_DiffSameWordRepeated(benchmark::State &state) {
    const QStringList words(int(state.range(0)), QStringLiteral("again"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleDiff::diff(words, words));
}
BENCHMARK(BM_DiffSameWordRepeated)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DiffEditedPassage(benchmark::State &state) {
    std::mt19937 random(1);
    const QStringList old = passage(int(state.range(0)), random);
    QStringList edited = old;
    for (int index = 0; index < edited.size(); index += 10)  // one word in ten rewritten
        edited[index] = QStringLiteral("new%1").arg(random() % 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleDiff::diff(old, edited));
}
BENCHMARK(BM_DiffEditedPassage)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DiffUnrelatedPassages(benchmark::State &state) {
    std::mt19937 random(2);
    const QStringList old = passage(int(state.range(0)), random);
    const QStringList fresh = passage(int(state.range(0)), random);
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleDiff::diff(old, fresh));
}
BENCHMARK(BM_DiffUnrelatedPassages)->Arg(2000)->Unit(benchmark::kMillisecond);

const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank today.");
const QString rewrite = QStringLiteral("A quick brown fox leaps over the sleepy dog by the river bank today.");

void BM_DiffSentence(benchmark::State &state) {
    const QStringList old = SimpleDiff::splitWords(sentence);
    const QStringList fresh = SimpleDiff::splitWords(rewrite);
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleDiff::diff(old, fresh));
}
BENCHMARK(BM_DiffSentence);

void BM_HighlightedSentence(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleDiff::highlightedText(sentence, rewrite, QColor(Qt::blue)));
}
BENCHMARK(BM_HighlightedSentence);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
