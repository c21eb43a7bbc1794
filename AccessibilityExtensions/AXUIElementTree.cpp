#include "AccessibilityExtensions/AXUIElementTree.h"

#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/impl/DecimalMagnitude.h"

#include <QHashFunctions>

#include <algorithm>

using namespace Platform;

namespace AccessibilityExtensions {

namespace {
constexpr int firstDescendantLevels = 10;

// A limit that the walk's depth can reach; any other walk runs under a guard.
bool reachable(std::optional<int> maxDepth, int depth) { return maxDepth && *maxDepth >= depth; }

bool atLimit(std::optional<int> maxDepth, int depth) { return maxDepth && depth == *maxDepth; }

std::vector<AXUIElement> ancestorChain(const AXUIElement &element, const char *operation) {
    AXTreeWalkGuard guard(operation);
    guard.admit(element, 0);
    std::vector<AXUIElement> chain;
    for (std::optional<AXUIElement> current = parent(element); current && guard.admit(*current, int(chain.size()) + 1);
         current = parent(*current))
        chain.push_back(*current);
    return chain;
}

std::optional<AXUIElement> closestAncestorWalk(const AXUIElement &element, std::optional<int> maxDepth,
                                               const AXElementPredicate &matches, const char *operation) {
    if (matches(element))
        return element;
    const bool limited = maxDepth && *maxDepth > 0;
    std::optional<AXTreeWalkGuard> guard;
    if (!limited) {
        guard.emplace(operation);
        guard->admit(element, 0);
    }
    int examined = 1;
    for (std::optional<AXUIElement> current = parent(element); current; current = parent(*current), ++examined) {
        if (guard && !guard->admit(*current, examined))
            return std::nullopt;
        if (matches(*current))
            return current;
        if (limited && examined == *maxDepth)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<AXElementAtDepth> searchDescendant(const AXUIElement &element, const AXElementPredicate &matches,
                                                 int depth, std::optional<int> maxDepth, bool skipSelf,
                                                 AXTreeWalkGuard *guard) {
    if (guard && !guard->admit(element, depth))
        return std::nullopt;
    if (!skipSelf && matches(element))
        return AXElementAtDepth{element, depth};
    if (atLimit(maxDepth, depth))
        return std::nullopt;
    const std::vector<AXUIElement> below = children(element);
    for (const AXUIElement &child : below)
        if (matches(child))
            return AXElementAtDepth{child, depth + 1};
    std::vector<AXElementAtDepth> found;
    for (const AXUIElement &child : below)
        if (auto match = searchDescendant(child, matches, depth + 1, maxDepth, false, guard))
            found.push_back(*match);
    std::stable_sort(found.begin(), found.end(),
                     [](const AXElementAtDepth &a, const AXElementAtDepth &b) { return a.depth < b.depth; });
    return found.empty() ? std::nullopt : std::optional(found.front());
}

void collectWithRole(const AXUIElement &element, const QString &role, int depth, std::optional<int> maxDepth,
                     AXTreeWalkGuard *guard, std::vector<AXUIElement> &found) {
    if (guard && !guard->admit(element, depth))
        return;
    if (hasRole(element, role))
        found.push_back(element);
    if (atLimit(maxDepth, depth))
        return;
    for (const AXUIElement &child : children(element))
        collectWithRole(child, role, depth + 1, maxDepth, guard, found);
}

void collectDescendants(const AXUIElement &element, int depth, std::optional<int> maxDepth, AXTreeWalkGuard *guard,
                        std::vector<AXUIElement> &found) {
    const std::vector<AXUIElement> below = children(element);
    found.insert(found.end(), below.begin(), below.end());
    if (atLimit(maxDepth, depth))
        return;
    for (const AXUIElement &child : below) {
        if (guard && !guard->admit(child, depth + 1))
            return;
        collectDescendants(child, depth + 1, maxDepth, guard, found);
    }
}

bool holdsMatch(const AXUIElement &element, const AXElementPredicate &matches, int depth, AXTreeWalkGuard &guard) {
    if (!guard.admit(element, depth))
        return false;
    if (matches(element))
        return true;
    for (const AXUIElement &child : children(element))
        if (holdsMatch(child, matches, depth + 1, guard))
            return true;
    return false;
}

void describe(const AXUIElement &element, int depth, AXTreeWalkGuard &guard, QString &text) {
    if (!guard.admit(element, depth))
        return;
    text += QString(depth * 2, QLatin1Char(' ')) + QLatin1Char(' ') +
            role(element).value_or(QStringLiteral("No role")) + QLatin1Char('\n');
    for (const AXUIElement &child : children(element))
        describe(child, depth + 1, guard, text);
}

AXElementPredicate roleTest(const QString &role) {
    return [role](const AXUIElement &candidate) { return hasRole(candidate, role); };
}
}  // namespace

std::optional<AXUIElement> parent(const AXUIElement &element) {
    return getAttribute<AXUIElement>(element, QStringLiteral("AXParent"));
}

std::vector<AXUIElement> children(const AXUIElement &element) {
    return getAttribute<std::vector<AXUIElement>>(element, QStringLiteral("AXChildren"))
        .value_or(std::vector<AXUIElement>{});
}

bool hasChildren(const AXUIElement &element) { return !children(element).empty(); }

std::vector<AXUIElement> ancestors(const AXUIElement &element) { return ancestorChain(element, "ancestors"); }

std::optional<AXUIElement> closestAncestor(const AXUIElement &element, const QString &role,
                                           std::optional<int> maxDepth) {
    return closestAncestorWalk(element, maxDepth, roleTest(role), "closestAncestor(withRole:maxDepth:)");
}

std::optional<AXUIElement> closestAncestor(const AXUIElement &element, std::optional<int> maxDepth,
                                           const AXElementPredicate &predicate) {
    return closestAncestorWalk(element, maxDepth, predicate, "closestAncestor(maxDepth:where:)");
}

std::optional<AXUIElement> firstDescendant(const AXUIElement &element, const QString &role) {
    const auto match = firstDescendant(element, role, 0, firstDescendantLevels);
    return match ? std::optional(match->element) : std::nullopt;
}

std::optional<AXElementAtDepth> firstDescendant(const AXUIElement &element, const QString &role, int depth,
                                                std::optional<int> maxDepth, bool skipSelf) {
    std::optional<AXTreeWalkGuard> guard;
    if (!reachable(maxDepth, depth))
        guard.emplace("firstDescendant(withRole:depth:maxDepth:)");
    return searchDescendant(element, roleTest(role), depth, maxDepth, skipSelf, guard ? &*guard : nullptr);
}

std::optional<AXElementAtDepth> firstDescendant(const AXUIElement &element, const AXElementPredicate &predicate,
                                                int depth, std::optional<int> maxDepth, bool skipSelf) {
    std::optional<AXTreeWalkGuard> guard;
    if (!reachable(maxDepth, depth))
        guard.emplace("firstDescendant(where:depth:maxDepth:)");
    return searchDescendant(element, predicate, depth, maxDepth, skipSelf, guard ? &*guard : nullptr);
}

std::vector<AXUIElement> elements(const AXUIElement &element, const QString &role, int depth,
                                  std::optional<int> maxDepth) {
    std::optional<AXTreeWalkGuard> guard;
    if (!reachable(maxDepth, depth))
        guard.emplace("elements(withRole:depth:maxDepth:)");
    std::vector<AXUIElement> found;
    collectWithRole(element, role, depth, maxDepth, guard ? &*guard : nullptr, found);
    return found;
}

std::vector<AXUIElement> descendants(const AXUIElement &element, int depth, std::optional<int> maxDepth) {
    std::optional<AXTreeWalkGuard> guard;
    if (!reachable(maxDepth, depth)) {
        guard.emplace("descendants(depth:maxDepth:)");
        guard->admit(element, depth);
    }
    std::vector<AXUIElement> found;
    collectDescendants(element, depth, maxDepth, guard ? &*guard : nullptr, found);
    return found;
}

std::optional<AXUIElement> childContainingDescendant(const AXUIElement &element, const AXElementPredicate &predicate) {
    if (predicate(element))
        return element;
    AXTreeWalkGuard guard("childContainingDescendant(where:)");
    guard.admit(element, 0);
    for (const AXUIElement &child : children(element))
        if (holdsMatch(child, predicate, 1, guard))
            return child;
    return std::nullopt;
}

std::optional<AXUIElement> nextContentSibling(const AXUIElement &element) {
    return getAttribute<AXUIElement>(element, QStringLiteral("AXNextContentSibling"));
}

std::optional<AXUIElement> previousContentSibling(const AXUIElement &element) {
    return getAttribute<AXUIElement>(element, QStringLiteral("AXPreviousContentSibling"));
}

namespace {
std::optional<AXUIElement> focusedApplication() {
    return getAttribute<AXUIElement>(AXBackend::shared()->createSystemWide(), QStringLiteral("AXFocusedApplication"));
}
}  // namespace

std::optional<AXUIElement> focusedElement() {
    const std::optional<AXUIElement> application = focusedApplication();
    return application ? getAttribute<AXUIElement>(*application, QStringLiteral("AXFocusedUIElement")) : std::nullopt;
}

std::optional<AXUIElement> systemFocusedWindow() {
    const std::optional<AXUIElement> application = focusedApplication();
    return application ? getAttribute<AXUIElement>(*application, QStringLiteral("AXFocusedWindow")) : std::nullopt;
}

std::optional<uint32_t> systemFocusedWindowID() {
    const std::optional<AXUIElement> focused = systemFocusedWindow();
    return focused ? x11WindowId(*focused) : std::nullopt;
}

QString ancestorHashIdentifier(const AXUIElement &element) {
    std::vector<std::size_t> hashes;
    for (const AXUIElement &ancestor : ancestorChain(element, "ancestorHashIdentifier"))
        hashes.push_back(ancestor.hash());
    const std::size_t hash = qHashRange(hashes.begin(), hashes.end(), QHashSeed::globalSeed());
    return decimalMagnitude(int64_t(hash));
}

QString rolePathDescription(const AXUIElement &element) {
    const std::optional<QString> ownRole = role(element);
    if (ownRole == QStringLiteral("AXApplication"))
        return element.description() + QStringLiteral(" role:") + *ownRole;
    const std::vector<AXUIElement> chain = ancestorChain(element, "rolePathDescription");
    QStringList path;
    for (auto ancestor = chain.rbegin(); ancestor != chain.rend(); ++ancestor)
        path.append(role(*ancestor).value_or(QStringLiteral("nil")));
    return element.description() + QStringLiteral("\nrole:") + ownRole.value_or(QStringLiteral("<nil>")) +
           QStringLiteral("\nat: ") + path.join(QLatin1Char('/')) + QStringLiteral("\ntext:<private>");
}

QString treeDescription(const AXUIElement &element) {
    AXTreeWalkGuard guard("treeDescription");
    QString text;
    describe(element, 0, guard, text);
    return text;
}

}  // namespace AccessibilityExtensions
