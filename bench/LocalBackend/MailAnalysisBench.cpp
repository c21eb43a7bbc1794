#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/Routes/ServiceRoutes.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>

using namespace LocalBackend;

// Offline, the smart-reply panel waits for LocalBackend's analysis of the thread: its own
// sentences split by ICU, the questions among them kept. A long thread of 20,000 characters,
// half of it quoted, with a question in every paragraph.

namespace {

std::string longThread() {
    const std::string paragraph =
        "Thanks for the update on the budget for next year. The committee met on Tuesday and went "
        "through every line of it. Could you send the figures for the library by Friday? ";
    std::string thread;
    while (thread.size() < 10000)
        thread += paragraph + "\n\n";
    thread += "On Monday Ann wrote:\n";
    while (thread.size() < 20000)
        thread += "> " + paragraph + "\n";
    return thread.substr(0, 20000);
}

void MailAnalysis20000(benchmark::State &state) {
    RouteTable routes;
    registerServiceRoutes(routes, nlohmann::json::object(), nullptr);
    const RouteRequest request{
        "POST",
        "/api/corrin/mail-quick-reply/analyze",
        {{"Content-Type", "application/json"}},
        nlohmann::json{{"content", longThread()}, {"variables", nlohmann::json::object()}}.dump()};
    routes.handle(request);  // ICU's break rules loaded
    for (auto _ : state) {
        RouteReply reply = routes.handle(request);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(MailAnalysis20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
