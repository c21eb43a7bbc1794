#pragma once

#include "Orthova_for_Desktop/Overlay/UnderlineGeometry.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/Debouncer.h"

#include <QObject>
#include <QRectF>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class Checker;

// The underlines of the checker's proposals: a list that is not empty is laid out once the
// proposals have rested for 70 ms, an empty one clears at once. Main actor.
class UnderlineModel : public QObject {
    Q_OBJECT

public:
    // The frame that bounds the visible text of the focused field, in accessibility space;
    // nothing when unknown (no clipping).
    using VisibleFrame = std::function<std::optional<QRectF>()>;

    static constexpr std::chrono::milliseconds debounceDelay{70};

    // Follows the checker's proposals, clipped to visibleFrame.
    UnderlineModel(const std::shared_ptr<Checker> &checker, VisibleFrame visibleFrame, QObject *parent = nullptr);

    // Every layout is published, also one equal to the last.
    Platform::Published<QList<Underline>> underlines{{}, Platform::Publication::everyAssignment};

    // The frame of the visible container of the monitor's focused element; the container is
    // sought again only for another focused element or when its frame cannot be read.
    static VisibleFrame focusVisibleFrame(std::shared_ptr<AXMonitor> monitor);

private:
    void proposalsChanged(const QList<CorrectionProposal> &proposals);

    VisibleFrame m_visibleFrame;
    std::optional<QList<CorrectionProposal>> m_proposals;
    Platform::Debouncer m_debouncer{debounceDelay, this};
};

}  // namespace Orthova
