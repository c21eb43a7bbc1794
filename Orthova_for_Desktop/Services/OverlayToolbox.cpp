#include "Orthova_for_Desktop/Services/OverlayToolbox.h"

namespace Orthova {

namespace {
class ClosedToolbox final : public OverlayToolbox {
public:
    bool isOpen() const override { return false; }
    double lastAbsorbedClickTimestamp() const override { return 0; }
};
}  // namespace

std::shared_ptr<OverlayToolbox> OverlayToolbox::makeStandIn() { return std::make_shared<ClosedToolbox>(); }

}  // namespace Orthova
