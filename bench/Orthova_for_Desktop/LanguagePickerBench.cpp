// Refilling the language picker's menu, which happens at every opening (aim: under 5 ms):
// the preferred section from the stored preferences, then the nine groups.
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QMenu>

using namespace Orthova;

namespace {

void BM_LanguagePickerMenuRebuild(benchmark::State &state) {
    Platform::Published<SupportedLanguageVariant> language{SupportedLanguageVariant::de_de};
    Platform::Published<bool> forced{false};
    LanguagePickerView picker(Binding<SupportedLanguageVariant>::to(language), Binding<bool>::to(forced), true);
    const QList<PreferredUserLanguage> languages{PreferredUserLanguage::de, PreferredUserLanguage::en,
                                                 PreferredUserLanguage::fr};
    const std::map<QString, SupportedLanguageVariant> variants{{"de", SupportedLanguageVariant::de_ch},
                                                               {"en", SupportedLanguageVariant::en_gb}};
    for (auto _ : state) {
        picker.rebuildMenu(LanguagePickerView::preferredVariants(languages, variants));
        benchmark::DoNotOptimize(picker.menu()->actions().size());
    }
}
BENCHMARK(BM_LanguagePickerMenuRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
