#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInGlobalShortcutHandlers final : public GlobalShortcutHandlers {
public:
    void openInEditor() override { m_notBuiltYet("openInEditor()"); }
    void paraphrasingOpen() override { m_notBuiltYet("paraphrasingOpen()"); }
    void correctionOpen() override { m_notBuiltYet("correctionOpen()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("GlobalShortcutHandlers")};
};
}  // namespace

std::shared_ptr<GlobalShortcutHandlers> GlobalShortcutHandlers::makeStandIn() {
    return std::make_shared<StandInGlobalShortcutHandlers>();
}

}  // namespace Orthova
