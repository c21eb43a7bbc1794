#include "ScreenOverlay/ScreenOverlay.h"

#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/OverlayAreaReporter.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"
#include "ScreenOverlay/impl/ScreenOverlayLog.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace ScreenOverlay {

// One screen's window: the content fills it; input goes only to the reported areas, and without a
// compositor it shows only what is painted in them. Where overlays let clicks through to X11
// windows only, the window covers just the reported areas (and a margin for their shadows), as
// a view onto the screen-sized content; with none reported it lies off the screen.
class ScreenOverlay::HostWindow : public QWidget {
public:
    HostWindow(const Platform::ScreenDescription &screen, const ContentProvider &content)
        : screen(ScreenInfo::of(screen)),
          m_screenGeometry(screen.geometry),
          m_fitsAreas(!Platform::overlaysLetClicksThroughEverywhere()) {
        Platform::makeOverlayWindow(*this);
        setGeometry(screen.geometry);
        if (content)
            m_content = content({&this->screen, &isActive});
        if (m_content && m_fitsAreas) {
            m_content->setParent(this);
            m_content->setGeometry(QRect(QPoint(), screen.geometry.size()));
        } else if (m_content) {
            auto *layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_content);
        }
        // The content's reporters are made with it.
        for (OverlayAreaReporter *reporter : findChildren<OverlayAreaReporter *>())
            connect(reporter, &OverlayAreaReporter::areaChanged, this, &HostWindow::applyInputRegion);
        connect(&Platform::TranslucentWindow::attach(*this), &Platform::TranslucentWindow::shapedChanged, this,
                [](bool shaped) {
                    static bool logged = false;
                    if (shaped && !std::exchange(logged, true))
                        screenOverlayLogger(u"ScreenOverlay")
                            .notice("🌃 %s > no compositing manager > shaped overlay", "applyInputRegion()");
                });
        applyInputRegion();
    }

    void setScreenGeometry(const QRect &geometry) {
        m_screenGeometry = geometry;
        if (!m_fitsAreas) {
            setGeometry(geometry);
            return;
        }
        if (m_content)
            m_content->resize(geometry.size());
        fitToAreas();
    }

    // ~QWidget hides and deletes the content after this part of the window is gone: its
    // reporters' last notices must not reach applyInputRegion.
    ~HostWindow() override {
        for (OverlayAreaReporter *reporter : findChildren<OverlayAreaReporter *>())
            disconnect(reporter, nullptr, this, nullptr);
    }

    QRegion inputRegion() const {
        QRegion region;
        for (const OverlayAreaReporter *reporter : findChildren<OverlayAreaReporter *>())
            region += reporter->reportedArea();
        return region;
    }

    // Without a compositor the window shows only what is painted in the same areas.
    void applyInputRegion() {
        fitToAreas();
        const QRegion areas = inputRegion();
        Platform::TranslucentWindow::attach(*this).setPaintableAreas(areas);
        if (QWindow *window = windowHandle())
            Platform::setInputRegion(*window, areas);
    }

    Platform::Published<ScreenInfo> screen;
    Platform::Published<bool> isActive{false};

protected:
    void showEvent(QShowEvent *event) override {
        QWidget::showEvent(event);
        applyInputRegion();
    }

private:
    // Shadows and outlines around a reported area.
    static constexpr int fittedMargin = 24;

    void fitToAreas() {
        if (!m_fitsAreas || !m_content)
            return;
        QRect area;
        for (const OverlayAreaReporter *reporter : findChildren<OverlayAreaReporter *>()) {
            if (const QRect reported = reporter->reportedArea(); !reported.isEmpty())
                area |= reported.translated(-m_content->pos());
        }
        const QRect onScreen = area.isEmpty() ? QRect()
                                              : area.adjusted(-fittedMargin, -fittedMargin, fittedMargin, fittedMargin)
                                                    .intersected(QRect(QPoint(), m_screenGeometry.size()));
        // Mapped but off the screen while there is nothing to cover, so that the content's
        // views keep telling of their areas.
        const QRect fitted = onScreen.isEmpty() ? QRect(m_screenGeometry.bottomRight() + QPoint(1, 1), QSize(1, 1))
                                                : onScreen.translated(m_screenGeometry.topLeft());
        if (fitted != geometry())
            setGeometry(fitted);
        m_content->move(m_screenGeometry.topLeft() - fitted.topLeft());
    }

    QRect m_screenGeometry;
    bool m_fitsAreas;
    QWidget *m_content = nullptr;
};

ScreenOverlay::ScreenOverlay() = default;
ScreenOverlay::~ScreenOverlay() = default;

