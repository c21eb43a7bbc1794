#pragma once

#include "Orthova_for_Desktop/Onboarding/OnboardingContent.h"
#include "Orthova_for_Desktop/Seams/SetupStep.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Orthova {

class DesktopOnboardingController;

// The onboarding window's content: the header band and the page of the active step, which
// it changes as the pages' buttons and the guides ask. Each step gets a fresh page.
class OnboardingView final : public QWidget {
public:
    OnboardingView(DesktopOnboardingController &controller, QWidget *window, SetupStep startStep,
                   std::optional<QString> browserNeedingExtension, QWidget *parent = nullptr);

    SetupStep activeStep() const { return m_activeStep; }
    const std::optional<QString> &browserNeedingExtension() const { return m_browserNeedingExtension; }
    // The page on screen.
    QWidget *page() const { return m_page; }

    void setActiveStep(SetupStep step);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPage();
    QWidget *makePage(SetupStep step);
    void closeOnboardingWindow();
    void completeOnboarding();
    void checkIfBrowserExtensionNeedsInstall();
    void accessibilityPageShown();
    void webExtensionPageShown();
    void installWebExtension();
    QString webExtensionBrowser() const;

    DesktopOnboardingController &m_controller;
    QPointer<QWidget> m_window;
    const SetupStep m_startStep;
    std::optional<QString> m_browserNeedingExtension;
    SetupStep m_activeStep;
    QVBoxLayout *m_pageLayout;
    QWidget *m_page = nullptr;
};

// The onboarding window's content factory: an OnboardingView for the request.
std::unique_ptr<QWidget> makeOnboardingView(const OnboardingContentRequest &request);

}  // namespace Orthova
