#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace Orthova {

class EnabledApps;

// The last page: confetti, and up to four installed programs of the enabled applications to
// open right away, then the link to the applications settings.
class Step4OpenAppView final : public OnboardingPage {
public:
    // action runs after an application or the settings link was chosen.
    explicit Step4OpenAppView(std::function<void()> action, QWidget *parent = nullptr);
    ~Step4OpenAppView() override;

    // One program of an offered application.
    struct OfferedProgram {
        AppInfo app;
        AppInfo::InstalledProgram program;
    };

    // The enabled applications that are suggested ones, by priority (stable), at most four.
    static QList<AppInfo> offeredApps(const QList<AppInfo> &enabled, const QList<AppInfo> &suggested);
    // The installed programs of those applications, at most four: each application's first
    // program before any second one, in the applications' order. An application none of whose
    // programs is installed offers nothing.
    static QList<OfferedProgram> offeredPrograms(const QList<AppInfo> &apps);
    // Confetti unless the environment says it is a test run ("isTesting" reading true).
    static bool showsConfetti(const std::optional<bool> &isTesting);
    // Records the choice and starts the program from its desktop file, or tells the user that it
    // cannot be started (it was removed since, or its entry fails to start); then runs action.
    static void openProgram(const OfferedProgram &offered, const std::function<void()> &action);

    // The rows: one per offered program, then the settings link.
    QList<QWidget *> rows() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild(const QList<AppInfo> &enabled);

    std::function<void()> m_action;
    std::shared_ptr<EnabledApps> m_enabledApps;
    QVBoxLayout *m_box;
    bool m_shown = false;
};

}  // namespace Orthova
