#pragma once

#include <QString>
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"

#include <functional>

namespace Orthova {

class OnboardingFooter;

// The browser-extension page: a clip of the step and the install button, which waits while
// the browser is in front.
class Step4WebExtensionView final : public OnboardingPage {
public:
    struct Actions {
        std::function<void()> install;
        std::function<void()> skip;
        std::function<void()> back;
    };

    // browser: "com.apple.Safari" or "com.google.Chrome".
    Step4WebExtensionView(Actions actions, QString browser, QWidget *parent = nullptr);

    // The install label, or the waiting one while the browser is in front.
    static QString footerLabel(const QString &browser, bool isBrowserActive);
    // Whether the application in front is the page's browser.
    static bool isBrowserInFront(const QString &browser);

    bool isBrowserActive() const { return m_isBrowserActive; }
    OnboardingFooter *footer() const { return m_footer; }

private:
    void setBrowserActive(bool active);

    QString m_browser;
    OnboardingFooter *m_footer;
    bool m_isBrowserActive = false;
};

}  // namespace Orthova
