#include "Orthova_for_Desktop/Seams/KeyInputManager.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Writes nothing, so no change count is its own.
class StandInKeyInputManager final : public KeyInputManager {
public:
    QSet<qint64> ownPasteboardChangeCounts() const override { return {}; }
    void insertWithPasteboard(const QString &, const QString &) override {
        m_notBuiltYet("insertWithPasteboard(_:type:)");
    }
    void insertWithKeyEvent(const QString &) override { m_notBuiltYet("insertWithKeyEvent(_:)"); }
    QCoro::Task<void> moveCursor(int64_t) override {
        m_notBuiltYet("moveCursor(by:)");
        co_return;
    }
    QCoro::Task<void> extendSelection(int64_t) override {
        m_notBuiltYet("extendSelection(by:)");
        co_return;
    }
    QCoro::Task<void> pressPageUp() override {
        m_notBuiltYet("pressPageUp()");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("KeyInputManager")};
};
}  // namespace

std::shared_ptr<KeyInputManager> KeyInputManager::makeStandIn() { return std::make_shared<StandInKeyInputManager>(); }

}  // namespace Orthova
