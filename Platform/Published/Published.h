#pragma once

#include "Platform/Published/impl/PublishedNotifier.h"
#include "Platform/Tasks/ThreadContext.h"

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>

namespace Platform {

enum class Delivery {
    Direct,  // in the thread that sets the value, before set returns
    Queued,  // posted to the subscriber's thread
};

enum class Publication {
    distinctValues,   // a value equal to the current one is dropped
    everyAssignment,  // every set publishes, equal values included
};

// A value that subscribers follow: they get the current value when they subscribe, then
// every new value that differs from the one before (or every value set, with
// Publication::everyAssignment). set may be called from any thread.
template <typename T>
class Published {
public:
    explicit Published(T initial = T{}, Publication publication = Publication::distinctValues)
        : publication_(publication), current_(std::make_shared<const T>(std::move(initial))) {}
    Published(const Published &) = delete;
    Published &operator=(const Published &) = delete;

    // A copy, since another thread may replace the value at any time.
    T value() const {
        std::lock_guard lock(valueMutex_);
        return *current_;
    }

    // Publishes value unless it equals the current one and equal values are dropped.
    void set(T value) {
        std::lock_guard publishing(publishMutex_);
        std::shared_ptr<const T> snapshot;
        {
            std::lock_guard lock(valueMutex_);
            // A type without == (QIcon, say) publishes every assignment.
            if constexpr (std::equality_comparable<T>) {
                if (publication_ == Publication::distinctValues && *current_ == value)
                    return;
            }
            current_ = std::make_shared<const T>(std::move(value));
            snapshot = current_;
        }
        Q_EMIT notifier_.changed(snapshot);
    }

    // Delivers the current value, then each new one, to receive until subscriber is destroyed
    // (or the connection is disconnected). Queued delivery hands each change over with the
    // value it was set to, and delivers even the current value only after the caller returns
    // to the subscriber thread's event loop.
    QMetaObject::Connection subscribe(QObject *subscriber, std::function<void(const T &)> receive,
                                      Delivery delivery = Delivery::Direct) const {
        // Held while subscribing so that no change slips between the current value and the
        // connection.
        std::lock_guard publishing(publishMutex_);
        const auto connection = subscribeToChanges(subscriber, receive, delivery);
        std::shared_ptr<const T> snapshot;
        {
            std::lock_guard lock(valueMutex_);
            snapshot = current_;
        }
        if (delivery == Delivery::Direct)
            receive(*snapshot);
        else
            queueOn(subscriber, [receive, snapshot] { receive(*snapshot); });
        return connection;
    }

    // As subscribe, without the current value: only the values set from now on.
    QMetaObject::Connection subscribeToChanges(QObject *subscriber, std::function<void(const T &)> receive,
                                               Delivery delivery = Delivery::Direct) const {
        return QObject::connect(
            &notifier_, &PublishedNotifier::changed, subscriber,
            [subscriber, delivery, receive = std::move(receive)](const std::shared_ptr<const void> &value) {
                const auto changed = std::static_pointer_cast<const T>(value);
                if (delivery == Delivery::Direct)
                    receive(*changed);
                else
                    queueOn(subscriber, [receive, changed] { receive(*changed); });
            });
    }

private:
    const Publication publication_;
    mutable std::mutex valueMutex_;
    // Keeps changes and their deliveries in one order; recursive so a subscriber may set.
    mutable std::recursive_mutex publishMutex_;
    std::shared_ptr<const T> current_;
    PublishedNotifier notifier_;
};

}  // namespace Platform
