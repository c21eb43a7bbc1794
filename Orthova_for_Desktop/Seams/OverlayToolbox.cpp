#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"

namespace Orthova {

namespace {
class ClosedToolbox final : public OverlayToolbox {
public:
    double lastAbsorbedClickTimestamp() const override { return 0; }
    void open(QSizeF) override {}
    void resize(QSizeF) override {}
    void dismiss() override {}
    void hide() override {}
};
}  // namespace

std::shared_ptr<OverlayToolbox> OverlayToolbox::makeStandIn() { return std::make_shared<ClosedToolbox>(); }

}  // namespace Orthova
