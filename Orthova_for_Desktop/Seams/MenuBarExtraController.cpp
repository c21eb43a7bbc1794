#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// No item in the menu bar, and a popover that is never shown.
class StandInMenuBarExtraController final : public MenuBarExtraController {
public:
    void setup() override { m_notBuiltYet("setup()"); }
    void showPopover() override { m_notBuiltYet("showPopover()"); }
    Popover &popover() override { return m_popover; }

private:
    class StandInPopover final : public Popover {
    public:
        explicit StandInPopover(NotBuiltYet &notBuiltYet) : m_notBuiltYet(notBuiltYet) {}
        bool isShown() const override { return false; }
        void close() override { m_notBuiltYet("popover.close()"); }

    private:
        NotBuiltYet &m_notBuiltYet;
    };

    NotBuiltYet m_notBuiltYet{QStringLiteral("MenuBarExtraController")};
    StandInPopover m_popover{m_notBuiltYet};
};
}  // namespace

void MenuBarExtraController::closePopover() {
    if (popoverAlignmentTask)
        popoverAlignmentTask->cancel();
    popoverAlignmentTask.reset();
    popover().close();
}

std::shared_ptr<MenuBarExtraController> MenuBarExtraController::makeStandIn() {
    return std::make_shared<StandInMenuBarExtraController>();
}

}  // namespace Orthova
