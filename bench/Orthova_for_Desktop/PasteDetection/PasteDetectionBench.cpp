// The paste detection's own work, without a desktop: comparing two long texts, finding a
// multi-line paste in a CR LF field, a clipboard poll that finds nothing new, and reading the
// source of a large web engine's data.
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/PasteDetection/PasteOccurrence.h"
#include "Orthova_for_Desktop/PasteDetection/PasteboardSource.h"
#include "Orthova_for_Desktop/PasteDetection/TextEditDelta.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace PasteDetection;

namespace {

// Letters that repeat every 26 units, so a search meets many false starts.
QString letters(qsizetype length) {
    QString text(length, Qt::Uninitialized);
    for (qsizetype index = 0; index < length; ++index)
        text[index] = QChar(char16_t(u'a' + index % 26));
    return text;
}

void BM_BetweenTwoLongTextsDifferingInTheMiddle(benchmark::State &state) {
    const QString before = letters(200000);
    QString after = before;
    after[100000] = u'#';
    for (auto _ : state)
        benchmark::DoNotOptimize(TextEditDelta::between(before, after));
}
BENCHMARK(BM_BetweenTwoLongTextsDifferingInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_TolerantSearchInACrLfField(benchmark::State &state) {
    // 100 lines of 49 letters and a break: 5,000 units on the clipboard, with LF.
    QStringList lines;
    for (int line = 0; line < 100; ++line)
        lines << letters(49);
    const QString clipboard = lines.join(u'\n') + u'\n';
    // The field keeps its breaks as CR LF and the paste sits in the middle of 50,000 units.
    QString pasted = clipboard;
    pasted.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QString field;
    while (field.size() < 25000)
        field += letters(79) + QStringLiteral("\r\n");
    const qsizetype start = field.size();
    field += pasted;
    while (field.size() < 50000)
        field += letters(79) + QStringLiteral("\r\n");
    const TextSpan edited{start, pasted.size()};
    for (auto _ : state)
        benchmark::DoNotOptimize(locatePaste(clipboard, field, edited));
    if (locatePaste(clipboard, field, edited) != edited)
        state.SkipWithError("the paste was not found");
}
BENCHMARK(BM_TolerantSearchInACrLfField)->Unit(benchmark::kMicrosecond);

void BM_PollWithAnUnchangedCount(benchmark::State &state) {
    DesktopClipboardObserver observer;
    observer.poll();  // the first poll always reads
    for (auto _ : state)
        observer.poll();
}
BENCHMARK(BM_PollWithAnUnchangedCount)->Unit(benchmark::kNanosecond);

void BM_SourceOfAMegabyteOfWebEngineData(benchmark::State &state) {
    // Binary bytes with no address, then one at the end.
    QByteArray data(1 << 20, '\x01');
    for (qsizetype index = 0; index < data.size(); index += 7)
        data[index] = char(0x80 | (index & 0x3f));
    data.append("https://Example.com/page");
    const QList<Platform::PasteboardItem> items{
        {{{QStringLiteral("org.webkitgtk.WebKit.custom-pasteboard-data"), data}}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(pasteboardSource(items, std::nullopt, std::nullopt));
    if (sourceURLHost(items) != QStringLiteral("Example.com"))
        state.SkipWithError("the address was not found");
}
BENCHMARK(BM_SourceOfAMegabyteOfWebEngineData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
