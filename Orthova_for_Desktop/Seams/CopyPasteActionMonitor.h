#pragma once

#include "Orthova_for_Desktop/Seams/DetectedPaste.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>

#include <memory>

namespace Orthova {

// Joins pasteboard snapshots and focused-text updates into detected pastes. Main actor.
class CopyPasteActionMonitor : public QObject, public Platform::SharedService<CopyPasteActionMonitor> {
    Q_OBJECT

public:
    ~CopyPasteActionMonitor() override = default;

    static std::shared_ptr<CopyPasteActionMonitor> makeStandIn();

    virtual void start() = 0;

Q_SIGNALS:
    // Both are emitted for direct connections: their receivers run inside the edit's reading.
    // The number of each edit of the focused field, counting from 1.
    void textEdited(int editSequence);
    // An edit that inserted the clipboard's text, right after its textEdited.
    void detectedPaste(const Orthova::DetectedPaste &paste);
};

}  // namespace Orthova
