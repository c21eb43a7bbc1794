#pragma once

#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupState.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStepState.h"

#include <QList>
#include <QWidget>

namespace Orthova {

class LaunchSetupStateCard;
class StepConnector;
class StepMarker;

// The unfinished set-up: three cards (enable applications, grant the permission, start
// writing) over a row of step markers joined by lines. Main thread.
class LaunchSetupStatusView : public QWidget {
public:
    explicit LaunchSetupStatusView(LaunchSetupState setupState, QWidget *parent = nullptr);

    // Card 1 is active while applications are to be chosen, else completed.
    static LaunchSetupStepState firstCardState(LaunchSetupState setupState);
    // 2 minus the state's raw value.
    static LaunchSetupStepState secondCardState(LaunchSetupState setupState);

    const QList<LaunchSetupStateCard *> &cards() const { return m_cards; }
    const QList<StepMarker *> &markers() const { return m_markers; }
    const QList<StepConnector *> &connectors() const { return m_connectors; }

private:
    QList<LaunchSetupStateCard *> m_cards;
    QList<StepMarker *> m_markers;
    QList<StepConnector *> m_connectors;
};

}  // namespace Orthova
