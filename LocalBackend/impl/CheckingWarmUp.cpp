#include "LocalBackend/impl/CheckingWarmUp.h"

#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

namespace LocalBackend {

namespace {

// How often the wait for the grammar engine looks whether the server stops.
constexpr std::chrono::milliseconds stopLookInterval{100};

// Typos, grammar slips and a second sentence: spelling, suggestions, grammar and the sentence
// split each run. The grammar engine's code is compiled over its first few lints, and a text it
// linted before comes from its cache: each round has a text of its own.
constexpr const char *warmUpTexts[] = {
    "This is an test of the warm-up. It has a tpyo in it.",
    "She go to the shop on monday. Their was a dog thre.",
    "We was happy to sea them! Its a nice day, isnt it?",
    "He dont know where the libary is. Me and him goes their often.",
    "A apple a day keeps the docter away. They has went home allready.",
    "I could of done it beter. The the cat sat on it's mat.",
};

RouteRequest warmUpPost(std::string path, const nlohmann::json &body) {
    return {"POST", std::move(path), {{"Content-Type", "application/json"}}, body.dump()};
}

}  // namespace

GrammarState warmUpChecking(const RouteTable &routes, const std::shared_ptr<const GrammarEngine> &grammar,
                            const std::atomic<bool> &stopping) {
    const std::shared_ptr<Platform::TaskClock> clock = Platform::TaskClock::shared();
    const auto start = clock->now();
    GrammarState grammarState = grammar ? grammar->state() : GrammarState::unavailable;
    while (grammarState == GrammarState::loading && !stopping)
        grammarState = grammar->waitWhileLoading(stopLookInterval);
    const auto loaded = clock->now();
    int failed = 0;
    for (const char *text : warmUpTexts) {
        if (stopping)
            return grammarState;
        for (const RouteRequest &request : {warmUpPost("/v2/check", {{"text", text}, {"language", "auto"}}),
                                            warmUpPost("/api/utils/detect-language", {{"text", text}})})
            failed += routes.handle(request).status == 200 ? 0 : 1;
    }
    const auto milliseconds = [](auto duration) {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    };
    const Platform::Logger &log = localBackendLogger(u"WarmUp");
    if (failed > 0)
        log.error("❌ warmUpChecking() > %d of its requests failed", failed);
    log.info("warmed up in %lld ms: grammar %{public}s after %lld ms, then the checks in %lld ms",
             milliseconds(clock->now() - start), grammarStateName(grammarState), milliseconds(loaded - start),
             milliseconds(clock->now() - loaded));
    return grammarState;
}

}  // namespace LocalBackend
