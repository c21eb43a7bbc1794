#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Published/Published.h"
#include "Platform/Screens/ScreenSource.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ScreenOverlay {

class ScreenConfigurationMonitor;

// What a view inside the overlay learns of the window it is in. Both live as long as the
// window: the screen follows the screen's moves and resizes, the flag the active overlay screen.
struct OverlayScreenContext {
    const Platform::Published<ScreenInfo> *screen = nullptr;
    const Platform::Published<bool> *isOverlayScreenActive = nullptr;
};

// The overlay host: one window per screen, each holding what the content provider builds for
// it, shown while presented. A frame callback asks the AI cursor's anchor every frame; the focus
// frame is asked when told it may have changed, else at most ten times a second; the screen that
// holds one of them is the active overlay screen. Told when the AI cursor has an active
// provider, it asks the anchor only then, and the focus frame only then or while presented:
// nothing else goes by the active screen, so an idle overlay wakes no frame clock. Main thread.
class ScreenOverlay : public QObject {
    Q_OBJECT

public:
    // A rectangle in any coordinate system; nothing when there is none.
    using FrameProvider = std::function<std::optional<CSM::CSMRect>()>;
    // The view shown in one screen's window; the window owns it.
    using ContentProvider = std::function<QWidget *(const OverlayScreenContext &)>;
    // Calls notice, for as long as context lives, whenever the focus frame may have changed.
    using FrameChanges = std::function<void(QObject *context, std::function<void()> notice)>;

    static constexpr int anchorPollsPerSecond = 60;
    static constexpr int focusFramePollsPerSecond = 10;

    ScreenOverlay();
    ~ScreenOverlay() override;

    // Stores the name and the providers and starts following the screens (those of
    // ScreenConfigurationMonitor::shared() at the first start) and the frames. anchorActive, read
    // at the first start, tells when the AI cursor has an active provider; without it both frames
    // are always asked. With focusFrameChanges the focus frame is asked on its notices (and when
    // following starts) instead of on the frame clock.
    void start(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor, ContentProvider content,
               Platform::Published<bool> *anchorActive = nullptr, FrameChanges focusFrameChanges = {});

    std::optional<ScreenInfo> primaryScreen() const;
    // The screen holding the centre of the AI cursor's anchor, else of the focus frame.
    Platform::Published<std::optional<ScreenInfo>> activeOverlayScreen;

    void requestPresent();
    void requestHide();

    // The window of the screen of that name; null when it has none.
    QWidget *window(const QString &screenName) const;
    // Where a screen's window takes input: the union of its visible reporters' areas.
    QRegion inputRegion(const QString &screenName) const;

private:
    class HostWindow;

    void screensChanged(const QList<Platform::ScreenDescription> &screens);
    void followAnchor(bool active);
    void followFocusFrame();
    void frame();
    void pollFocusFrame();
    void updateActiveScreen();

    QString m_productName;
    FrameProvider m_focusFrameProvider;
    FrameChanges m_focusFrameChanges;
    FrameProvider m_aiCursorProvider;
    ContentProvider m_contentProvider;
    std::optional<CSM::CSMRect> m_focusFrame;
    std::optional<CSM::CSMRect> m_anchor;
    // Own the frame callbacks (or the focus frame's notices) while the anchor and the focus frame
    // are followed.
    std::unique_ptr<QObject> m_anchorPoll;
    std::unique_ptr<QObject> m_focusFramePoll;
    bool m_followsAlways = true;
    std::shared_ptr<ScreenConfigurationMonitor> m_screenMonitor;
    // By screen name.
    std::map<QString, std::unique_ptr<HostWindow>> m_windows;
    QList<std::pair<QString, ScreenInfo>> m_screens;
    bool m_presented = false;
    bool m_started = false;
};

}  // namespace ScreenOverlay
