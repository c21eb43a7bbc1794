#include "Orthova_for_Desktop/Services/Tracker.h"

#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Settings/UserDefaults.h"

#include <QStringList>

#include <algorithm>

namespace Orthova {

using namespace Platform;

namespace {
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
