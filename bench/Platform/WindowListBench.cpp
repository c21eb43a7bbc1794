// One window-list query (WindowHelper::getWindows) over 50 windows: from the simulated source,
// and from the X11 source when the program runs on an X display with a window manager, e.g.
//   xvfb-run -a sh -c 'openbox & sleep 1; build/bench/WindowListBench'
#include "Platform/WindowList/Simulated/SimulatedWindowList.h"
#include "Platform/WindowList/WindowHelper.h"
#include "Platform/WindowList/WindowInfoKey.h"
#include "Platform/WindowList/WindowListSource.h"
#include "Platform/WindowList/X11/X11WindowList.h"
#include "bench/support/RunBenchmarks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Platform;

namespace {

constexpr int windowCount = 50;

void BM_GetWindowsSimulated(benchmark::State &state) {
    auto list = std::make_shared<SimulatedWindowList>();
    QList<QVariantMap> windows;
    for (int index = 0; index < windowCount; ++index) {
        windows.append({{WindowInfoKey::bounds, QVariantMap{{WindowInfoKey::x, index},
                                                            {WindowInfoKey::y, index},
                                                            {WindowInfoKey::width, 400},
                                                            {WindowInfoKey::height, 300}}},
                        {WindowInfoKey::number, index},
                        {WindowInfoKey::ownerName, QStringLiteral("Application %1").arg(index % 7)},
                        {WindowInfoKey::ownerPID, 1000 + index % 7},
                        {WindowInfoKey::layer, index % 10 == 0 ? 20 : 0},
                        {WindowInfoKey::isOnscreen, true},
                        {WindowInfoKey::alpha, 1.0}});
    }
    list->setWindows(windows);
    const ScopedService<WindowListSource> installed(WindowListSource::slot(), list);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowHelper::getWindows({QStringLiteral("Application 3")}, {WindowLayer::apps}));
}
BENCHMARK(BM_GetWindowsSimulated)->Unit(benchmark::kMicrosecond);

void BM_GetWindowsX11(benchmark::State &state) {
    const ScopedService<WindowListSource> installed(WindowListSource::slot(), makeX11WindowList());
    std::vector<std::unique_ptr<QWindow>> windows;
    for (int index = 0; index < windowCount; ++index) {
        windows.push_back(std::make_unique<QWindow>());
        windows.back()->setGeometry(10 + index * 8, 10 + index * 6, 320, 240);
        windows.back()->show();
    }
    QDeadlineTimer deadline(15000);
    while (WindowHelper::getWindows({}, {WindowLayer::apps}).size() < windowCount && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    if (WindowHelper::getWindows({}, {WindowLayer::apps}).size() < windowCount) {
        state.SkipWithError("the window manager did not list the windows");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowHelper::getWindows({}, {WindowLayer::apps}));
    state.counters["windows"] = double(WindowHelper::getWindows({}, {WindowLayer::apps}).size());
}

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        benchmark::RegisterBenchmark("BM_GetWindowsX11", BM_GetWindowsX11)->Unit(benchmark::kMicrosecond);
    return runBenchmarks(argc, argv);
}
