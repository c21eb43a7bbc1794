#pragma once

#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"

#include <QString>

#include <functional>

namespace Orthova {

class KitButton;
class OnboardingFooter;

// The accessibility page: a short clip of the step, the request and a help article; its
// primary button only shows that it waits for the grant.
class Step3AccessibilityView final : public OnboardingPage {
public:
    struct Actions {
        std::function<void()> next;
        std::function<void()> skip;
        // None when onboarding opened on this page.
        std::function<void()> back;
        // The grant request: the controller's requestAccessibilityPermission().
        std::function<void()> requestPermission;
    };

    explicit Step3AccessibilityView(Actions actions, bool isVenturaOrLater, QWidget *parent = nullptr);

    // The clip's file name for the system.
    static QString videoName(bool isVenturaOrLater);
    // The help article's language for a locale's language code ("" for none).
    static HelpArticleLanguage helpLanguage(const QString &languageCode);

    OnboardingFooter *footer() const { return m_footer; }
    KitButton *requestButton() const { return m_request; }
    QWidget *video() const { return m_video; }

private:
    OnboardingFooter *m_footer;
    KitButton *m_request;
    QWidget *m_video;
};

}  // namespace Orthova
