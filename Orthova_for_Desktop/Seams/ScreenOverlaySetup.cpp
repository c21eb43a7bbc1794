#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInScreenOverlaySetup final : public ScreenOverlaySetup {
public:
    void setup(const QString &, FrameProvider, FrameProvider, ContentProvider) override {
        m_notBuiltYet("setup(productName:focusFrame:aiCursor:content:)");
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("ScreenOverlay")};
};
}  // namespace

std::shared_ptr<ScreenOverlaySetup> ScreenOverlaySetup::makeStandIn() {
    return std::make_shared<StandInScreenOverlaySetup>();
}

}  // namespace Orthova
