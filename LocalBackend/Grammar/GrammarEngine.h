#pragma once

#include "LocalBackend/Grammar/GrammarLint.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace LocalBackend {

class HarperScript;

enum class GrammarState {
    loading,
    ready,
    unavailable
};

// "loading", "ready" or "unavailable", as the health route says.
const char *grammarStateName(GrammarState state);

// Harper for English grammar: one instance per asset folder and process, shared by every
// request. It loads in the background on the JSActor thread, and every lint runs there, one
// at a time. Callable from any thread but the JSActor's.
class GrammarEngine {
public:
    struct Assets {
        QString scriptFile;  // the bundled grammar script
        QString binaryFile;  // Harper's WebAssembly binary
        // The binary's data as its memory holds it once instantiated (LocalBackend's build makes
        // it of the pinned binary); a binary it does not match keeps its pages resident.
        QString dataImageFile;
    };

    // The longest a request waits for its lint.
    static constexpr std::chrono::milliseconds lintTimeout{2000};

    // The dist folder of the pinned Harper package that scripts/install-deps installs.
    static QString defaultHarperFolder();
    // The assets of Harper's dist folder.
    static Assets assetsIn(const QString &harperFolder);
    // The process's engine for these assets; the first call starts loading it, loadAfter later.
    static std::shared_ptr<GrammarEngine> shared(const Assets &assets, std::chrono::milliseconds loadAfter = {});

    // What a lint takes from the lints before it: the sentences linted before are not linted
    // again, or nothing, every text linted whole as Harper alone lints it (what tests hold the
    // kept sentences against).
    enum class Reuse {
        sentences,
        nothing
    };

    // A separate engine that starts loading at once (benchmarks time it), or loadAfter later (as a
    // slow machine's would: tests hold grammar back).
    explicit GrammarEngine(Assets assets, Reuse reuse = Reuse::sentences, std::chrono::milliseconds loadAfter = {});
    ~GrammarEngine();
    GrammarEngine(const GrammarEngine &) = delete;
    GrammarEngine &operator=(const GrammarEngine &) = delete;

    GrammarState state() const;
    // The state once loading has ended, or loading still after timeout.
    GrammarState waitWhileLoading(std::chrono::milliseconds timeout) const;

    // The lints of text in dialect; nothing when the engine is not ready, the lint raised
    // (logged once) or it did not end within timeout (logged, and left to finish unseen).
    std::optional<std::vector<GrammarLint>> lint(const QString &text, HarperDialect dialect,
                                                 std::chrono::milliseconds timeout = lintTimeout) const;

private:
    struct State;
    void start(std::chrono::milliseconds loadAfter);
    static QCoro::Task<void> load(std::shared_ptr<State> state);

    std::shared_ptr<State> d;
};

}  // namespace LocalBackend
