#pragma once

#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextLayout.h"
#include "Platform/Workspace/RunningApplicationState.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// One element of a simulated application, as the desktop stores it. Parent and children are
// node numbers, so a test may make them loop.
struct SimulatedNode {
    uint64_t id = 0;
    pid_t pid = 0;
    std::optional<QString> role;
    std::optional<uint64_t> parent;
    std::vector<uint64_t> children;
    QHash<QString, AXAttributeValue> attributes;  // given values; they win over computed ones
    QStringList actions;
    std::optional<QRectF> frame;
    std::optional<QString> text;
    TextRange selection;
    // Where a host that keeps its caret apart from a written selection has it.
    std::optional<int64_t> strandedCaret;
    std::pair<int64_t, int64_t> markerSelection{0, 0};  // start and end index; may run backwards
    double scrollOffset = 0;
    std::optional<uint32_t> windowNumber;
    bool miniaturized = false;
    mutable std::shared_ptr<const SimulatedTextLayout> layout;  // built on demand, dropped on change
};

// One running simulated application.
struct SimulatedApplication {
    uint64_t root = 0;
    std::vector<uint64_t> windows;
    std::vector<uint64_t> nodes;  // every node it owns, the root included
    std::optional<uint64_t> focused;
    std::shared_ptr<RunningApplicationState> state;
};

}  // namespace Platform
