#include "Platform/Accessibility/Simulated/SimulatedWebText.h"

#include "Platform/Accessibility/Simulated/SimulatedNode.h"

#include <QSet>

namespace Platform {

namespace {
const QString staticTextRole = QStringLiteral("AXStaticText");

QString ownText(const SimulatedNode &node) {
    if (node.text)
        return *node.text;
    const AXAttributeValue stored = node.attributes.value(QStringLiteral("AXValue"));
    const QString *text = stored.get<QString>();
    return text ? *text : QString();
}

void append(const SimulatedNode &node, const std::function<const SimulatedNode *(uint64_t)> &lookup,
            QSet<uint64_t> &seen, SimulatedWebText &result) {
    const int64_t start = result.text.size();
    if (node.role == staticTextRole)
        result.text += ownText(node);
    for (const uint64_t child : node.children) {
        const SimulatedNode *found = lookup(child);
        if (found && !seen.contains(child)) {
            seen.insert(child);
            append(*found, lookup, seen, result);
        }
    }
    result.spans.insert(node.id, CFRange{start, result.text.size() - start});
}
}  // namespace

SimulatedWebText flattenWebArea(const SimulatedNode &webArea,
                                const std::function<const SimulatedNode *(uint64_t)> &lookup) {
    SimulatedWebText result;
    QSet<uint64_t> seen{webArea.id};
    for (const uint64_t child : webArea.children) {
        const SimulatedNode *found = lookup(child);
        if (found && !seen.contains(child)) {
            seen.insert(child);
            append(*found, lookup, seen, result);
        }
    }
    return result;
}

}  // namespace Platform
