// A clipboard poll after a change, with the clipboard held by the text host: the text, the
// items and the window title each go to their owner and back. Needs the private desktop:
//   scripts/with-desktop build/bench/ClipboardPollBench
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "bench/support/AtSpiTextHost.h"
#include "bench/support/RunBenchmarks.h"

#include <QClipboard>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

void BM_PollAfterAChangeWithTheClipboardHeldByTheHost(benchmark::State &state) {
    AtSpiTextHost host;
    const std::shared_ptr<X11KeyEventPoster> poster = X11KeyEventPoster::create();
    if (!poster || !host.start()) {
        state.SkipWithError("no desktop with the text host and XTEST");
        return;
    }
    const ScopedService<Workspace> installWorkspace(Workspace::slot(), host.workspace);
    const ScopedService<KeyEventPoster> installPoster(KeyEventPoster::slot(), poster);
    host.send({{"command", "set-text"}, {"text", "Copied by the host."}});
    host.send({{"command", "focus"}});
    host.send({{"command", "select"}, {"start", 0}, {"end", 6}});
    constexpr uint16_t keyC = 8;  // the ANSI table's C
    Orthova::pressKey(keyC, KeyEventFlag::command);
    QDeadlineTimer deadline(10000);
    while (QGuiApplication::clipboard()->text() != u"Copied" && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (QGuiApplication::clipboard()->ownsClipboard() || QGuiApplication::clipboard()->text() != u"Copied") {
        state.SkipWithError("the host did not copy");
        return;
    }
    int snapshots = 0;
    for (auto _ : state) {
        // A new observer has seen no count yet, so its poll reads everything, as after a change.
        PasteDetection::DesktopClipboardObserver observer;
        QObject::connect(&observer, &Orthova::ClipboardObserver::snapshotTaken, [&snapshots] { ++snapshots; });
        observer.poll();
    }
    if (snapshots != int(state.iterations()))
        state.SkipWithError("a poll published nothing");
}
BENCHMARK(BM_PollAfterAChangeWithTheClipboardHeldByTheHost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
