#include "Orthova_for_Desktop/AppDelegate/EditorWindowProcess.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"
#include "Orthova_for_Desktop/AppDelegate/EditorWindowServices.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowChild.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/Tasks/MainActor.h"

#include <QApplication>

using namespace Platform;

namespace Orthova {

int runEditorWindowProcess() {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    if (!channel)
        return 1;
    // The program's own LocalBackend, found through its record; the page's requests carry its key.
    const std::unique_ptr<LocalBackendLifecycle> localBackend = LocalBackendLifecycle::startUnlessConfigured(
        QCoreApplication::applicationDirPath() + QStringLiteral("/local-backend"));
    installEditorWindowDesktopServices();
    UserAccountStore::slot().exchange(DesktopUserAccountStore::makeRunning());
    Tracker::slot().exchange(std::make_shared<AnalyticsTracker>(AnalyticsTracker::Environment::running()));
    // The page signs in with the stored account, whose token the keyring gives first.
    std::shared_ptr<EditorWindowChild> window;
    startOnMainActor([&window, &channel]() -> QCoro::Task<void> {
        co_await UserAccountStore::shared()->tokenKnown();
        window = EditorWindowChild::start(std::move(channel));
    });
    QApplication::exec();
    endDetachedTasks();
    window.reset();
    Tracker::slot().exchange(nullptr);
    UserAccountStore::slot().exchange(nullptr);
    removeEditorWindowDesktopServices();
    return 0;
}

}  // namespace Orthova
