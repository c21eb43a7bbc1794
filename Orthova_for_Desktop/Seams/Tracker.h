#pragma once

#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/TrackerEvent.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"
#include "TNExperimentation/ExperimentPayloads.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <cstddef>
#include <exception>
#include <optional>
#include <source_location>

namespace Orthova {

// The application's one front to usage analytics and crash reporting. Called from any thread.
class Tracker : public Platform::SharedService<Tracker> {
public:
    // The kind of an event, sent as the property "eventType".
    class EventType : public Platform::RawValueEnumeration<EventType> {
    public:
        enum Case {
            user,
            system,
            error,
            experimentExposure,
        };
        static constexpr std::size_t caseCount = experimentExposure + 1;

        constexpr EventType(Case value) : m_case(value) {}

        constexpr Case value() const { return m_case; }
        // "user", "system", "error" or "[TN Experiment] Exposure".
        static QStringView rawValueOf(Case value);

        friend constexpr bool operator==(EventType, EventType) = default;

    private:
        Case m_case;
    };

    virtual ~Tracker() = default;

    static std::shared_ptr<Tracker> makeStandIn();

    // Sets up the usage-analytics client; called once at launch, before any event is recorded.
    virtual void configureAmplitude() = 0;
    // Starts the crash reporter; called right after configureAmplitude().
    virtual void configureSentry() = 0;
    // Switches the crash reporter and the usage-analytics client on again at run time.
    virtual void enableTracking() = 0;
    // Switches both off at run time; later events go nowhere.
    virtual void disableTracking() = 0;
    // Describes the user to the usage-analytics client and sets the user of both back ends.
    virtual void updateUserProperties() = 0;
    // Stamps "firstUse" (once) and "lastUse" in the app group's settings.
    virtual void updateUsageDates() = 0;
    // The usage-analytics client's device id from now on.
    virtual void setDeviceID(const QString &deviceID) = 0;
    // Records an event the AI chat page sent; one addressed to its own metrics is sent nowhere.
    virtual void trackAIChatEvent(const QString &name, bool isUserMetrics, std::optional<QString> appID = std::nullopt,
                                  QVariantMap properties = {}) = 0;
    // Main actor: waits at most timeout for the analytics set-up; whether it is complete.
    virtual QCoro::Task<bool> waitForSetupCompletion(std::chrono::duration<double> timeout) = 0;
    // Records one event. Nothing is recorded for a local or other server; before the client is
    // ready the event waits in a small cache. Never reports a failure.
    virtual void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce = false,
                                     EventType type = EventType::user, std::optional<QString> appID = std::nullopt,
                                     QVariant value = {}, QVariantMap properties = {}) = 0;
    // Waits at most timeout for the analytics set-up, then sends what is cached. Never throws.
    virtual QCoro::Task<void> sync(std::chrono::duration<double> timeout) = 0;
    // Main actor: whether the product's extension is installed in the default browser, kept as
    // a user property when the answer changed.
    virtual QCoro::Task<void> refreshBrowserExtensionState() = 0;
    // Records the experiments an assignment sets and unsets as user properties.
    virtual void trackAssignment(const TNExperimentation::AssignmentPayload &payload) = 0;
    // Records one experiment exposure as an event of the experiment-exposure kind.
    virtual void trackExposure(const TNExperimentation::ExposurePayload &payload) = 0;

    // The analytics client's identifiers of the moment, for the developers' inspector.
    struct AnalyticsIdentifiers {
        std::optional<QString> userId;
        QString deviceId;
        qint64 sessionId = 0;
    };
    // Nothing while there is no analytics client (tracking is off).
    virtual std::optional<AnalyticsIdentifiers> analyticsIdentifiers() const { return std::nullopt; }

protected:
    Tracker();

    // ---- Error reporting ----
    // Every subsystem records its failures this way, the same for every tracker. Callable from
    // any thread; nothing is sent while a newer version of the program is known.
public:
    // Where a report comes from. By default the caller's file, line and function as the compiler
    // names it; a caller whose signature is fixed names it: CallerLocation("showSaveSheet(content:)").
    struct CallerLocation {
        CallerLocation(std::source_location where = std::source_location::current());
        explicit CallerLocation(QString function, std::source_location where = std::source_location::current());
        CallerLocation(QString file, QString function, qint64 line);

        QString file;  // "<module folder>/<file name>", e.g. "LogStorage/LogStorage.cpp"
        QString function;
        qint64 line = 0;

        // "<file>:<line> <function>"
        QString description() const;
    };
    // Extra diagnostic values of a report. Under "Error" they join the error context, replacing
    // its values; under any other key they become a context of their own and stay in the scope.
    struct ReportContext {
        QString key;
        CrashReportContext values;
    };

    // Logs a thrown error at error level and sends it to the crash reporter with the "Error"
    // context; while the version is outdated, only an information line is written.
    void reportAndLogError(const std::exception &error, const QString &summary,
                           const std::optional<QString> &traceID = std::nullopt,
                           const std::optional<ReportContext> &context = std::nullopt,
                           const CallerLocation &location = {}) const;
    // The same for a failure without an error value, named by event ("EditorLoadingTimeout");
    // the crash reporter receives the event name as a message.
    void reportAndLogErrorEvent(const QString &event, const QString &summary,
                                const std::optional<ReportContext> &context = std::nullopt,
                                const CallerLocation &location = {}) const;
    // Sets the "Error" context ("Summary", "Location", "Error", "traceID" when given) on scope,
    // after a context of another key.
    static void addErrorContext(CrashReportScope &scope, const QString &summary, const QString &location,
                                const QString &error, const std::optional<QString> &traceID,
                                const std::optional<ReportContext> &context);
    // Whether the running version is older than "latestAppVersion" of the app group's settings.
    static bool isAppVersionOutdated();
    // True when runningVersion is lower than latestAppVersion by major, then minor, then patch;
    // false when latestAppVersion is absent or either text does not parse.
    static bool isAppVersionOutdated(const QString &runningVersion, const std::optional<QString> &latestAppVersion);
};

}  // namespace Orthova
