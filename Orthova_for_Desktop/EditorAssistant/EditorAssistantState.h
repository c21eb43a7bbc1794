#pragma once

#include "OVCore/TextError.h"
#include "Platform/Published/Published.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QObject>

#include <cstddef>
#include <optional>

namespace Orthova {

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

// What the sidebar's views and cards share: the tab shown and the match whose card is expanded.
// Main thread.
class EditorAssistantState : public QObject {
    Q_OBJECT

public:
    explicit EditorAssistantState(QObject *parent = nullptr);

    Platform::Published<EditorAssistantTab> selectedTab{EditorAssistantTab::writing};
    // TextError's == compares spans and texts, not identity, so every assignment publishes and
    // selections compare by id (isSelected).
    Platform::Published<std::optional<OVCore::TextError>> selectedProposal{std::nullopt,
                                                                           Platform::Publication::everyAssignment};

    // Whether match is the selected one: the same id.
    bool isSelected(const OVCore::TextError &match) const;
};

}  // namespace Orthova
