#pragma once

#include "Orthova_for_Desktop/Services/FocusedTextFocus.h"
#include "Platform/Services/ServiceSlot.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Reads the focused element's text on focus and text changes. Main actor.
class FocusedTextObserver : public QObject, public Platform::SharedService<FocusedTextObserver> {
public:
    // Subscribes receive for as long as context lives: the current focus first, then every
    // assignment (nothing when nothing is focused).
    using FocusProvider = std::function<QMetaObject::Connection(
        QObject *context, std::function<void(const std::optional<FocusedTextFocus> &)> receive)>;
    // Subscribes receive to every change of the focused text, for as long as context lives.
    using TextChangedProvider = std::function<QMetaObject::Connection(QObject *context, std::function<void()> receive)>;

    static std::shared_ptr<FocusedTextObserver> makeStandIn();

    // The observer subscribes with itself as the context.
    FocusProvider focusProvider;
    TextChangedProvider textChangedProvider;
};

}  // namespace Orthova
