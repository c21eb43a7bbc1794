#pragma once

#include "Orthova_for_Desktop/Seams/FocusedTextFocus.h"
#include "Orthova_for_Desktop/Seams/FocusedTextUpdate.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Reads the focused element's text on focus and text changes. Main actor.
class FocusedTextObserver : public QObject, public Platform::SharedService<FocusedTextObserver> {
    Q_OBJECT

public:
    // Subscribes receive for as long as context lives: the current focus first, then every
    // assignment (nothing when nothing is focused).
    using FocusProvider = std::function<QMetaObject::Connection(
        QObject *context, std::function<void(const std::optional<FocusedTextFocus> &)> receive)>;
    // Subscribes receive to every change of the focused text, for as long as context lives.
    using TextChangedProvider = std::function<QMetaObject::Connection(QObject *context, std::function<void()> receive)>;

    static std::shared_ptr<FocusedTextObserver> makeStandIn();

    // Follows the focus provider set by then; later calls do nothing.
    virtual void start() = 0;

    // The observer subscribes with itself as the context.
    FocusProvider focusProvider;
    TextChangedProvider textChangedProvider;

Q_SIGNALS:
    // A seed for each newly focused field, then each reading whose text changed. Emitted for
    // direct connections.
    void updated(const Orthova::FocusedTextUpdate &update);
};

}  // namespace Orthova
