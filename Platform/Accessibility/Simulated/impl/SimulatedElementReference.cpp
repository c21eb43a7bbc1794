#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"

#include <atomic>
#include <functional>

namespace Platform {

bool SimulatedElementReference::isEqual(const AXElementReference &other) const {
    const auto *simulated = dynamic_cast<const SimulatedElementReference *>(&other);
    return simulated && simulated->node == node;
}

std::size_t SimulatedElementReference::hash() const { return std::hash<uint64_t>()(node); }

QString SimulatedElementReference::description() const {
    return QStringLiteral("<AXUIElement #%1> {pid=%2}").arg(node).arg(pid);
}

AXUIElement simulatedElement(uint64_t node, pid_t pid) {
    return AXUIElement(std::make_shared<const SimulatedElementReference>(node, pid));
}

uint64_t newSimulatedNodeNumber() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace Platform
