// The pasted-text anchor's read of its place, which a frame makes when the paste or its text
// moved: the native path over a three-line paste, and the chat applications' path that locates
// the paste among 50 text parts of 20,000 characters; and a frame while the paste is held.
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/PastedTextAICursorAnchor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Orthova;
using namespace Platform;

namespace {

class BenchPasteProvider : public PasteAnchoredContentProvider {
public:
    explicit BenchPasteProvider(AICursorAnchor &anchor) : m_anchor(anchor) {}
    AICursorProviderKind id() const override { return AICursorProviderKind::useAIOnPaste; }
    bool isVisible() const override { return true; }
    AICursorAnchor &anchor() const override { return m_anchor; }
    std::optional<TextRange> sessionRange() const override { return std::nullopt; }
    void activate() override {}
    void deactivate() override {}
    bool onTap() override { return false; }
    bool open() override { return false; }
    std::optional<DetectedPaste> pendingPaste() const override { return paste; }
    std::optional<DetectedPaste> paste;

private:
    AICursorAnchor &m_anchor;
};

class BenchCore : public AICursorCore {
public:
    const Providers &providers() override { return m_providers; }
    AICursorContentProvider *activeContentProvider() override { return active; }
    void activeProviderChanged(bool) override {}
    bool isEligible() const override { return true; }
    std::optional<TextRange> lockedRange() override { return std::nullopt; }
    AICursorContentProvider *active = nullptr;

private:
    Providers m_providers;
};

struct PasteBench {
    PasteBench(const QString &bundleID, const QString &text) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 901;
        facts.bundleIdentifier = bundleID;
        const AXUIElement window = desktop->addWindow(desktop->launchApplication(facts), 9, QRectF(0, 0, 3000, 3000));
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(*field, QRectF(0, 0, 3000, 3000));
        desktop->setText(*field, text);
        const AXMonitor::Focus focus{.app = {AppInfo{bundleID}, *desktop->runningApplication(901)},
                                     .id = {},
                                     .textFieldIdentifier = {},
                                     .element = field,
                                     .supportsChecking = true,
                                     .role = QStringLiteral("AXTextArea"),
                                     .documentTitle = {},
                                     .documentElement = {},
                                     .isTable = false,
                                     .hasActivePlugin = false};
        AXMonitor::shared()->focus.set(focus);
        core.active = &provider;
    }
    void hold(TextRange range, const QString &text) {
        provider.paste = DetectedPaste{range, text.mid(range.location, range.length), *field, {}, 1};
    }

    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> field;
    BenchCore core;
    PastedTextAICursorAnchor anchor{core};
    BenchPasteProvider provider{anchor};
};

void BM_NativePathThreeLines(benchmark::State &state) {
    const QString text = QStringLiteral("The first pasted line\nthe second one\nand the third");
    PasteBench bench(QStringLiteral("org.example.Notes"), text);
    bench.hold({0, text.size()}, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.anchor.readPosition());
}
BENCHMARK(BM_NativePathThreeLines);

void BM_HeldPasteFrame(benchmark::State &state) {
    const QString text = QStringLiteral("The first pasted line\nthe second one\nand the third");
    PasteBench bench(QStringLiteral("org.example.Notes"), text);
    bench.hold({0, text.size()}, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.anchor.computePosition());
}
BENCHMARK(BM_HeldPasteFrame);

void BM_ElectronPathFiftyPartsOf20000Characters(benchmark::State &state) {
    // 50 paragraphs of 400 characters, each a text part; the paste is the last paragraph.
    QString text;
    QList<ContentParser::TextPart> parts;
    PasteBench bench(QStringLiteral("com.hnc.Discord"), QString());
    for (int paragraph = 0; paragraph < 50; ++paragraph) {
        const QString line = QString(399, QChar(u'a' + paragraph % 26)) + u'\n';
        parts.append(ContentParser::TextPart(*bench.field, line, std::nullopt, text.size(), text.size(),
                                             QStringLiteral("AXTextArea"), ContentParser::TextPartType::inline_,
                                             ContentParser::defaultTextPartSeparators()));
        text += line;
    }
    bench.desktop->setText(*bench.field, text);
    Checker::shared()->applyParse(ContentParser::ParsedTree(parts, {}, {}), {});
    bench.hold({49 * 400, 399}, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.anchor.readPosition());
}
BENCHMARK(BM_ElectronPathFiftyPartsOf20000Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
