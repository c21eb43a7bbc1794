#include "Orthova_for_Desktop/Underlines/DesktopOverlayWindowController.h"

#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"

#include <algorithm>

namespace Orthova {

DesktopOverlayWindowController::DesktopOverlayWindowController(const OverlayNeighbours &neighbours)
    : m_userEvents(neighbours.userEvents),
      m_highlights(neighbours.highlights),
      m_cover(neighbours.cover),
      m_model(neighbours.checker),
      m_input(m_model, neighbours),
      m_scrolling(m_model, neighbours) {
    // Clicks on underlines are mapped through the focus's display.
    neighbours.geometry->start();
    m_screenMonitor->screens.subscribe(
        this, [this](const QList<Platform::ScreenDescription> &screens) { screensChanged(screens); });
    m_model.underlines.subscribe(this, [this](const QList<Underline> &) { refresh(); });
    connect(m_highlights.get(), &TextHighlightSource::highlightsChanged, this,
            &DesktopOverlayWindowController::refresh);
    m_userEvents->isScrolling.subscribe(this, [this](bool) { refresh(); });
    m_userEvents->isDraggingWindow.subscribe(this, [this](bool) { refresh(); });
    if (m_cover)
        connect(m_cover.get(), &OwnWindowCover::changed, this, &DesktopOverlayWindowController::refresh);
}

DesktopOverlayWindowController::~DesktopOverlayWindowController() = default;

OverlayWindowController::Factory DesktopOverlayWindowController::factory(OverlayNeighbours neighbours) {
    return [neighbours = std::move(neighbours)]() -> std::shared_ptr<OverlayWindowController> {
        return std::make_shared<DesktopOverlayWindowController>(neighbours);
    };
}

QList<UnderlineWindow *> DesktopOverlayWindowController::windows() const {
    QList<UnderlineWindow *> list;
    for (const QString &name : m_screenNames) {
        if (const auto found = m_windows.find(name); found != m_windows.end())
            list.append(found->second.get());
    }
    return list;
}

void DesktopOverlayWindowController::screensChanged(const QList<Platform::ScreenDescription> &screens) {
    // A vanished screen drops its window; a moved one gets its window moved with it.
    std::erase_if(m_windows, [&screens](const auto &entry) {
        return std::ranges::find(screens, entry.first, &Platform::ScreenDescription::name) == screens.end();
    });
    m_screenNames.clear();
    for (const Platform::ScreenDescription &screen : screens) {
        auto &window = m_windows[screen.name];
        if (!window)
            window = std::make_unique<UnderlineWindow>(screen.geometry);
        else
            window->setScreenGeometry(screen.geometry);
        m_screenNames.append(screen.name);
    }
    refresh();
}

void DesktopOverlayWindowController::refresh() {
    const QList<Underline> underlines =
        m_cover ? m_cover->uncovered(m_model.underlines.value()) : m_model.underlines.value();
    const QList<Highlight> highlights = m_highlights->highlights();
    // Shown: something to draw and neither a scroll nor a window drag under way.
    const bool showing = !m_userEvents->isScrolling.value() && !m_userEvents->isDraggingWindow.value() &&
                         (!underlines.isEmpty() || !highlights.isEmpty());
    for (const auto &[screen, window] : m_windows) {
        window->setContent(underlines, highlights);
        window->setVisible(showing && window->hasSomethingToShow());
    }
}

}  // namespace Orthova

#include "moc_DesktopOverlayWindowController.cpp"
