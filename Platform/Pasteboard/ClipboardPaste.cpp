#include "Platform/Pasteboard/ClipboardPaste.h"

#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

namespace Platform {

namespace {
class KeysReachEveryWindow final : public ClipboardPaste {
public:
    std::optional<std::int64_t> nativeWindowInFront() override { return std::nullopt; }
    Outcome paste(const QString &, std::int64_t) override { return Outcome::failed; }
};
}  // namespace

QCoro::Task<void> ClipboardPaste::waitForTheFocusBack(std::function<bool()> inFront) {
    constexpr std::chrono::milliseconds poll{50};
    const auto until = TaskClock::shared()->now() + focusBackWait;
    while (!inFront() && TaskClock::shared()->now() < until)
        co_await sleepFor(poll);
}

std::shared_ptr<ClipboardPaste> ClipboardPaste::makeStandIn() { return std::make_shared<KeysReachEveryWindow>(); }

}  // namespace Platform
