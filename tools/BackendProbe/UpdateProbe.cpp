#include "UpdateProbe.h"

#include "ProbeOutput.h"

#include "Orthova_for_Desktop/Installation/DesktopUpdateClient.h"

#include <QFileInfo>

#include <stdexcept>

using namespace Platform;

namespace {

// Prints what the client reports; never installs.
class UpdateProbeDelegate final : public UpdateClientDelegate {
public:
    void didFindValidUpdate(const UpdateItem &item) override {
        print(QStringLiteral("offer %1 (%2) on %3: %4")
                  .arg(item.displayVersionString(), item.build, item.channel.value_or(QStringLiteral("release")),
                       item.url.toString()));
        found = true;
    }
    void didNotFindUpdate() override { print(QStringLiteral("no update")); }
    void didFailToDownloadUpdate(const UpdateItem &, const QString &error) override {
        print(QStringLiteral("download failed: ") + error);
    }
    bool willInstallUpdateOnQuit(const UpdateItem &, std::function<void()>) override {
        staged = true;
        return true;
    }

    bool found = false;
    bool staged = false;
};

}  // namespace

QCoro::Task<void> probeUpdate(const ProbeOptions &options) {
    UpdateProbeDelegate delegate;
    UpdateClientEnvironment environment = Orthova::desktopUpdateEnvironment();
    if (!options.installFolder.isEmpty())
        environment.installPath = QFileInfo(options.installFolder).absoluteFilePath();
    print(QStringLiteral("running %1 (%2), feed %3")
              .arg(environment.runningVersion, environment.runningBuild, environment.feedURL.toString()));
    const std::unique_ptr<UpdateClient> client = UpdateClient::make(std::move(environment), delegate);
    if (!client)
        throw std::runtime_error("this build has no update key (ORTHOVA_UPDATE_PUBLIC_KEY)");
    if (options.text == u"check") {
        co_await client->checkForUpdateInformation();
        co_return;
    }
    co_await client->checkForUpdatesInBackground();
    if (!delegate.found)
        co_return;
    if (!delegate.staged)
        throw std::runtime_error("nothing staged");
    // Staged only: the probe is no program an update replaces, so nothing is swapped in.
    print(QStringLiteral("staged in ") + client->stagedPath(*client->stagedItem()));
}
