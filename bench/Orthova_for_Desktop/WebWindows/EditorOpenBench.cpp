// Opening files in the editor, up to the message handed to the page: a 10 MB text file (read,
// decoded, turned into HTML) and a 1 MB RTF file (unrtf, then parsed and written out again).
// CPU is the main thread's time; Time is wall time, which for RTF holds unrtf's run as well.
//   QT_QPA_PLATFORM=offscreen build/bench/EditorOpenBench
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SignedInAccountStore.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>

using namespace Orthova;
using namespace Platform;

namespace {

// A page that is ready and keeps the length of the last text it was handed.
class ReadyPage final : public EditorWindowContent {
public:
    QWidget *webView() const override { return m_webView.get(); }
    void sendMessage(const EditorScriptDefaultRequest &message) override {
        lastLength = message.text ? message.text->size() : 0;
        ++messages;
    }
    void reloadEditor() override {}
    QWidget *view() override { return m_view ? m_view : (m_view = new QWidget); }
    void refreshEditorSession() override {}
    QCoro::Task<void> cleanAllCookies() override { co_return; }
    void openSettingsPage(const std::optional<QString> &) override {}
    void resizeEditorView(int, int) override {}
    bool isPageReady() const override { return true; }
    void setEditorDelegate(std::weak_ptr<EditorDelegate>) override {}
    void setWindow(QWidget *) override {}

    int messages = 0;
    qsizetype lastLength = 0;

private:
    std::unique_ptr<QWidget> m_webView = std::make_unique<QWidget>();
    QWidget *m_view = nullptr;
};

QTemporaryDir *benchFolder = nullptr;
std::shared_ptr<DesktopEditorController> benchController;
ReadyPage *benchPage = nullptr;

QString writeBenchFile(const QString &name, const QByteArray &bytes) {
    const QString path = benchFolder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "EditorOpenBench: cannot write %s\n", qPrintable(path));
    return path;
}

void openAndWaitForMessage(benchmark::State &state, const QString &path) {
    for (auto _ : state) {
        const int before = benchPage->messages;
        benchController->handleOpenFileURL(QUrl::fromLocalFile(path));
        while (benchPage->messages == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["page_chars"] = double(benchPage->lastLength);
}

void BM_OpenTenMegabyteTextFile(benchmark::State &state) {
    QByteArray text;
    const QByteArray line = "Ein Absatz mit Umlauten: \xC3\xA4\xC3\xB6\xC3\xBC, a < b & c > d, and plain words.\n";
    while (text.size() < 10 * 1024 * 1024)
        text += line;
    openAndWaitForMessage(state, writeBenchFile(QStringLiteral("ten.txt"), text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_OpenTenMegabyteTextFile)->Unit(benchmark::kMillisecond);

void BM_OpenOneMegabyteRtfFile(benchmark::State &state) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray paragraph = "Plain words, {\\b bold words} and {\\i slanted ones}, caf\\'e9 and na\\'efve.\\par\n";
    while (rtf.size() < 1024 * 1024)
        rtf += paragraph;
    rtf += "}";
    openAndWaitForMessage(state, writeBenchFile(QStringLiteral("one.rtf"), rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_OpenOneMegabyteRtfFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    benchFolder = &folder;
    const ScopedService<UserAccountStore> account(UserAccountStore::slot(), std::make_shared<SignedInAccountStore>());
    benchController = std::make_shared<DesktopEditorController>([] {
        auto page = std::make_unique<ReadyPage>();
        benchPage = page.get();
        return page;
    });
    const int result = runBenchmarks(argc, argv);
    benchController.reset();
    return result;
}
