#include "LocalBackend/Grammar/GrammarEngine.h"

#include "LocalBackend/Grammar/SentenceLintCache.h"
#include "LocalBackend/Grammar/impl/HarperScript.h"
#include "LocalBackend/LocalBackendAssets.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Tasks/Debouncer.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/TaskClock.h"

#include <QFileInfo>

#include <malloc.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>

using namespace Platform;

namespace LocalBackend {

namespace {

using TimePoint = std::chrono::steady_clock::time_point;

TimePoint grammarNow() { return TaskClock::shared()->now(); }

const Logger &logger() { return localBackendLogger(u"Grammar"); }

const std::vector<HarperDialect> allDialects{HarperDialect::american, HarperDialect::british, HarperDialect::australian,
                                             HarperDialect::canadian};

// Harper keeps the lints of every text it saw; once checks pause this long, its linters are
// made afresh and the memory handed back.
constexpr std::chrono::seconds idleBeforeRenewal{5};
// Harper keeps the lints of every text it saw: a server checking without pause has its linters
// renewed once they have linted this many UTF-16 units (about a page of new text; a re-check
// after a keystroke lints only its sentence). Renewing after five pages held about 8 MiB more
// between renewals, and a renewal, after the answer, takes 20 to 50 ms.
constexpr qsizetype unitsBeforeRenewal = 2000;

qint64 millisecondsSince(TimePoint start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(grammarNow() - start).count();
}

}  // namespace

const char *grammarStateName(GrammarState state) {
    switch (state) {
    case GrammarState::loading:
        return "loading";
    case GrammarState::ready:
        return "ready";
    case GrammarState::unavailable:
        break;
    }
    return "unavailable";
}

// Shared with the jobs on the actor, which may outlive the engine's last owner.
struct GrammarEngine::State {
    Assets assets;
    // Made, used and dropped on the actor.
    std::unique_ptr<HarperScript> script;
    Reuse reuse = Reuse::sentences;
    // Used on the actor only.
    SentenceLintCache sentences;
    // Made, used and dropped on the actor, once the script is ready.
    std::unique_ptr<Debouncer> renewal;

    mutable std::mutex mutex;
    mutable std::condition_variable settled;
    GrammarState state = GrammarState::loading;
    std::atomic<bool> lintFailureLogged = false;

    // Used on the actor only: what Harper linted since its linters were made.
    qsizetype unitsLinted = 0;

    // On the actor, after a lint.
    void renewWhenIdle(const std::shared_ptr<State> &self) {
        renewal->call([weak = std::weak_ptr<State>(self)] {
            if (const std::shared_ptr<State> state = weak.lock())
                state->renew(state, "idle");
        });
    }

    // On the actor, after a lint: once the linters linted enough, they are renewed after the
    // lint has answered.
    void renewWhenFull(const std::shared_ptr<State> &self) {
        if (unitsLinted < unitsBeforeRenewal)
            return;
        unitsLinted = 0;
        JSActor::shared()->post([weak = std::weak_ptr<State>(self)] {
            if (const std::shared_ptr<State> state = weak.lock())
                state->renew(state, "full");
        });
    }

    void renew(const std::shared_ptr<State> &self, const char *why) {
        if (!script)
            return;
        const TimePoint start = grammarNow();
        try {
            const double released = script->renew();
            unitsLinted = 0;
            // The checks' own peaks (the engine's compilers among them) stay in the C
            // allocator's free lists otherwise.
            malloc_trim(0);
            logger().info(
                "✅ GrammarEngine.renew() > Harper's linters renewed (%{public}s) in %lld ms, %.0f MiB of free "
                "memory handed back",
                why, millisecondsSince(start), released / (1 << 20));
        } catch (...) {
            logger().error(
                "❌ GrammarEngine.renew() > Harper's linters were not renewed, loading "
                "Harper again > %{public}s",
                describeError(std::current_exception()));
            loadAgain(self);
        }
    }

    // On the actor, after Harper threw: a trap leaves its memory in no known state, so Harper
    // is loaded afresh, as when its set-up fails.
    void loadAgain(const std::shared_ptr<State> &self) {
        settle(GrammarState::loading);
        JSActor::shared()->post([state = self] {
            state->renewal.reset();
            state->script.reset();
            load(state);
        });
    }

