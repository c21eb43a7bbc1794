#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInEditorAssistantController final : public EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return false; }
    void closeFloatingWindow() override { m_notBuiltYet("closeFloatingWindow()"); }
    void clearSelectedProposal() override { m_notBuiltYet("clearSelectedProposal()"); }
    QCoro::Task<void> showAssistant(EditorAssistantOpenSource) override {
        m_notBuiltYet("showAssistant(_:)");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("EditorAssistantController")};
};
}  // namespace

std::shared_ptr<EditorAssistantController> EditorAssistantController::makeStandIn() {
    return std::make_shared<StandInEditorAssistantController>();
}

}  // namespace Orthova
