#include "Orthova_for_Desktop/Texts/LocalizedEntry.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "bench/support/RunBenchmarks.h"

using namespace Platform;
using namespace Orthova;

namespace {

// Texts come from the user's table, as in the program; the table itself is read once per
// process, before any entry.
std::shared_ptr<TextSource> userTable() {
    static const auto table = std::make_shared<StringTable>(StringTable::main());
    return table;
}

// A text's first read: the lookup in the user's table and storing the answer.
void firstRead(benchmark::State &state) {
    const ScopedService<TextSource> installed(TextSource::slot(), userTable());
    for (auto _ : state) {
        LocalizedEntry entry("MenuBarPopoverSectionTermsJuly2026UpdateDescription");
        QString text = entry.text();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(firstRead);

// Every later read of the same text.
void warmRead(benchmark::State &state) {
    const ScopedService<TextSource> installed(TextSource::slot(), userTable());
    LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateDescription();
    for (auto _ : state) {
        QString text = LocalizedText::MenuBarPopoverSectionTermsJuly2026UpdateDescription();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(warmRead);

// 200 characters with three placeholders, one of them last.
const QString longText = QStringLiteral(
    "We are updating our [Terms and Conditions](%{tosLink}) and our Privacy Policy so that they describe "
    "the new writing tools better; please read and accept them by the date shown here: %{date}. %{ppLink}");

void replacingOnePlaceholderValue(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(replacingPlaceholder(longText, QStringLiteral("Orthova")));
    state.counters["characters"] = double(longText.size());
}
BENCHMARK(replacingOnePlaceholderValue);

void replacingNamedPlaceholders(benchmark::State &state) {
    const QHash<QString, QString> values{
        {"tosLink", "https://orthova.test/terms"}, {"ppLink", "https://orthova.test/privacy"}, {"date", "7/1/26"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(replacingPlaceholders(longText, values));
    state.counters["characters"] = double(longText.size());
}
BENCHMARK(replacingNamedPlaceholders);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
