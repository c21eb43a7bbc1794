#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/Published/Published.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace Orthova {

// Reduces the checker's status and the focused element to what the checking indicator shows.
// Main actor.
class CheckingIndicatorViewModel : public QObject {
    Q_OBJECT

public:
    enum class IndicationStyle {
        brandIcon,        // nothing to count: the logo
        grammar,          // the count is of ordinary issues
        recommendations,  // the count is of recommendations only
        disabled,         // blocked, switched off or failed: greyscale
    };

    struct CheckIndicatorState {
        IndicationStyle style = IndicationStyle::brandIcon;
        std::int64_t correctionsCount = 0;
        // Further issues exist beyond the count: the more-issues dot.
        bool hasMoreCorrections = false;
        // A check runs: the rotating highlight.
        bool isChecking = false;

        bool operator==(const CheckIndicatorState &) const = default;
    };

    // Subscribes to the shared checker's status and the shared monitor's focus.
    explicit CheckingIndicatorViewModel(QObject *parent = nullptr);

    // Every change is published; equal states are never written.
    Platform::Published<CheckIndicatorState> uiState;

    // The state for a status, given the current one (a running check keeps a count).
    static CheckIndicatorState stateFor(const Checker::Status &status, const CheckIndicatorState &current);
    // "Checking for errors", "icon_logo", "99+ errors", "1 error" or "<n> errors": fixed texts.
    static QString accessibilityText(const CheckIndicatorState &state);

private:
    void apply(const Checker::Status &status);
    void handleFocusChange();
    void setState(const CheckIndicatorState &state);

    std::optional<std::optional<AXMonitor::Focus>> m_lastFocus;
};

}  // namespace Orthova
