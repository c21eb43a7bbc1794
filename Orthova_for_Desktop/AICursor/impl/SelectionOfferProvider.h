#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferLifecycle.h"

#include <memory>

namespace Orthova {

// What the two selection offers share: the active-selection anchor, a lifecycle over the
// selection and the settled selection as the session's range. Main actor.
class SelectionOfferProvider : public AICursorContentProvider {
public:
    ~SelectionOfferProvider() override;

    AICursorAnchor &anchor() const override { return *m_anchor; }
    bool isVisible() const override { return m_lifecycle.visible(); }
    // The selection once it is settled.
    std::optional<Platform::TextRange> sessionRange() const override;

    OfferLifecycle &lifecycle() { return m_lifecycle; }

protected:
    SelectionOfferProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor,
                           OfferLifecycle::SituationMatches rule, OfferLifecycle::MakeSnapshot makeSnapshot);

    AICursorCore &m_cursor;

private:
    std::shared_ptr<AICursorAnchor> m_anchor;
    OfferLifecycle m_lifecycle;
};

}  // namespace Orthova
