#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace Orthova {

// An anchor's last read of its position and what it was read from. While none of that changed,
// the anchor answers from here: a held selection or paste asks the host only for the place of
// its last character, ten times a second just after a change and less and less often while it
// stays put (text moved by a notice reads again anyway), and logs its state once. A failed read
// is tried again after a few frames, within the anchor's grace, then less and less often while it
// keeps failing. Main thread.
class PositionMemory {
public:
    // What a read depends on, known without asking the host.
    struct Snapshot {
        // The anchor's count of changes that move text or change what it is read from.
        uint64_t changes = 0;
        std::optional<Platform::AXUIElement> element;
        std::optional<QString> role;
        QString bundleID;
        std::optional<Platform::TextRange> range;
        std::optional<int> editSequence;

        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };
    // The bounds of the anchored text's last character, from the host: they move with the text.
    using Probe = std::function<std::optional<QRectF>()>;
    // A read of the position; with logs false it writes nothing to the log.
    using Read = std::function<std::optional<CSM::CSMRect>(bool logs)>;

    // Ten times a second at 60 frames after a change, down to once a second.
    static constexpr int framesPerProbe = 6;
    static constexpr int longestProbeFrames = 60;
    static constexpr int firstRetryFrames = 8;
    static constexpr int longestRetryFrames = 64;

    // The remembered position while the snapshot and the probe are the ones it was read with;
    // otherwise a new read, which logs its decisions. A quiet retry of a failed read that now
    // finds a position reads once more with its log, so that the change shows in it.
    std::optional<CSM::CSMRect> position(const Snapshot &snapshot, const Probe &probe, const Read &read);

private:
    std::optional<CSM::CSMRect> readAgain(const Read &read);

    std::optional<Snapshot> m_snapshot;
    std::optional<QRectF> m_lastCharacter;
    std::optional<CSM::CSMRect> m_position;
    int m_framesSinceProbe = 0;
    int m_probeFrames = framesPerProbe;
    int m_framesSinceRead = 0;
    int m_retryFrames = firstRetryFrames;
};

}  // namespace Orthova
