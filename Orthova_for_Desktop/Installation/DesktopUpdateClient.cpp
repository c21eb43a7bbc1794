#include "Orthova_for_Desktop/Installation/DesktopUpdateClient.h"

#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Processes/DetachedProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

using namespace Platform;

namespace Orthova {

UpdateClientEnvironment desktopUpdateEnvironment() {
    const Bundle &running = Bundle::main();
    UpdateClientEnvironment environment;
    environment.feedURL = ServiceAddress::service(*Configuration::shared(), QStringLiteral("update_feed_url"),
                                                  QStringLiteral("/updates/feed.json"));
    environment.publicKey = running.updatePublicKey().value_or(QString());
    environment.runningVersion = running.versionString();
    environment.runningBuild = QString::number(running.buildNumber());
    environment.installPath = running.bundlePath();
    environment.executableName = QStringLiteral("orthova");
    environment.downloadFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Orthova/Updates");
    environment.stagedCopyCheck = &stagedBundleCheck;
    environment.isWritable = [](const QString &path) {
        return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
    };
    environment.folderOperations = FolderOperations::real();
    environment.launch = &startDetachedProcess;
    // Static objects of the toolkit may not outlive the event loop: end without them.
    environment.exitProcess = [](int status) { ::_exit(status); };
    environment.processID = QCoreApplication::applicationPid();
    return environment;
}

Result<void> stagedBundleCheck(const QString &folder, const UpdateItem &item) {
    const Bundle staged = Bundle::at(folder);
    if (staged.bundleIdentifier() != appBundleIdentifier())
        return Failure(QStringLiteral("staged copy is not this program"));
    if (staged.versionString() != item.version || QString::number(staged.buildNumber()) != item.build)
        return Failure(
            QStringLiteral("staged copy is %1 (%2), not %3 (%4)")
                .arg(staged.versionString(), QString::number(staged.buildNumber()), item.version, item.build));
    return {};
}

std::unique_ptr<UpdateClient> makeDesktopUpdateClient(UpdateClientDelegate &delegate) {
    return UpdateClient::make(desktopUpdateEnvironment(), delegate);
}

}  // namespace Orthova
