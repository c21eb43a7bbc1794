#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInCopyPasteActionMonitor final : public CopyPasteActionMonitor {
public:
    void start() override { m_notBuiltYet("start()"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("CopyPasteActionMonitor")};
};
}  // namespace

std::shared_ptr<CopyPasteActionMonitor> CopyPasteActionMonitor::makeStandIn() {
    return std::make_shared<StandInCopyPasteActionMonitor>();
}

}  // namespace Orthova

#include "moc_CopyPasteActionMonitor.cpp"
