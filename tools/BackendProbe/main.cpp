// backend-probe: one request to a back end through the application's shared clients.
#include "AccountProbe.h"
#include "ExperimentsProbe.h"
#include "ParaphraseProbe.h"
#include "ProbeOptions.h"
#include "ServiceProbes.h"
#include "TrackerProbe.h"
#include "UpdateProbe.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"

#include <QCoreApplication>
#include <QTextStream>

#include <QCoro/QCoroTask>

namespace {

int fail(const QString &message) {
    QTextStream(stderr) << "backend-probe: " << message << '\n';
    return 1;
}

QCoro::Task<void> run(const ProbeOptions &options) {
    const QString &command = options.command;
    if (command == u"detect")
        return probeDetect(options);
    if (command == u"translate")
        return probeTranslate(options);
    if (command == u"ai")
        return probeAI(options);
    if (command == u"ai-tool")
        return probeAITool(options);
    if (command == u"mail-analyze")
        return probeMailAnalyze(options);
    if (command == u"quota")
        return probeQuota(options);
    if (command == u"geoip")
        return probeGeoIp();
    if (command == u"tracker")
        return probeTracker(options.text);
    if (command == u"account")
        return probeAccount(options);
    if (command == u"paraphrase")
        return probeParaphrase(options);
    if (command == u"update")
        return probeUpdate(options);
    return probeExperiments();
}

// The failure's description, or nothing when the task succeeded. (QCoro::waitFor does not
// return when its task throws, so the failure is caught inside.)
QCoro::Task<std::optional<QString>> settle(QCoro::Task<void> task) {
    try {
        co_await task;
    } catch (...) {
        co_return Platform::describeError(std::current_exception());
    }
    co_return std::nullopt;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const auto parsed = parseProbeOptions(QCoreApplication::arguments());
    if (const QString *problem = std::get_if<QString>(&parsed))
        return fail(*problem);
    if (const ProbeHelp *help = std::get_if<ProbeHelp>(&parsed)) {
        QTextStream(stdout) << help->text;
        return 0;
    }
    // The user's own LocalBackend, found or started as the program does; a configured one as configured.
    const std::unique_ptr<Platform::LocalBackendLifecycle> localBackend =
        Platform::LocalBackendLifecycle::startUnlessConfigured(QStringLiteral(ORTHOVA_LOCAL_BACKEND_PROGRAM));
    if (const std::optional<QString> failure = QCoro::waitFor(settle(run(std::get<ProbeOptions>(parsed)))))
        return fail(*failure);
    return 0;
}
