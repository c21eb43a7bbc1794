#include "Orthova_for_Desktop/Installation/impl/OtherInstances.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Application/SingleInstance.h"
#include "Platform/Tasks/Background.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Orthova {

using namespace Platform;

QCoro::Task<QList<qint64>> terminateOtherInstances() {
    const Logger &log = appLogger(u"InstallationController");
    const std::optional<QString> identifier = Bundle::main().bundleIdentifier();
    if (!identifier) {
        log.error("❌📦 Cannot determine bundle identifier - cannot terminate other instances");
        co_return {};
    }
    SingleInstance::Options options;
    options.name = *identifier;
    // The hand-over blocks on the socket for up to its time-out.
    auto ask = [options]() -> std::optional<qint64> {
        SingleInstance instance(options);
        const std::optional<qint64> primary = instance.primaryProcessID();
        if (!primary || *primary == QCoreApplication::applicationPid())
            return std::nullopt;
        return instance.deliver(InstanceMessage{InstanceMessage::Kind::terminate});
    };
    const std::optional<qint64> pid = co_await runInBackground(std::move(ask));
    if (!pid)
        co_return {};
    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(*pid)).symLinkTarget()).path();
    log.info("- Terminating other instance (PID: %{public}d) from: %{public}s", *pid, folder);
    co_return {*pid};
}

}  // namespace Orthova
