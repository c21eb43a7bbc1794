#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

QString AXMonitor::Focus::description() const {
    return QStringLiteral("{%1 in %2 (%3)}")
        .arg(role.value_or(QStringLiteral("no role")), app.appInfo.bundleID,
             supportsChecking ? QStringLiteral("supported") : QStringLiteral("unsupported"));
}

namespace {
// A monitor that never sees a focused element.
class StandInAXMonitor final : public AXMonitor {
public:
    void updateFocus(const std::optional<AXUIElement> &, const std::optional<QString> &,
                     const std::optional<RunningApplication> &) override {
        m_notBuiltYet("updateFocus(element:bundleID:app:)");
    }
    void resetFocusElement() override { m_notBuiltYet("resetFocusElement()"); }
    void triggerFocusChangeNotification() override { m_notBuiltYet("triggerFocusChangeNotification()"); }
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override {
        m_notBuiltYet("updateActiveAppWhenFocusAvailable()");
        co_return;
    }
    void handleClick() override { m_notBuiltYet("handleClick()"); }
    void handleDragEnd() override { m_notBuiltYet("handleDragEnd()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("AXMonitor")};
};
}  // namespace

std::shared_ptr<AXMonitor> AXMonitor::makeStandIn() { return std::make_shared<StandInAXMonitor>(); }

}  // namespace Orthova

#include "moc_AXMonitor.cpp"
