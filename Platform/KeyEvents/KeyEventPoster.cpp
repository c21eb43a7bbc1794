#include "Platform/KeyEvents/KeyEventPoster.h"

namespace Platform {

namespace {
class StandInKeyEventPoster final : public KeyEventPoster {
public:
    std::optional<KeyEvent> createKeyboardEvent(uint16_t, KeyEventType, bool) override { return std::nullopt; }
    void post(const KeyEvent &) override {}
    void postMouseMoved(QPoint) override {}
};
}  // namespace

std::shared_ptr<KeyEventPoster> KeyEventPoster::makeStandIn() { return std::make_shared<StandInKeyEventPoster>(); }

}  // namespace Platform
