#pragma once

#include "Orthova_for_Desktop/Overlay/UnderlineGeometry.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/Debouncer.h"

#include <QObject>
#include <QRectF>

#include <chrono>
#include <functional>
#include <optional>

namespace Orthova {

// The underlines of the checker's proposals: a list that is not empty is laid out once the
// proposals have rested for 70 ms, an empty one clears at once. Main actor.
class UnderlineModel : public QObject {
    Q_OBJECT

public:
    // The frame that bounds the visible text of the focused field, in accessibility space;
    // nothing when unknown (no clipping).
    using VisibleFrame = std::function<std::optional<QRectF>()>;

    static constexpr std::chrono::milliseconds debounceDelay{70};

    // Follows Checker::shared()'s proposals; visibleFrame defaults to the focused element's
    // visible container.
    explicit UnderlineModel(VisibleFrame visibleFrame = focusVisibleFrame(), QObject *parent = nullptr);

    // Every layout is published, also one equal to the last.
    Platform::Published<QList<Underline>> underlines{{}, Platform::Publication::everyAssignment};

    // The frame of the visible container of AXMonitor's focused element; the container is sought
    // again only for another focused element or when its frame cannot be read.
    static VisibleFrame focusVisibleFrame();

private:
    void proposalsChanged(const QList<CorrectionProposal> &proposals);

    VisibleFrame m_visibleFrame;
    Platform::Debouncer m_debouncer{debounceDelay, this};
};

}  // namespace Orthova
