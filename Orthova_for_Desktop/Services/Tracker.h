#pragma once

#include "Orthova_for_Desktop/Services/ServiceSlot.h"
#include "Orthova_for_Desktop/Services/TrackerEvent.h"
#include "Platform/Logging/Logger.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <optional>

// The application's one front to usage analytics and crash reporting. Called from any thread.
class Tracker {
public:
    // The kind of an event, sent as the property "eventType".
    enum class EventType { user, system, error, experimentExposure };

    virtual ~Tracker() = default;

    static Tracker &shared();
    static ServiceSlot<Tracker> &slot();

    // Sets up the usage-analytics client; called once at launch, before any event is recorded.
    virtual void configureAmplitude() = 0;
    // Starts the crash reporter; called right after configureAmplitude().
    virtual void configureSentry() = 0;
    // Records one event. Nothing is recorded for a local or other server; before the client is
    // ready the event waits in a small cache. Never reports a failure.
    virtual void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context,
                                     bool onlyOnce = false, EventType type = EventType::user,
                                     std::optional<QString> appID = std::nullopt, QVariant value = {},
                                     QVariantMap properties = {}) = 0;
    // Waits at most timeout for the analytics set-up, then sends what is cached. Never throws.
    virtual QCoro::Task<void> sync(std::chrono::duration<double> timeout) = 0;
    // Main actor: whether the product's extension is installed in the default browser, kept as
    // a user property when the answer changed.
    virtual QCoro::Task<void> refreshBrowserExtensionState() = 0;

protected:
    Tracker();

    // Subsystem: the application's identifier; category "Tracker".
    const Logger log;
};
