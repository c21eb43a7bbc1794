// Building the translation card's language selector (aim: under 5 ms together): the 50
// languages' names in the user's locale, looked up cold as at the first opening, and the
// selector itself, whose dropdown sorts the 47 names past the inline ones.
#include "Orthova_for_Desktop/AITools/CoreToolsTranslationCardView.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QLocale>

using namespace Orthova;

namespace {

QList<TranslationLanguage> translationSelectorLanguages() {
    QList<TranslationLanguage> languages;
    for (std::size_t index = 0; index < TranslationLanguage::caseCount; ++index)
        languages.append(TranslationLanguage(TranslationLanguage::Case(index)));
    return languages;
}

void BM_LocalizedLanguageNamesCold(benchmark::State &state) {
    const QList<TranslationLanguage> languages = translationSelectorLanguages();
    for (auto _ : state) {
        for (const TranslationLanguage language : languages)
            benchmark::DoNotOptimize(languageDisplayName(language.code(), QStringLiteral("de_DE")));
    }
    state.SetItemsProcessed(state.iterations() * languages.size());
}
BENCHMARK(BM_LocalizedLanguageNamesCold)->Unit(benchmark::kMicrosecond);

void BM_TranslationSelectorBuild(benchmark::State &state) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QList<TranslationLanguage> languages = translationSelectorLanguages();
    Platform::Published<TranslationLanguage> target{TranslationLanguage::en};
    const auto build = [&] {
        HorizontalSelectorMenu<TranslationLanguage> selector(
            {.mainItemsCount = TranslationCardState::displayLanguagesCount,
             .menuHeight = CoreToolsTranslationCardView::headerHeight,
             .icon = Images::iconTranslate(),
             .emptyTitle = std::nullopt},
            Binding<TranslationLanguage>::to(target), languages,
            [](const TranslationLanguage &language) { return language.identifier(); });
        benchmark::DoNotOptimize(selector.dropdownMenu());
    };
    // The process's first widgets load the font database; the names are cached from then on.
    build();
    for (auto _ : state)
        build();
}
BENCHMARK(BM_TranslationSelectorBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
