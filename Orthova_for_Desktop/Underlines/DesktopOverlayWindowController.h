#pragma once

#include "Orthova_for_Desktop/Seams/OverlayWindowController.h"
#include "Orthova_for_Desktop/Underlines/InferredScrolling.h"
#include "Orthova_for_Desktop/Underlines/OverlayInput.h"
#include "Orthova_for_Desktop/Underlines/OverlayNeighbours.h"
#include "Orthova_for_Desktop/Underlines/OwnWindowCover.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"

#include <QObject>

#include <map>
#include <memory>

namespace Orthova {

// The checker's underlines and the text highlights, one overlay window per screen, hidden
// while the user scrolls (also where only the text's moving tells of it) or drags a window;
// hover and click on them open the card. Those under the program's own windows are left out.
// Main thread.
class DesktopOverlayWindowController : public QObject, public OverlayWindowController {
    Q_OBJECT

public:
    // The underlines are clipped to the visible frame of the monitor's focused field.
    explicit DesktopOverlayWindowController(const OverlayNeighbours &neighbours);
    ~DesktopOverlayWindowController() override;

    // The factory installServices() installs: controllers over these neighbours.
    static OverlayWindowController::Factory factory(OverlayNeighbours neighbours);

    const UnderlineModel &model() const { return m_model; }
    // One per screen, in the screen list's order.
    QList<UnderlineWindow *> windows() const;

private:
    void screensChanged(const QList<Platform::ScreenDescription> &screens);
    void refresh();

    std::shared_ptr<UserEventHandler> m_userEvents;
    std::shared_ptr<TextHighlightSource> m_highlights;
    std::shared_ptr<OwnWindowCover> m_cover;
    UnderlineModel m_model;
    OverlayInput m_input;
    InferredScrolling m_scrolling;
    std::shared_ptr<ScreenOverlay::ScreenConfigurationMonitor> m_screenMonitor =
        ScreenOverlay::ScreenConfigurationMonitor::shared();
    // By screen name.
    std::map<QString, std::unique_ptr<UnderlineWindow>> m_windows;
    QList<QString> m_screenNames;
};

}  // namespace Orthova
