// The editor's start on LocalBackend's local editor page: the web engine's cold start, from the
// first profile to the page's READY, and a reload to READY. Needs an X display:
//   scripts/with-desktop build/bench/EditorStartBench
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SignedInAccountStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

using namespace Orthova;
using namespace Platform;

namespace {

// One controller for the process: the engine starts once.
std::optional<DesktopEditorViewController> editorStartController;

void editorStartWaitForReady() {
    while (!editorStartController->isPageReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_ColdStartToReady(benchmark::State &state) {
    for (auto _ : state) {
        editorStartController.emplace();
        editorStartController->view()->resize(900, 640);
        editorStartController->view()->show();
        editorStartWaitForReady();
    }
}
BENCHMARK(BM_ColdStartToReady)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReloadToReady(benchmark::State &state) {
    if (!editorStartController) {
        state.SkipWithError("the cold start did not run");
        return;
    }
    for (auto _ : state) {
        editorStartController->reloadEditor();
        editorStartWaitForReady();
    }
}
BENCHMARK(BM_ReloadToReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("EditorStartBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    // The profile's storage stays out of the user's data; the engine's sandbox refuses root.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    QTemporaryDir serverData;
    LocalBackend::LocalBackendServer server(
        {0, serverData.filePath(QStringLiteral("data")), {{"grammar", {{"enabled", false}}}}});
    if (const auto started = server.start(); !started) {
        std::fprintf(stderr, "EditorStartBench: %s\n", qPrintable(started.error().description()));
        return 1;
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ORTHOVA_LOCAL_BACKEND_URL"), server.baseURL().toString());
    const ScopedService<Configuration> configuration(
        Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
    const ScopedService<UserAccountStore> account(UserAccountStore::slot(), std::make_shared<SignedInAccountStore>());
    const int result = runBenchmarks(argc, argv);
    editorStartController.reset();
    server.stop();
    return result;
}
