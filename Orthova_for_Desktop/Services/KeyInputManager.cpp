#include "Orthova_for_Desktop/Services/KeyInputManager.h"

namespace Orthova {

using namespace Platform;

namespace {
// Writes nothing yet, so no change count is its own.
class StandInKeyInputManager final : public KeyInputManager {
public:
    QSet<qint64> ownPasteboardChangeCounts() const override { return {}; }
};
}  // namespace

std::shared_ptr<KeyInputManager> KeyInputManager::makeStandIn() { return std::make_shared<StandInKeyInputManager>(); }

}  // namespace Orthova
