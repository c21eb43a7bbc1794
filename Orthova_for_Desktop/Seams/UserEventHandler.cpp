#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInUserEventHandler final : public UserEventHandler {
public:
    void onClick(const GlobalEvent &, QScreen *) override { m_notBuiltYet("onClick(event:screen:)"); }
    void onMouseDragged(const GlobalEvent &, QScreen *) override { m_notBuiltYet("onMouseDragged(event:screen:)"); }
    void handleClickSideEffects(const AXMonitor::ActiveApp &) override { m_notBuiltYet("handleClickSideEffects(in:)"); }
    void onKeyboardCommand(KeyboardCommand) override { m_notBuiltYet("onKeyboardCommand()"); }
    void onEscape() override { m_notBuiltYet("onEscape()"); }
    void onArrowKeyNavigation() override { m_notBuiltYet("onArrowKeyNavigation()"); }
    void onScrollStart() override { m_notBuiltYet("onScrollStart()"); }
    void onScrollEnd() override { m_notBuiltYet("onScrollEnd()"); }
    void onWindowDragStart() override { m_notBuiltYet("onWindowDragStart()"); }
    void onWindowDragEnd() override { m_notBuiltYet("onWindowDragEnd()"); }
    QCoro::Task<void> onEditorResize() override {
        m_notBuiltYet("onEditorResize()");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("UserEventHandler")};
};
}  // namespace

std::shared_ptr<UserEventHandler> UserEventHandler::makeStandIn() {
    return std::make_shared<StandInUserEventHandler>();
}

}  // namespace Orthova

#include "moc_UserEventHandler.cpp"
