#include "Platform/Accessibility/AtSpi/AtSpiDesktopTrees_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

namespace Platform {

namespace {
AtspiAccessible *objectOf(const AXUIElement &element) {
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    return reference ? reference->accessible() : nullptr;
}
}  // namespace

std::optional<QString> AtSpiDesktopTextTree::leafText(const AXUIElement &element) {
    const AtSpiDesktop::Reached reached = m_desktop.within(element);
    if (!reached.object)
        return std::nullopt;
    if (reached.run >= 0)
        return m_desktop.runText(reached);
    const QString role = m_desktop.roleName(reached.object);
    const bool textWidget = role == u"AXTextField" || role == u"AXTextArea";
    if (role != u"AXStaticText" && !(textWidget && !m_desktop.hasHypertext(reached.object)))
        return std::nullopt;
    try {
        return m_desktop.textOf(reached.object, reached.pid).text();
    } catch (const AtSpiFailure &failure) {
        // A label without a text interface shows its name.
        if (failure.error != AXError::attributeUnsupported)
            throw;
        GError *error = nullptr;
        QString name = takeText(atspi_accessible_get_name(reached.object, &error));
        m_desktop.check(error);
        return name;
    }
}

std::vector<AXUIElement> AtSpiDesktopTextTree::children(const AXUIElement &element) {
    const AtSpiDesktop::Reached reached = m_desktop.within(element);
    if (!reached.object || reached.run >= 0)
        return {};
    return m_desktop.childElements(reached.pid, reached.object);
}

std::optional<AtSpiSearchTree::States> AtSpiDesktopSearchTree::states(const AXUIElement &element) {
    AtspiAccessible *object = objectOf(element);
    if (!object)
        return std::nullopt;
    const GOwned<AtspiStateSet> states(atspi_accessible_get_state_set(object));
    ++m_desktop.m_requests;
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
    std::vector<AXUIElement> children;
    for (AtspiAccessible *child : m_desktop.childObjects(object)) {
        children.push_back(m_desktop.handle(m_pid, child));
        g_object_unref(child);
    }
    return children;
}

std::optional<std::vector<AXUIElement>> AtSpiDesktopSearchTree::matchFocused(const AXUIElement &root) {
    AtspiAccessible *object = objectOf(root);
    const GOwned<AtspiCollection> collection(object ? atspi_accessible_get_collection_iface(object) : nullptr);
    ++m_desktop.m_requests;
    if (!collection)
        return std::nullopt;
    const GOwned<AtspiStateSet> focused(atspi_state_set_new(nullptr));
    atspi_state_set_add(focused.get(), ATSPI_STATE_FOCUSED);
    const GOwned<AtspiMatchRule> rule(
        atspi_match_rule_new(focused.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL, nullptr,
                             ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL, FALSE));
    GError *error = nullptr;
    GArray *found = atspi_collection_get_matches(collection.get(), rule.get(), ATSPI_Collection_SORT_ORDER_CANONICAL, 1,
                                                 TRUE, &error);
    try {
        m_desktop.check(error);
    } catch (const AtSpiFailure &failure) {
        // Offered but not answered: search by hand.
        if (failure.error == AXError::attributeUnsupported || failure.error == AXError::failure)
            return std::nullopt;
        throw;
    }
    std::vector<AXUIElement> matches;
    for (guint index = 0; found && index < found->len; ++index) {
        AtspiAccessible *match = g_array_index(found, AtspiAccessible *, index);
        matches.push_back(m_desktop.handle(m_pid, match));
        g_object_unref(match);
    }
    if (found)
        g_array_free(found, TRUE);
    return matches;
}

}  // namespace Platform
