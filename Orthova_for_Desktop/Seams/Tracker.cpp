#include "Orthova_for_Desktop/Seams/Tracker.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace Orthova {

using namespace Platform;

namespace {
class StandInTracker final : public Tracker {
public:
    void configureAmplitude() override { m_notBuiltYet("configureAmplitude()"); }
    void configureSentry() override { m_notBuiltYet("configureSentry()"); }
    void enableTracking() override { m_notBuiltYet("enableTracking()"); }
    void disableTracking() override { m_notBuiltYet("disableTracking()"); }
    void updateUserProperties() override { m_notBuiltYet("updateUserProperties()"); }
    void updateUsageDates() override { m_notBuiltYet("updateUsageDates()"); }
    void setDeviceID(const QString &) override { m_notBuiltYet("setDeviceID(_:)"); }
    void trackAIChatEvent(const QString &, bool, std::optional<QString>, QVariantMap) override {
        m_notBuiltYet("trackAIChatEvent(_:isUserMetrics:appID:_:)");
    }
    QCoro::Task<bool> waitForSetupCompletion(std::chrono::duration<double>) override {
        m_notBuiltYet("waitForSetupCompletion(timeout:)");
        co_return false;
    }
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap) override {
        m_notBuiltYet(
            "trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:)",
            event.rawValue() + QStringLiteral(" in ") + (context ? context->rawValue() : QStringLiteral("UNKNOWN")));
    }
    QCoro::Task<void> sync(std::chrono::duration<double>) override {
        m_notBuiltYet("sync(timeout:)");
        co_return;
    }
    QCoro::Task<void> refreshBrowserExtensionState() override {
        m_notBuiltYet("refreshBrowserExtensionState()");
        co_return;
    }
    void trackAssignment(const TNExperimentation::AssignmentPayload &) override {
        m_notBuiltYet("trackAssignment(payload:)");
    }
    void trackExposure(const TNExperimentation::ExposurePayload &) override {
        m_notBuiltYet("trackExposure(payload:)");
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("Tracker")};
};

const QString errorContextKey = QStringLiteral("Error");
// Written by the update machinery when it learns of a newer release.
const QString latestAppVersionKey = QStringLiteral("latestAppVersion");

// "<module folder>/<file name>" of a compiler path, so no build machine's folders show.
QString fileIdentifier(const char *path) {
    const QStringList parts = QString::fromUtf8(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.mid(std::max<qsizetype>(parts.size() - 2, 0)).join(QLatin1Char('/'));
}

std::optional<SemanticVersion> parsedVersion(const QString &text) {
    try {
        return SemanticVersion(text);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}
}  // namespace

Tracker::Tracker() = default;

std::shared_ptr<Tracker> Tracker::makeStandIn() { return std::make_shared<StandInTracker>(); }

QStringView Tracker::EventType::rawValueOf(Case value) {
    static constexpr std::array<QStringView, caseCount> rawValues{u"user", u"system", u"error",
                                                                  u"[TN Experiment] Exposure"};
    return rawValues[value];
}

Tracker::CallerLocation::CallerLocation(std::source_location where)
    : CallerLocation(QString::fromUtf8(where.function_name()), where) {}

Tracker::CallerLocation::CallerLocation(QString function, std::source_location where)
    : CallerLocation(fileIdentifier(where.file_name()), std::move(function), where.line()) {}

Tracker::CallerLocation::CallerLocation(QString file, QString function, qint64 line)
    : file(std::move(file)), function(std::move(function)), line(line) {}

QString Tracker::CallerLocation::description() const {
    return file + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + function;
}

void Tracker::reportAndLogError(const std::exception &error, const QString &summary,
                                const std::optional<QString> &traceID, const std::optional<ReportContext> &context,
                                const CallerLocation &location) const {
    if (isAppVersionOutdated()) {
        appLogger(u"Tracker")
            .info("🔍⚠️ %s > not reported because app version is outdated",
                  "reportAndLogError(_:_:traceID:context:file:function:line:)");
        return;
    }
    const QString where = location.description();
    appLogger(u"Tracker").error("❌ %{public}s\n\t%{public}s\n\t%{public}@", summary, where, error);
    const QString description = QString::fromUtf8(error.what());
    // Held for the whole report, so replacing the reporter meanwhile is safe.
    const std::shared_ptr<CrashReporter> reporter = CrashReporter::shared();
    reporter->configureScope(
        [&](CrashReportScope &scope) { addErrorContext(scope, summary, where, description, traceID, context); });
    reporter->captureError(error);
}

void Tracker::reportAndLogErrorEvent(const QString &event, const QString &summary,
                                     const std::optional<ReportContext> &context,
                                     const CallerLocation &location) const {
    if (isAppVersionOutdated()) {
        appLogger(u"Tracker")
            .info("🔍⚠️ %s > not reported because app version is outdated",
                  "reportAndLogErrorEvent(_:summary:context:file:function:line:)");
        return;
    }
    const QString where = location.description();
    appLogger(u"Tracker").error("❌ %{public}s\n\t%{public}s\n\t%{public}s", event, summary, where);
    const std::shared_ptr<CrashReporter> reporter = CrashReporter::shared();
    reporter->configureScope(
        [&](CrashReportScope &scope) { addErrorContext(scope, summary, where, event, std::nullopt, context); });
    reporter->captureMessage(event);
}

void Tracker::addErrorContext(CrashReportScope &scope, const QString &summary, const QString &location,
                              const QString &error, const std::optional<QString> &traceID,
                              const std::optional<ReportContext> &context) {
    CrashReportContext errorContext{
        {QStringLiteral("Summary"), summary}, {QStringLiteral("Location"), location}, {errorContextKey, error}};
    if (traceID)
        errorContext.insert(QStringLiteral("traceID"), *traceID);
    if (context && context->key == errorContextKey)
        errorContext.insert(context->values);
    else if (context)
        scope.setContext(context->key, context->values);
    scope.setContext(errorContextKey, errorContext);
}

bool Tracker::isAppVersionOutdated() {
    const std::optional<QString> latest = AppGroupDefaults::shared()->defaults().stringForKey(latestAppVersionKey);
    return latest && isAppVersionOutdated(Bundle::main().versionString(), latest);
}

bool Tracker::isAppVersionOutdated(const QString &runningVersion, const std::optional<QString> &latestAppVersion) {
    if (!latestAppVersion)
        return false;
    const std::optional<SemanticVersion> running = parsedVersion(runningVersion);
    const std::optional<SemanticVersion> latest = parsedVersion(*latestAppVersion);
    return running && latest && *running < *latest;
}

}  // namespace Orthova
