#include "Orthova_for_Desktop/Seams/WidgetController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInWidgetController final : public WidgetController {
public:
    void start() override { m_notBuiltYet("start()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("WidgetController")};
};
}  // namespace

std::shared_ptr<WidgetController> WidgetController::makeStandIn() {
    return std::make_shared<StandInWidgetController>();
}

}  // namespace Orthova
