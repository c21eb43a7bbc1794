#pragma once

#include "Orthova_Uninstall_Helper/UninstallDecision.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {
class DesktopLaunchAgentHelper;
}

namespace UninstallHelper {

// What a run reads of the machine, and the agent it removes; tests give their own.
struct HelperEnvironment {
    // The copy the main program installed, as its service unit names it.
    QString installedPath;
    // "$XDG_DATA_HOME/Trash".
    QString trashFolder;
    // The desktop's entries that may start the copy: the application menu's and the login start's.
    QStringList entryFiles;
    std::shared_ptr<Orthova::DesktopLaunchAgentHelper> launchAgents;
    // The feedback survey's address; nothing when none can be formed.
    std::function<std::optional<QUrl>()> feedbackURL;

    static HelperEnvironment running(const QString &installedPath);
    // Whether there is a display to ask on ($DISPLAY or $WAYLAND_DISPLAY).
    static bool sessionHasDisplay();
};

// One run of the uninstall helper: it finds out whether the copy has just gone to the trash,
// asks once for feedback, resets onboarding in the shared settings, removes its own units and
// copy, and ends the program. Main thread.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(HelperEnvironment environment);
    ~AppDelegate() override;

    // Sets up analytics.
    void applicationWillFinishLaunching();
    // Checks a second later: checkIfAppIsInTrash().
    void applicationDidFinishLaunching();
    // Every path ends the program: at once, or after the reset it starts.
    void checkIfAppIsInTrash();
    // The same decision where nothing can be shown: a prompt that is due waits for a run that
    // can ask. Ends nothing; the caller returns.
    void checkWithoutDisplay();

private:
    UninstallStep currentStep() const;
    void rearmPrompt();

    HelperEnvironment m_environment;
};

}  // namespace UninstallHelper
