#pragma once

#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/Debouncer.h"

#include <QObject>
#include <QRectF>

#include <chrono>
#include <memory>
#include <optional>

namespace Orthova {

class Checker;

// The underlines of the checker's proposals, clipped to the visible frame read with them (so a
// layout asks the host nothing): a list that is not empty is laid out once the proposals have
// rested for 70 ms, an empty one clears at once. Main actor.
class UnderlineModel : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds debounceDelay{70};

    // Follows the checker's outcome.
    explicit UnderlineModel(const std::shared_ptr<Checker> &checker, QObject *parent = nullptr);

    // Every layout is published, also one equal to the last.
    Platform::Published<QList<Underline>> underlines{{}, Platform::Publication::everyAssignment};

private:
    // What the underlines are laid out from.
    struct Placed {
        QList<CorrectionProposal> proposals;
        std::optional<QRectF> visibleFrame;
        bool operator==(const Placed &) const = default;
    };
    void placedChanged(const Placed &placed);

    std::optional<Placed> m_placed;
    Platform::Debouncer m_debouncer{debounceDelay, this};
};

}  // namespace Orthova
