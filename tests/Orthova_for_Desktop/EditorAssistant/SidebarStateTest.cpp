#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

OVCore::TextError sidebarStateMatch(const QString &id, std::int64_t start) {
    OVCore::TextError match;
    match.id = id;
    match.start = start;
    match.length = 3;
    match.originalPhrase = QStringLiteral("teh");
    return match;
}

TEST(SidebarState, StartsOnTheWritingTabWithoutSelection) {
    const EditorAssistantState state{{}};
    EXPECT_EQ(state.selectedTab.value(), EditorAssistantTab::writing);
    EXPECT_FALSE(state.selectedProposal.value().has_value());
    EXPECT_EQ(EditorAssistantTab(EditorAssistantTab::aiChat).rawValue(), "aiChat");
    EXPECT_EQ(EditorAssistantTab::fromRawValue(u"writing"), EditorAssistantTab::writing);
    EXPECT_EQ(EditorAssistantTab::allCases().size(), 2);
}

TEST(SidebarState, SelectionsCompareByIdAndEveryAssignmentPublishes) {
    EditorAssistantState state{{}};
    int deliveries = 0;
    QObject subscriber;
    state.selectedProposal.subscribe(&subscriber, [&](const std::optional<OVCore::TextError> &) { ++deliveries; });

    state.selectedProposal.set(sidebarStateMatch(QStringLiteral("a"), 4));
    // The same id elsewhere (a later check) is the same selection.
    EXPECT_TRUE(state.isSelected(sidebarStateMatch(QStringLiteral("a"), 10)));
    // Equal spans and texts under another id are not.
    const OVCore::TextError other = sidebarStateMatch(QStringLiteral("b"), 4);
    EXPECT_FALSE(state.isSelected(other));

    state.selectedProposal.set(other);
    EXPECT_TRUE(state.isSelected(other));
    // The same match again publishes too.
    state.selectedProposal.set(other);
    EXPECT_EQ(deliveries, 4);
    state.selectedProposal.set(std::nullopt);
    EXPECT_FALSE(state.isSelected(other));
}

}  // namespace