    void settle(GrammarState reached) {
        {
            const std::lock_guard lock(mutex);
            state = reached;
        }
        settled.notify_all();
    }
};

QString GrammarEngine::defaultHarperFolder() { return LocalBackendAssets::harperFolder(); }

GrammarEngine::Assets GrammarEngine::assetsIn(const QString &harperFolder) {
    return {LocalBackendAssets::grammarScript(), harperFolder + QStringLiteral("/harper_wasm_slim_bg.wasm"),
            LocalBackendAssets::harperDataImage()};
}

std::shared_ptr<GrammarEngine> GrammarEngine::shared(const Assets &assets, std::chrono::milliseconds loadAfter) {
    // Never destroyed: engines live as long as the process, like the actor that runs them.
    static auto *mutex = new std::mutex;
    static auto *engines = new std::map<std::pair<QString, QString>, std::shared_ptr<GrammarEngine>>;
    const std::lock_guard lock(*mutex);
    std::shared_ptr<GrammarEngine> &engine = (*engines)[{assets.scriptFile, assets.binaryFile}];
    if (!engine)
        engine = std::make_shared<GrammarEngine>(assets, Reuse::sentences, loadAfter);
    return engine;
}

GrammarEngine::GrammarEngine(Assets assets, Reuse reuse, std::chrono::milliseconds loadAfter)
    : d(std::make_shared<State>()) {
    d->assets = std::move(assets);
    d->reuse = reuse;
    start(loadAfter);
}

GrammarEngine::~GrammarEngine() {
    // The script belongs to the actor; once the actor has stopped at exit, it is kept rather
    // than destroyed off its thread.
    if (JSActor::shared()->isRunning()) {
        JSActor::shared()->post([state = d] {
            state->renewal.reset();
            state->script.reset();
        });
    } else {
        (void)d->renewal.release();
        (void)d->script.release();
    }
}

void GrammarEngine::start(std::chrono::milliseconds loadAfter) {
    for (const QString &file : {d->assets.scriptFile, d->assets.binaryFile}) {
        if (!QFileInfo(file).isFile()) {
            logger().error("❌ GrammarEngine.start() > Harper is unavailable > missing asset %{public}s", file);
            d->settle(GrammarState::unavailable);
            return;
        }
    }
    if (loadAfter > std::chrono::milliseconds::zero())
        TaskClock::shared()->schedule(loadAfter, JSActor::shared()->context(), [state = d] { load(state); });
    else
        JSActor::shared()->post([state = d] { load(state); });
}

QCoro::Task<void> GrammarEngine::load(std::shared_ptr<State> state) {
    const TimePoint start = grammarNow();
    // JavaScriptCore's WebAssembly compilers have been seen to trap in Harper's set-up on a
    // heavily loaded machine, and a fresh context then loads fine; grammar would otherwise be
    // gone until the back end restarts.
    constexpr int attempts = 2;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        try {
            state->script = co_await HarperScript::load(state->assets.scriptFile, state->assets.binaryFile,
                                                        state->assets.dataImageFile, allDialects);
            logger().info(
                "✅ GrammarEngine.load() > Harper is ready for English grammar after %lld ms, %.0f MiB "
                "of its set-up's memory handed back",
                millisecondsSince(start), state->script->releasedBytes() / (1 << 20));
            state->renewal = std::make_unique<Debouncer>(idleBeforeRenewal, JSActor::shared()->context());
            state->settle(GrammarState::ready);
            co_return;
        } catch (...) {
            if (attempt < attempts) {
                logger().error("❌ GrammarEngine.load() > Harper did not load, trying once more > %{public}s",
                               describeError(std::current_exception()));
                continue;
            }
            logger().error("❌ GrammarEngine.load() > Harper is unavailable > %{public}s",
                           describeError(std::current_exception()));
        }
    }
    state->settle(GrammarState::unavailable);
}

GrammarState GrammarEngine::state() const {
    const std::lock_guard lock(d->mutex);
    return d->state;
}

GrammarState GrammarEngine::waitWhileLoading(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(d->mutex);
    d->settled.wait_for(lock, timeout, [&] { return d->state != GrammarState::loading; });
    return d->state;
}

std::optional<std::vector<GrammarLint>> GrammarEngine::lint(const QString &text, HarperDialect dialect,
                                                            std::chrono::milliseconds timeout) const {
    if (state() != GrammarState::ready || !JSActor::shared()->isRunning())
        return std::nullopt;
    struct Outcome {
        std::optional<std::vector<GrammarLint>> lints;
        bool late = false;  // the deadline passed while the lint was queued
    };
    const TimePoint start = grammarNow();
    const TimePoint deadline = start + timeout;
    auto answer = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> answered = answer->get_future();
    JSActor::shared()->post([state = d, answer, text, dialect, deadline] {
        if (grammarNow() >= deadline) {
            answer->set_value({std::nullopt, true});
            return;
        }
        if (!state->script) {  // Harper is loading again
            answer->set_value({});
            return;
        }
        try {
            const auto lintText = [&](const QString &part) {
                state->unitsLinted += part.size();
                return state->script->lint(part, dialect);
            };
            std::vector<GrammarLint> lints =
                state->reuse == Reuse::sentences ? state->sentences.lints(text, dialect, lintText) : lintText(text);
            state->renewWhenIdle(state);
            state->renewWhenFull(state);
            answer->set_value({std::move(lints)});
        } catch (...) {
            if (!state->lintFailureLogged.exchange(true))
                logger().error("❌ GrammarEngine.lint() > Harper's lint failed, loading Harper again > %{public}s",
                               describeError(std::current_exception()));
            state->loadAgain(state);
            answer->set_value({});
        }
    });
    std::optional<Outcome> outcome;
    if (answered.wait_for(timeout) == std::future_status::ready)
        outcome = answered.get();
    if (!outcome || outcome->late) {
        logger().error("❌ GrammarEngine.lint() > grammar abandoned after %lld ms", millisecondsSince(start));
        return std::nullopt;
    }
    return std::move(outcome->lints);
}

}  // namespace LocalBackend
