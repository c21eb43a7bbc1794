#include "Orthova_for_Desktop/Overlay/UnderlineModel.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Accessibility/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"

namespace Orthova {

UnderlineModel::UnderlineModel(VisibleFrame visibleFrame, QObject *parent)
    : QObject(parent), m_visibleFrame(std::move(visibleFrame)) {
    Checker::shared()->correctionProposals.subscribe(
        this, [this](const QList<CorrectionProposal> &proposals) { proposalsChanged(proposals); });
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

UnderlineModel::VisibleFrame UnderlineModel::focusVisibleFrame() {
    return []() -> std::optional<QRectF> {
        const auto focus = AXMonitor::shared()->focus.value();
        if (!focus || !focus->element)
            return std::nullopt;
        const auto container = visibleContainer(*focus->element, focus->app.appInfo.bundleID);
        return container ? AccessibilityExtensions::frame(*container) : std::nullopt;
    };
}

}  // namespace Orthova

#include "moc_UnderlineModel.cpp"
