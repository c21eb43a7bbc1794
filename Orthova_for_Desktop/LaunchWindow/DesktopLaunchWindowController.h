#pragma once

#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"

#include <QPointer>

namespace Orthova {

class LaunchWindow;

// The installed LaunchWindowController: at most one welcome window, built on a showing when
// there is none, forgotten when it closes. Main actor.
class DesktopLaunchWindowController : public LaunchWindowController {
public:
    DesktopLaunchWindowController() = default;
    ~DesktopLaunchWindowController() override;

    void showLaunchWindow(bool activate, const QString &value) override;

    // The window's title, which the window manager shows.
    static const QString windowTitle;

    // Null before the first showing and after each close.
    LaunchWindow *launchWindow() const;
    // Closes the window, recording its closing; nothing without one.
    void closeLaunchWindow();

private:
    void createLaunchWindow();
    void windowWillClose();

    QPointer<LaunchWindow> m_launchWindow;
};

}  // namespace Orthova
