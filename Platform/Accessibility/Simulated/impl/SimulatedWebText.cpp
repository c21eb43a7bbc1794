#include "Platform/Accessibility/Simulated/impl/SimulatedWebText.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"

#include <QSet>

#include <vector>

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

// Walks with a stack of its own: a fixture's tree may nest deeper than the thread's stack.
void appendChildren(const SimulatedNode &root, const std::function<const SimulatedNode *(uint64_t)> &lookup,
                    QSet<uint64_t> &seen, SimulatedWebText &result) {
    struct Visit {
        const SimulatedNode *node;
        std::size_t nextChild;
        int64_t start;
    };
    std::vector<Visit> path{{&root, 0, 0}};
    while (!path.empty()) {
        Visit &visit = path.back();
        if (visit.nextChild < visit.node->children.size()) {
            const uint64_t child = visit.node->children[visit.nextChild++];
            const SimulatedNode *found = lookup(child);
            if (found && !seen.contains(child)) {
                seen.insert(child);
                const int64_t childStart = result.text.size();
                if (found->role == staticTextRole)
                    result.text += ownText(*found);
                path.push_back({found, 0, childStart});
            }
            continue;
        }
        if (path.size() > 1)
            result.spans.insert(visit.node->id, TextRange{visit.start, result.text.size() - visit.start});
        path.pop_back();
    }
}
}  // namespace

SimulatedWebText flattenWebArea(const SimulatedNode &webArea,
                                const std::function<const SimulatedNode *(uint64_t)> &lookup) {
    SimulatedWebText result;
    QSet<uint64_t> seen{webArea.id};
    appendChildren(webArea, lookup, seen, result);
    return result;
}

}  // namespace Platform
