#include "Orthova_for_Desktop/AICursor/impl/SelectionOfferProvider.h"

#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"

namespace Orthova {

SelectionOfferProvider::SelectionOfferProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor,
                                               OfferLifecycle::SituationMatches rule,
                                               OfferLifecycle::MakeSnapshot makeSnapshot)
    : m_cursor(cursor), m_anchor(std::move(anchor)), m_lifecycle(cursor, std::move(rule), std::move(makeSnapshot)) {
    m_lifecycle.start();
}

SelectionOfferProvider::~SelectionOfferProvider() = default;

std::optional<Platform::TextRange> SelectionOfferProvider::sessionRange() const {
    const std::shared_ptr<SelectionMonitor> selection = SelectionMonitor::shared();
    return selection->isSettled() ? selection->range() : std::nullopt;
}

}  // namespace Orthova
