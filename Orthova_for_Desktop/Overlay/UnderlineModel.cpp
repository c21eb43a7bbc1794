#include "Orthova_for_Desktop/Overlay/UnderlineModel.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Accessibility/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"

namespace Orthova {

UnderlineModel::UnderlineModel(const std::shared_ptr<Checker> &checker, VisibleFrame visibleFrame, QObject *parent)
    : QObject(parent), m_visibleFrame(std::move(visibleFrame)) {
    // A new parse or sentences leave the shown proposals as they are: nothing to lay out again.
    checker->outcome().subscribe(this, [this](const CheckOutcome &outcome) {
        if (m_proposals && *m_proposals == outcome.correctionProposals)
            return;
        m_proposals = outcome.correctionProposals;
        proposalsChanged(outcome.correctionProposals);
    });
}

void UnderlineModel::proposalsChanged(const QList<CorrectionProposal> &proposals) {
    if (proposals.isEmpty()) {
        // A pause or a disabled application must take the underlines away at once.
        m_debouncer.cancel();
        if (!underlines.value().isEmpty())
            underlines.set({});
        return;
    }
    m_debouncer.call([this, proposals] {
        underlines.set(underlinesFor(proposals, m_visibleFrame ? m_visibleFrame() : std::nullopt));
    });
}

namespace {
// The focused element's visible container, found once per focused element: finding it walks the
// host's tree, request by request, while its frame is one request.
struct UnderlineModelContainer {
    std::optional<Platform::AXUIElement> focused;
    std::optional<Platform::AXUIElement> container;
};
}  // namespace

UnderlineModel::VisibleFrame UnderlineModel::focusVisibleFrame(std::shared_ptr<AXMonitor> monitor) {
    return
        [monitor = std::move(monitor), found = std::make_shared<UnderlineModelContainer>()]() -> std::optional<QRectF> {
            const auto focus = monitor->focus.value();
            if (!focus || !focus->element)
                return std::nullopt;
            const auto containerFrame = [&](bool seek) -> std::optional<QRectF> {
                if (seek) {
                    found->focused = focus->element;
                    found->container = visibleContainer(*focus->element, focus->app.appInfo.bundleID);
                }
                return found->container ? AccessibilityExtensions::frame(*found->container) : std::nullopt;
            };
            const bool known = found->focused == focus->element;
            const std::optional<QRectF> frame = containerFrame(!known);
            // The host may have rebuilt that part of its tree since.
            return !frame && known && found->container ? containerFrame(true) : frame;
        };
}

}  // namespace Orthova

#include "moc_UnderlineModel.cpp"
