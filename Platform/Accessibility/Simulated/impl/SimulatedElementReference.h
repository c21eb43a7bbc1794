#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <sys/types.h>

#include <cstdint>

namespace Platform {

// An element of the simulated desktop: the identity of one node, unique in the process.
class SimulatedElementReference : public AXElementReference {
public:
    SimulatedElementReference(uint64_t node, pid_t pid) : node(node), pid(pid) {}

    bool isEqual(const AXElementReference &other) const override;
    std::size_t hash() const override;
    QString description() const override;

    const uint64_t node;
    const pid_t pid;  // for the description only; the node knows its process
};

AXUIElement simulatedElement(uint64_t node, pid_t pid);
// Node numbers are unique in the process, so the handles of two desktops never meet.
uint64_t newSimulatedNodeNumber();

}  // namespace Platform
