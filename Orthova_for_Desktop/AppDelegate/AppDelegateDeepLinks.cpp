#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/DeepLinkRoute.h"
#include "Orthova_for_Desktop/Services/AccountController.h"
#include "Orthova_for_Desktop/Services/Alerts.h"
#include "Orthova_for_Desktop/Services/EditorController.h"
#include "Orthova_for_Desktop/Services/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Services/SettingsController.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

using namespace Platform;

namespace Orthova {

namespace {

const Logger &deepLinksLog() { return appLogger(u"AppDelegate"); }

// How long after the editor refused to open (nobody signed in) a login still opens it.
constexpr std::chrono::seconds loginHandOverWindow{300};

// The query as a dictionary's description; it is only ever logged as a hash.
QString deepLinksQueryDescription(const QUrl &url) {
    const QMap<QString, QString> parameters = queryParameters(url).value_or(QMap<QString, QString>());
    QStringList entries;
    for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry)
        entries.append(QStringLiteral("\"%1\": \"%2\"").arg(entry.key(), entry.value()));
    return entries.isEmpty() ? QStringLiteral("[:]") : u'[' + entries.join(QStringLiteral(", ")) + u']';
}

void deepLinksShowSettings(SettingsTab tab) {
    startOnMainActor([tab]() -> QCoro::Task<void> { co_await SettingsController::shared()->showSettings(tab); });
}

QCoro::Task<void> deepLinksLogin(QUrl url) {
    co_await JSActor::shared()->run(
        []() -> QCoro::Task<void> { co_await OVCoreTextFields::shared()->resetTextFields(); });
    if (!co_await AccountController::shared()->handleLoginTokenDeepLink(url)) {
        deepLinksLog().error("❌ handleDeepLinkURL > invalid login credentials");
        Alerts::shared()->showLoginError();
        co_return;
    }
    deepLinksLog().info("handleDeepLinkURL > login successful");
    const std::shared_ptr<EditorController> editor = EditorController::shared();
    const auto now = TaskClock::shared()->wallNow();
    if (editor->loginPreventedOpenAt) {
        const std::chrono::system_clock::time_point preventedAt{
            std::chrono::milliseconds(editor->loginPreventedOpenAt->toMSecsSinceEpoch())};
        if (now - preventedAt < loginHandOverWindow) {
            editor->openEditor(editor->tempHTMLText, true, std::nullopt);
            AppGroupDefaults::shared()->setOnboardingCompleted(true);
            co_return;
        }
    }
    deepLinksShowSettings(SettingsTab::general);
}

}  // namespace

void AppDelegate::applicationOpen(const QList<QUrl> &urls) {
    if (urls.isEmpty()) {
        deepLinksLog().error("❌ appOpenURL > no valid URL");
        return;
    }
    const QUrl &url = urls.first();
    if (url.scheme() == QLatin1String(deepLinkScheme)) {
        deepLinksLog().info("appOpenURL > with deep link scheme");
        handleDeepLinkURL(url);
    } else if (url.isLocalFile()) {
        deepLinksLog().info("appOpenURL > file: %s", url.toString());
        EditorController::shared()->handleOpenFileURL(url);
    } else {
        deepLinksLog().error("appOpenURL > scheme or file not supported: %{public}s", url.scheme());
    }
}

void AppDelegate::handleDeepLinkURL(const QUrl &url) {
    const DeepLinkRoute route = deepLinkRoute(url);
    if (route.kind == DeepLinkRoute::Kind::unsupportedScheme) {
        deepLinksLog().error("❌ handleDeepLinkURL > scheme not supported: %{public}s", route.scheme);
        return;
    }
    deepLinksLog().info("handleDeepLinkURL > host: %{public}spath: %{public}squery: %{sensitive,mask.hash}s",
                        route.host, route.path, deepLinksQueryDescription(url));
    ActivationPolicy::shared()->activate(true);
    switch (route.kind) {
    case DeepLinkRoute::Kind::login:
        startOnMainActor([url, self = shared_from_this()]() -> QCoro::Task<void> { co_await deepLinksLogin(url); });
        break;
    case DeepLinkRoute::Kind::settings:
        deepLinksShowSettings(route.tab);
        break;
    case DeepLinkRoute::Kind::editor:
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::share_extension);
        EditorController::shared()->openEditor(route.text, false, std::nullopt);
        break;
    case DeepLinkRoute::Kind::unspecificHost:
    case DeepLinkRoute::Kind::unsupportedScheme:
        deepLinksLog().info("handleDeepLinkURL > unspecific host name: %{public}s > opening app", route.host);
        break;
    }
}

void AppDelegate::handleOpenInEditorServiceRequest(const QList<PasteboardItem> &items) {
    QStringList texts;
    for (const PasteboardItem &item : items) {
        for (const auto &[type, bytes] : item.dataByType) {
            if (type == u"text/plain" || type == u"text/plain;charset=utf-8") {
                texts.append(QString::fromUtf8(bytes));
                break;
            }
        }
    }
    if (texts.isEmpty())
        return;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::service);
    EditorController::shared()->openEditor(texts.first(), false, std::nullopt);
}

}  // namespace Orthova
