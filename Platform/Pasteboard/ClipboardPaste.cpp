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

QCoro::Task<bool> ClipboardPaste::grantedWithTheFocusBack(std::function<QCoro::Task<bool>()> answered,
                                                          std::optional<std::int64_t> window,
                                                          std::function<bool(std::int64_t)> inFront) {
    if (!co_await answered())
        co_return false;
    constexpr std::chrono::milliseconds poll{50};
    const auto until = TaskClock::shared()->now() + focusBackWait;
    while (window && !inFront(*window) && TaskClock::shared()->now() < until)
        co_await sleepFor(poll);
    co_return true;
}

std::shared_ptr<ClipboardPaste> ClipboardPaste::makeStandIn() { return std::make_shared<KeysReachEveryWindow>(); }

}  // namespace Platform
