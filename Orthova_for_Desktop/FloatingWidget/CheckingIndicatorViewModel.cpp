#include "Orthova_for_Desktop/FloatingWidget/CheckingIndicatorViewModel.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

namespace Orthova {

using Style = CheckingIndicatorViewModel::IndicationStyle;
using State = CheckingIndicatorViewModel::CheckIndicatorState;

CheckingIndicatorViewModel::CheckingIndicatorViewModel(QObject *parent) : QObject(parent) {
    Checker::shared()->status.subscribe(
        this, [this](const Checker::Status &status) { apply(status); }, Platform::Delivery::Queued);
    AXMonitor::shared()->focus.subscribe(this, [this](const std::optional<AXMonitor::Focus> &focus) {
        // The monitor publishes every assignment; only a different focus resets.
        if (m_lastFocus && *m_lastFocus == focus)
            return;
        m_lastFocus = focus;
        handleFocusChange();
    });
}

State CheckingIndicatorViewModel::stateFor(const Checker::Status &status, const State &current) {
    using Case = Checker::Status::Case;
    switch (status.value) {
    case Case::proposals: {
        const Checker::ProposalCounts &available = status.available;
        const std::int64_t total = available.total();
        const std::int64_t ordinary = total - available.recommendations;
        const std::int64_t recommendations = available.recommendations;
        const std::int64_t paywalled = status.paywalled.total();
        if (total <= 0)
            return {Style::brandIcon, 0, paywalled > 0, false};
        if (recommendations > 0 || paywalled > 0) {
            if (ordinary > 0)
                return {Style::grammar, ordinary, true, false};
            return {Style::recommendations, recommendations, false, false};
        }
        return {Style::grammar, ordinary, false, false};
    }
    case Case::error:
    case Case::blocked:
    case Case::appDisabled:
        return {Style::disabled, 0, false, false};
    case Case::done:
        return {Style::brandIcon, 0, false, false};
    case Case::checking:
    case Case::sentenceSplittingDone:
        if (current.style == Style::grammar || current.style == Style::recommendations)
            return {current.style, current.correctionsCount, current.hasMoreCorrections, true};
        return {Style::brandIcon, 0, false, true};
    }
    return current;
}

QString CheckingIndicatorViewModel::accessibilityText(const State &state) {
    if (state.isChecking)
        return QStringLiteral("Checking for errors");
    if (state.correctionsCount <= 0)
        return QStringLiteral("icon_logo");
    if (state.correctionsCount > 99)
        return QStringLiteral("99+ errors");
    if (state.correctionsCount == 1)
        return QStringLiteral("1 error");
    return QStringLiteral("%1 errors").arg(state.correctionsCount);
}

void CheckingIndicatorViewModel::apply(const Checker::Status &status) { setState(stateFor(status, uiState.value())); }

void CheckingIndicatorViewModel::handleFocusChange() {
    setState(State{});
    apply(Checker::shared()->status.value());
}

void CheckingIndicatorViewModel::setState(const State &state) {
    if (!(uiState.value() == state))
        uiState.set(state);
}

}  // namespace Orthova

#include "moc_CheckingIndicatorViewModel.cpp"
