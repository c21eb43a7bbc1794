#pragma once

#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Platform/Errors/Result.h"

#include <QString>

#include <functional>

class QLabel;

namespace Orthova {

class OnboardingFooter;

// The first page: what the product does, and the terms and privacy notice.
class Step1WelcomeView final : public OnboardingPage {
public:
    // The notice as it is shown, or a failure when it is no valid markdown.
    using MarkdownParser = std::function<Platform::Result<QString>(const QString &markdown)>;

    explicit Step1WelcomeView(std::function<void()> nextAction, MarkdownParser parseMarkdown = readMarkdown,
                              QWidget *parent = nullptr);

    // The localized notice with the terms and privacy addresses filled in.
    static QString termsNoticeText();
    // Qt's reader takes any text.
    static Platform::Result<QString> readMarkdown(const QString &markdown);

    OnboardingFooter *footer() const { return m_footer; }
    // The notice, or the privacy link shown when the notice does not parse.
    QLabel *termsNotice() const { return m_termsNotice; }

private:
    OnboardingFooter *m_footer;
    QLabel *m_termsNotice;
};

}  // namespace Orthova
