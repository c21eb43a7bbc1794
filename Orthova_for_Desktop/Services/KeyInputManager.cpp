#include "Orthova_for_Desktop/Services/KeyInputManager.h"

namespace {
// Writes nothing yet, so no change count is its own.
class StandInKeyInputManager final : public KeyInputManager {
public:
    QSet<qint64> ownPasteboardChangeCounts() const override { return {}; }
};
}  // namespace

ServiceSlot<KeyInputManager> &KeyInputManager::slot() {
    static ServiceSlot<KeyInputManager> instance(
        []() -> std::shared_ptr<KeyInputManager> { return std::make_shared<StandInKeyInputManager>(); });
    return instance;
}

KeyInputManager &KeyInputManager::shared() { return *slot().get(); }
