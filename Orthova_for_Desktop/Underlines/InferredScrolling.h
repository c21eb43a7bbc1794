#pragma once

#include "Orthova_for_Desktop/Underlines/OverlayNeighbours.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"

#include <QObject>
#include <QRectF>

#include <memory>
#include <optional>

namespace Orthova {

// Scrolls that no global input tells of (the wheel over a native Wayland window): while
// underlines show, the bounds of the first underlined text are read ten times a second; when
// they moved while the field kept its length, the user scrolls (the underlines hide), until the
// bounds stood still for stillReads reads, when the positions are read again. Only where the
// global input does not hear every wheel. Main thread.
class InferredScrolling : public QObject {
    Q_OBJECT

public:
    static constexpr int readsPerSecond = 10;
    static constexpr int stillReads = 3;

    // Reads the monitor's focused field and the checker's proposals; tells the user event
    // handler of the scrolls.
    InferredScrolling(UnderlineModel &model, const OverlayNeighbours &neighbours);
    ~InferredScrolling() override;

private:
    struct Reading {
        QRectF bounds;
        std::optional<int64_t> length;
        bool operator==(const Reading &) const = default;
    };
    void underlinesChanged(bool any);
    void read();
    std::optional<Reading> readNow() const;

    UnderlineModel &m_model;
    std::shared_ptr<Checker> m_checker;
    std::shared_ptr<AXMonitor> m_monitor;
    std::shared_ptr<UserEventHandler> m_userEvents;
    // Owns the registration on the frame timer while reads go on.
    std::unique_ptr<QObject> m_reads;
    std::optional<Reading> m_last;
    bool m_scrolling = false;
    int m_still = 0;
};

}  // namespace Orthova
