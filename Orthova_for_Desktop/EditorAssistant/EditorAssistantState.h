#pragma once

#include "OVCore/TextError.h"
#include "Platform/Published/Published.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class Checker;
class MatchNavigationHelper;
class ProposalCardController;
class ProposalCardState;

// The sidebar's tabs.
class EditorAssistantTab : public Platform::RawValueEnumeration<EditorAssistantTab> {
public:
    enum Case {
        writing,
        aiChat
    };
    static constexpr std::size_t caseCount = aiChat + 1;

    constexpr EditorAssistantTab(Case value) : m_case(value) {}
    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(EditorAssistantTab, EditorAssistantTab) = default;

private:
    Case m_case;
};

// What the sidebar's views and cards share: the tab shown, the match whose card is expanded, and
// the neighbours they follow. Main thread.
class EditorAssistantState : public QObject {
    Q_OBJECT

public:
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<ProposalCardController> card;
        std::shared_ptr<MatchNavigationHelper> navigation;
    };

    explicit EditorAssistantState(Neighbours neighbours, QObject *parent = nullptr);

    const Neighbours &neighbours() const { return m_neighbours; }

    Platform::Published<EditorAssistantTab> selectedTab{EditorAssistantTab::writing};
    // TextError's == compares spans and texts, not identity, so every assignment publishes and
    // selections compare by id (isSelected).
    Platform::Published<std::optional<OVCore::TextError>> selectedProposal{std::nullopt,
                                                                           Platform::Publication::everyAssignment};

    // Whether match is the selected one: the same id.
    bool isSelected(const OVCore::TextError &match) const;

private:
    Neighbours m_neighbours;
};

}  // namespace Orthova
