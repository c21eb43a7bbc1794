#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInApplicationMenu final : public ApplicationMenu {
public:
    void attach(QWidget &) override { m_notBuiltYet("attach(window:)"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("ApplicationMenu")};
};
}  // namespace

std::shared_ptr<ApplicationMenu> ApplicationMenu::makeStandIn() { return std::make_shared<StandInApplicationMenu>(); }

}  // namespace Orthova
