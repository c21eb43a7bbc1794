#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"

namespace Orthova {

QStringView EditorAssistantTab::rawValueOf(Case value) {
    switch (value) {
    case writing:
        return u"writing";
    case aiChat:
        return u"aiChat";
    }
    return u"writing";
}

EditorAssistantState::EditorAssistantState(Neighbours neighbours, QObject *parent)
    : QObject(parent), m_neighbours(std::move(neighbours)) {}

bool EditorAssistantState::isSelected(const OVCore::TextError &match) const {
    const std::optional<OVCore::TextError> selected = selectedProposal.value();
    return selected && selected->id == match.id;
}

}  // namespace Orthova

#include "moc_EditorAssistantState.cpp"
