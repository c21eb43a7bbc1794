#include "Orthova_for_Desktop/Onboarding/Step4WebExtensionView.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"
#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Workspace/Workspace.h"

#include <QPointer>
#include <QVBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
const QString webExtensionChrome = QStringLiteral("com.google.Chrome");

// Follows the application in front five times a second for as long as the page lives.
QCoro::Task<void> followFrontBrowser(QPointer<QWidget> page, std::function<void()> tick) {
    while (page) {
        co_await Platform::pauseFor(200ms);
        if (!page)
            co_return;
        tick();
    }
}
}  // namespace

QString Step4WebExtensionView::footerLabel(const QString &browser, bool isBrowserActive) {
    if (isBrowserActive)
        return LocalizedText::OnboardingWebExtensionWaiting();
    return replacingPlaceholders(
        LocalizedText::OnboardingWebExtensionInstall(),
        {{QStringLiteral("brand"), productName}, {QStringLiteral("browser"), AppInfo{browser}.localizedName()}});
}

bool Step4WebExtensionView::isBrowserInFront(const QString &browser) {
    const std::optional<Platform::RunningApplication> front = Platform::Workspace::shared()->frontmostApplication();
    if (!front || !front->bundleIdentifier())
        return false;
    return *front->bundleIdentifier() ==
           (browser == webExtensionChrome ? webExtensionChrome : QStringLiteral("com.apple.Safari"));
}

Step4WebExtensionView::Step4WebExtensionView(Actions actions, QString browser, QWidget *parent)
    : OnboardingPage(parent), m_browser(std::move(browser)) {
    const auto [column, body] = makeOnboardingPageLayout(this);
    body->addWidget(new OnboardingHeader(
        replacingPlaceholder(LocalizedText::OnboardingWebExtensionHeadline(), productName),
        replacingPlaceholder(LocalizedText::OnboardingWebExtensionDescription(), productName), this));
    // No clip ships for this page: the flow never shows it, and a missing clip leaves it blank.
    auto *video = new ChildPlayerView(m_browser == QStringLiteral("com.apple.Safari")
                                          ? QStringLiteral("activate-safari-extension")
                                          : QStringLiteral("activate-chrome-extension"),
                                      QStringLiteral("mp4"), this);
    video->setFixedHeight(180);
    body->addWidget(video);
    m_footer = new OnboardingFooter(footerLabel(m_browser, false),
                                    {std::move(actions.install), std::move(actions.skip), std::move(actions.back)},
                                    nullptr, this);
    column->addWidget(m_footer);
    (void)followFrontBrowser(this, [this] { setBrowserActive(isBrowserInFront(m_browser)); });
}

void Step4WebExtensionView::setBrowserActive(bool active) {
    m_isBrowserActive = active;
    m_footer->setButtonLabel(footerLabel(m_browser, active));
    m_footer->setDisabled(active);
    m_footer->setLoading(active);
}

}  // namespace Orthova
