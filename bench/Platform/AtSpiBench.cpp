// The AT-SPI back end against the text host on a real desktop: one request, text geometry over
// 1,000 characters (compare AccessibilityGeometryBench's simulated baseline) and the focused
// element. Needs a desktop session with accessibility on:
//   scripts/with-desktop build/bench/AtSpiBench
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Json/Json.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"
#include "bench/support/RunBenchmarks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>

#include <cstdio>
#include <deque>

using namespace Platform;

namespace {

// The text host, its editor found through the back end, installed for the process.
struct Host {
    QProcess process;
    std::shared_ptr<X11Workspace> workspace;
    std::shared_ptr<AtSpiDesktop> desktop;
    std::optional<AXUIElement> editor;
    pid_t pid = 0;

    std::optional<nlohmann::json> line(int timeoutMs = 15000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(100);
        return process.canReadLine() ? parseJson(process.readLine()) : std::nullopt;
    }
    void send(const nlohmann::json &command) {
        process.write(QByteArray::fromStdString(command.dump() + '\n'));
        line();
    }

    bool start() {
        process.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host"), {});
        const auto ready = line();
        if (!ready)
            return false;
        pid = pid_t(ready->value("pid", 0));
        workspace = std::make_shared<X11Workspace>(XcbConnection::open(), nullptr);
        desktop = AtSpiDesktop::create(workspace);
        AXBackend::slot().exchange(desktop);
        QDeadlineTimer deadline(20000);
        while (!desktop->isOnBus(pid) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::deque<AXUIElement> pending{desktop->createApplication(pid)};
        while (!pending.empty() && !editor) {
            const AXUIElement current = pending.front();
            pending.pop_front();
            if (desktop->copyAttributeValue(current, QStringLiteral("AXTitle")).value == AXAttributeValue("Editor"))
                editor = current;
            const auto children = desktop->copyAttributeValue(current, QStringLiteral("AXChildren"));
            if (const auto *list = children.value.get<AXAttributeValue::List>())
                for (const AXAttributeValue &child : *list)
                    pending.push_back(*child.get<AXUIElement>());
        }
        return editor.has_value();
    }

    void reportRequests(benchmark::State &state, int before) {
        state.counters["requests"] =
            benchmark::Counter(double(desktop->requestCount() - before), benchmark::Counter::kAvgIterations);
    }
};

Host *host = nullptr;

void BM_AtSpiRole(benchmark::State &state) {
    const int before = host->desktop->requestCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(*host->editor, QStringLiteral("AXRole")));
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiRole);

void BM_AtSpiLineBounds1000Characters20Lines(benchmark::State &state) {
    QString text;
    for (int line = 0; line < 20; ++line)
        text += QString(49, QLatin1Char('x')) + (line < 19 ? QStringLiteral("\n") : QStringLiteral("x"));
    host->send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
    const int before = host->desktop->requestCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AccessibilityExtensions::lineBounds(*host->editor, {0, 1000}));
        QCoreApplication::processEvents();  // a new turn of the loop reads the text anew
    }
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiLineBounds1000Characters20Lines)->Unit(benchmark::kMillisecond);

void BM_AtSpiFocusedElementByRecord(benchmark::State &state) {
    host->send({{"command", "focus"}, {"field", "Editor"}});
    const AXUIElement application = host->desktop->createApplication(host->pid);
    host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement"));  // records it
    const int before = host->desktop->requestCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement")));
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiFocusedElementByRecord);

// The text host offers no Collection: this is the bounded walk of its active window.
void BM_AtSpiFocusedElementBySearch(benchmark::State &state) {
    host->send({{"command", "focus"}, {"field", "Search"}});
    const AXUIElement application = host->desktop->createApplication(host->pid);
    const int before = host->desktop->requestCount();
    for (auto _ : state) {
        host->desktop->forgetFocusRecords();
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement")));
    }
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiFocusedElementBySearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);
    Host started;
    if (!started.start()) {
        std::fputs("AtSpiBench: the text host did not come onto the accessibility bus (run it under "
                   "scripts/with-desktop)\n", stderr);
        return 1;
    }
    host = &started;
    return runBenchmarks(argc, argv);
}
