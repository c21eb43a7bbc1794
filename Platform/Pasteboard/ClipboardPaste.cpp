#include "Platform/Pasteboard/ClipboardPaste.h"

namespace Platform {

namespace {
class KeysReachEveryWindow final : public ClipboardPaste {
public:
    std::optional<std::int64_t> nativeWindowInFront() override { return std::nullopt; }
    Outcome paste(const QString &, std::int64_t) override { return Outcome::failed; }
};
}  // namespace

std::shared_ptr<ClipboardPaste> ClipboardPaste::makeStandIn() { return std::make_shared<KeysReachEveryWindow>(); }

}  // namespace Platform
