#include "Platform/Accessibility/AtSpi/AtSpiDesktopSearch_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"

namespace Platform {

namespace {
AtspiAccessible *objectOf(const AXUIElement &element) {
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    return reference ? reference->accessible() : nullptr;
}
}  // namespace

std::optional<AtSpiSearchTree::States> AtSpiDesktopSearchTree::states(const AXUIElement &element) {
    AtspiAccessible *object = objectOf(element);
    if (!object)
        return std::nullopt;
    const AtSpiRef<AtspiStateSet> states(atspi_accessible_get_state_set(object));
    m_reader.count();
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        return std::nullopt;
    return States{atspi_state_set_contains(states.get(), ATSPI_STATE_FOCUSED) != 0,
                  atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING) != 0,
                  atspi_state_set_contains(states.get(), ATSPI_STATE_MANAGES_DESCENDANTS) != 0,
                  atspi_state_set_contains(states.get(), ATSPI_STATE_VISIBLE) != 0};
}

std::vector<AXUIElement> AtSpiDesktopSearchTree::children(const AXUIElement &element) {
    AtspiAccessible *object = objectOf(element);
    if (!object)
        return {};
    return m_reader.handles(m_reader.children(object));
}

std::optional<std::vector<AXUIElement>> AtSpiDesktopSearchTree::matchFocused(const AXUIElement &root) {
    AtspiAccessible *object = objectOf(root);
    const AtSpiRef<AtspiCollection> collection(object ? atspi_accessible_get_collection_iface(object) : nullptr);
    m_reader.count();
    if (!collection)
        return std::nullopt;
    const AtSpiRef<AtspiStateSet> focused(atspi_state_set_new(nullptr));
    atspi_state_set_add(focused.get(), ATSPI_STATE_FOCUSED);
    const AtSpiRef<AtspiMatchRule> rule(
        atspi_match_rule_new(focused.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL, nullptr,
                             ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL, FALSE));
    GError *error = nullptr;
    GArray *found = atspi_collection_get_matches(collection.get(), rule.get(), ATSPI_Collection_SORT_ORDER_CANONICAL, 1,
                                                 TRUE, &error);
    try {
        m_reader.check(error);
    } catch (const AtSpiFailure &failure) {
        // Offered but not answered: search by hand.
        if (failure.error == AXError::attributeUnsupported || failure.error == AXError::failure)
            return std::nullopt;
        throw;
    }
    std::vector<AtSpiAccessibleRef> matches;
    for (guint index = 0; found && index < found->len; ++index)
        matches.emplace_back(g_array_index(found, AtspiAccessible *, index));
    if (found)
        g_array_free(found, TRUE);
    return m_reader.handles(matches);
}

std::optional<AXUIElement> focusedElement(AtSpiReader &reader, AtspiAccessible *application) {
    std::unordered_map<pid_t, AXUIElement> &records = reader.state().focusRecords;
    if (const auto recorded = records.find(reader.pid()); recorded != records.end()) {
        const auto *reference = recorded->second.referenceAs<AtSpiElementReference>();
        try {
            if (reference && reference->accessible() && reader.hasState(reference->accessible(), ATSPI_STATE_FOCUSED))
                return recorded->second;
        } catch (const AtSpiFailure &) {}
        records.erase(recorded);
    }
    const AtSpiAccessibleRef window = reader.activeWindow(application);
    if (!window)
        return std::nullopt;
    AtSpiDesktopSearchTree tree(reader);
    const std::optional<AXUIElement> found = searchFocused(tree, reader.handle(window.get()));
    if (found)
        records.insert_or_assign(reader.pid(), *found);
    return found;
}

}  // namespace Platform
