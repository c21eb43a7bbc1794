#pragma once

#include "Orthova_for_Desktop/Seams/PasteboardSnapshot.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace Orthova {

// Polls the pasteboard for the user's copies. Main actor.
class ClipboardObserver : public QObject, public Platform::SharedService<ClipboardObserver> {
    Q_OBJECT

public:
    ~ClipboardObserver() override = default;

    static std::shared_ptr<ClipboardObserver> makeStandIn();

    // Begins polling; later calls do nothing.
    virtual void start() = 0;

    // Whether the pasteboard change of that count is one of this program's own writes.
    std::function<bool(qint64 changeCount)> ownWriteProvider;
    // Whether window titles must not be inspected now.
    std::function<bool()> titleSuppressionProvider;

Q_SIGNALS:
    // Each change of the pasteboard's contents (and its contents at the first poll). Emitted
    // for direct connections.
    void snapshotTaken(const Orthova::PasteboardSnapshot &snapshot);
};

}  // namespace Orthova
