// sway's windows through its IPC, against the sway of the session (SWAYSOCK): the lookup a
// check makes for a native window's origin (from the tree last read), a tree read (GET_TREE
// and its decoding), and the decoding alone of a real answer (fuzz/corpus/sway-tree/).
//   scripts/with-sway build/bench/SwayWindowsBench
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/Accessibility/Wayland/SwayTree.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <unistd.h>

#include <cstdio>

using namespace Platform;

namespace {

std::shared_ptr<SwayIpcWindows> sway;
pid_t swayWindowPid = 0;

void BM_SwayOriginLookupFromTheReadTree(benchmark::State &state) {
    const int treesBefore = sway->treesRead();
    for (auto _ : state)
        benchmark::DoNotOptimize(sway->toplevelGeometry(swayWindowPid, QString()));
    state.counters["trees_read"] = double(sway->treesRead() - treesBefore);
}
BENCHMARK(BM_SwayOriginLookupFromTheReadTree);

void BM_SwayTreeRead(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sway->refresh());
    state.counters["windows"] = double(sway->windows().size());
}
BENCHMARK(BM_SwayTreeRead)->Unit(benchmark::kMicrosecond);

void BM_SwayTreeDecode(benchmark::State &state) {
    QFile file(QStringLiteral(ORTHOVA_SOURCE_DIR "/fuzz/corpus/sway-tree/mousepad-tiled.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no corpus tree");
        return;
    }
    const QByteArray answer = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeSwayTree(answer));
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_SwayTreeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    sway = SwayIpcWindows::connect(qEnvironmentVariable("SWAYSOCK"));
    if (!sway) {
        std::fputs("SwayWindowsBench: no sway answers on SWAYSOCK; run it under scripts/with-sway\n", stderr);
        return 1;
    }
    // A window to look up: a client of the session's own.
    QProcess window;
    window.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host-gtk3"), {QStringLiteral("--wayland")});
    window.waitForReadyRead(15000);
    swayWindowPid = pid_t(window.processId());
    for (int tries = 0; tries < 100 && !sway->toplevelGeometry(swayWindowPid, QString()); ++tries) {
        ::usleep(100000);
        sway->refresh();
    }
    const int status = runBenchmarks(argc, argv);
    window.kill();
    window.waitForFinished();
    return status;
}
