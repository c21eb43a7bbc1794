#pragma once

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace Platform {

// The simulated desktop's elements and applications, and what an element answers when read:
// its stored and computed attributes, its text, layout and a web area's markers. Changes,
// notifications, admission and injected errors are SimulatedDesktop's, which holds the lock.
class SimulatedTree {
public:
    SimulatedTree();

    SimulatedNode *node(uint64_t id);
    const SimulatedNode *node(uint64_t id) const;
    SimulatedNode *node(const AXUIElement &element);
    const SimulatedNode *node(const AXUIElement &element) const;
    // Throws std::invalid_argument for an element that is no node of this tree.
    SimulatedNode &requireNode(const AXUIElement &element);
    AXUIElement handle(const SimulatedNode &node) const;
    SimulatedApplication *application(pid_t pid);
    const SimulatedApplication *application(pid_t pid) const;
    uint64_t newNode(pid_t pid, const std::optional<QString> &role, std::optional<uint64_t> parent);
    const SimulatedNode *windowOf(const SimulatedNode &node) const;

    bool isWebArea(const SimulatedNode &node) const;
    // The text an element shows: its own, or the flattened text of a web area.
    std::optional<QString> shownText(const SimulatedNode &node) const;
    std::shared_ptr<const SimulatedTextLayout> layout(const SimulatedNode &node) const;
    // An attribute of an element (null: the system-wide one): its stored value, else the computed one.
    AXResult<AXAttributeValue> attribute(const SimulatedNode *node, const QString &attribute) const;
    AXResult<AXAttributeValue> parameterizedAttribute(const SimulatedNode &node, const QString &attribute,
                                                      const AXAttributeValue &parameter) const;
    // The names an element (null: the system-wide one) answers.
    QStringList attributeNames(const SimulatedNode *node) const;
    QStringList parameterizedAttributeNames(const SimulatedNode *node) const;

    const uint64_t systemWide;
    std::unordered_map<uint64_t, SimulatedNode> nodes;
    std::map<pid_t, SimulatedApplication> applications;
    std::optional<pid_t> frontmost;
    QSizeF cellSize{8, 16};
    std::map<std::tuple<uint64_t, int64_t, int64_t>, QRectF> boundsOverrides;

private:
    AXResult<AXAttributeValue> systemWideAttribute(const QString &attribute) const;
    AXResult<AXAttributeValue> computedAttribute(const SimulatedNode &node, const QString &attribute) const;
    std::optional<QRectF> overriddenBounds(uint64_t node, TextRange range) const;
    AXResult<AXAttributeValue> markerAttribute(const SimulatedNode &node, const QString &attribute,
                                               const AXAttributeValue &parameter) const;
};

// The text range a parameter or a written value holds, or nothing.
std::optional<TextRange> simulatedTextRange(const AXAttributeValue &value);
// Whether the range lies inside a text of that length.
bool liesInside(TextRange range, int64_t length);

}  // namespace Platform