void ScreenOverlay::start(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
                          ContentProvider content, Platform::Published<bool> *anchorActive,
                          FrameChanges focusFrameChanges) {
    m_productName = productName;
    m_focusFrameProvider = std::move(focusFrame);
    m_focusFrameChanges = std::move(focusFrameChanges);
    m_aiCursorProvider = std::move(aiCursor);
    m_contentProvider = std::move(content);
    if (m_started)
        return;
    m_started = true;
    // The windows and their animations go with the application, not at the process's exit,
    // when the animation timer is already gone.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_windows.clear(); });
    m_screenMonitor = ScreenConfigurationMonitor::shared();
    m_screenMonitor->screens.subscribe(
        this, [this](const QList<Platform::ScreenDescription> &screens) { screensChanged(screens); });
    m_followsAlways = !anchorActive;
    if (anchorActive)
        anchorActive->subscribe(this, [this](bool active) { followAnchor(active); });
    else
        followAnchor(true);
}

void ScreenOverlay::followAnchor(bool active) {
    if (active != bool(m_anchorPoll)) {
        if (active) {
            m_anchorPoll = std::make_unique<QObject>();
            DisplayLinkTimer::schedule(m_anchorPoll.get(), anchorPollsPerSecond, [this] { frame(); });
        } else {
            m_anchorPoll.reset();
            m_anchor.reset();
            updateActiveScreen();
        }
    }
    followFocusFrame();
}

void ScreenOverlay::followFocusFrame() {
    if (!m_started)
        return;
    // Only the AI cursor's views and what the overlay presents go by the active screen.
    const bool follow = m_followsAlways || m_anchorPoll || m_presented;
    if (follow == bool(m_focusFramePoll))
        return;
    if (!follow) {
        m_focusFramePoll.reset();
        m_focusFrame.reset();
        updateActiveScreen();
        return;
    }
    m_focusFramePoll = std::make_unique<QObject>();
    if (m_focusFrameChanges) {
        m_focusFrameChanges(m_focusFramePoll.get(), [this] { pollFocusFrame(); });
        pollFocusFrame();
        return;
    }
    DisplayLinkTimer::schedule(m_focusFramePoll.get(), focusFramePollsPerSecond, [this] { pollFocusFrame(); });
    // The work that starts the poll reads the active screen at once.
    if (!m_followsAlways)
        pollFocusFrame();
}

std::optional<ScreenInfo> ScreenOverlay::primaryScreen() const {
    const auto primary = Platform::ScreenSource::shared()->primary();
    return primary ? std::optional(ScreenInfo::of(*primary)) : std::nullopt;
}

void ScreenOverlay::requestPresent() {
    m_presented = true;
    followFocusFrame();
    for (const auto &[screen, window] : m_windows)
        window->show();
}

void ScreenOverlay::requestHide() {
    m_presented = false;
    followFocusFrame();
    for (const auto &[screen, window] : m_windows)
        window->hide();
}

QWidget *ScreenOverlay::window(const QString &screenName) const {
    const auto found = m_windows.find(screenName);
    return found == m_windows.end() ? nullptr : found->second.get();
}

QRegion ScreenOverlay::inputRegion(const QString &screenName) const {
    const auto found = m_windows.find(screenName);
    return found == m_windows.end() ? QRegion() : found->second->inputRegion();
}

void ScreenOverlay::screensChanged(const QList<Platform::ScreenDescription> &screens) {
    // A vanished screen drops its window; a moved one gets its window moved with it.
    std::erase_if(m_windows, [&screens](const auto &entry) {
        return std::ranges::find(screens, entry.first, &Platform::ScreenDescription::name) == screens.end();
    });
    m_screens.clear();
    for (const Platform::ScreenDescription &screen : screens) {
        auto &window = m_windows[screen.name];
        if (!window) {
            window = std::make_unique<HostWindow>(screen, m_contentProvider);
            window->setVisible(m_presented);
        } else {
            window->setScreenGeometry(screen.geometry);
            window->screen.set(ScreenInfo::of(screen));
        }
        m_screens.append({screen.name, ScreenInfo::of(screen)});
    }
    updateActiveScreen();
}

void ScreenOverlay::frame() {
    m_anchor = m_aiCursorProvider ? m_aiCursorProvider() : std::nullopt;
    updateActiveScreen();
}

void ScreenOverlay::pollFocusFrame() {
    m_focusFrame = m_focusFrameProvider ? m_focusFrameProvider() : std::nullopt;
    updateActiveScreen();
}

void ScreenOverlay::updateActiveScreen() {
    std::optional<ScreenInfo> active;
    QString activeScreen;
    for (const auto &frame : {m_anchor, m_focusFrame}) {
        if (!frame)
            continue;
        const QPointF centre = frame->converted(CSM::CoordinateSystem::global).rect.center();
        for (const auto &[name, info] : m_screens) {
            if (info.frame.rect.contains(centre)) {
                active = info;
                activeScreen = name;
                break;
            }
        }
        if (active)
            break;
    }
    activeOverlayScreen.set(active);
    for (const auto &[name, window] : m_windows)
        window->isActive.set(active && name == activeScreen);
}

}  // namespace ScreenOverlay

#include "moc_ScreenOverlay.cpp"
