#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Platform/Published/Published.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QRectF>
#include <QWidget>

#include <optional>

class QAbstractAnimation;
class QPropertyAnimation;

namespace ExpandablePanel {
class MorphingPanel;
}

namespace ScreenOverlay {
class OverlayAreaReporter;
}

namespace Orthova {

class AICursorContentView;
class CursorCaretView;
class DesktopAICursor;
class OverlayToolbox;
class OverlayToolboxView;

// The AI cursor on one overlay screen: the caret over the end of the anchor, the pill with the
// active offer's content below it, or the toolbox panel while the tools are open. It reports
// where it takes the mouse, hands the toolbox the pill's frame and, on the active screen,
// asks the overlay to show or hide. Everything is in the screen's top-down system.
class AICursorView : public QWidget {
    Q_OBJECT

public:
    enum class State {
        hidden,
        pill,
        panel
    };

    AICursorView(DesktopAICursor &cursor, ScreenOverlay::ScreenInfo screen,
                 const Platform::Published<bool> &isOverlayScreenActive, QWidget *parent = nullptr);

    State state() const;
    // Reads the cursor, the toolbox and the screen again and lays the view out.
    void refresh();
    // The screen moved or changed size.
    void setScreen(const ScreenOverlay::ScreenInfo &screen);

    QSizeF pillSize() const { return m_pillSize; }
    // The pill's frame, padding included; empty before an anchor was seen.
    QRectF pillFrame() const { return m_pillFrame; }
    AICursorContentView *content() const { return m_content; }
    // The pill's content while collapsed, the toolbox while open.
    ExpandablePanel::MorphingPanel &panel() const { return *m_panel; }
    // The panel's move to the toolbox's frame, for sampling with setCurrentTime.
    QAbstractAnimation &panelMove() const;
    // Null until the toolbox first opens.
    OverlayToolboxView *toolboxView() const { return m_toolboxView; }
    CursorCaretView &caret() const { return *m_caret; }
    QWidget &caretArea() const { return *m_caretArea; }
    const ScreenOverlay::OverlayAreaReporter &caretReporter() const { return *m_caretReporter; }
    const ScreenOverlay::OverlayAreaReporter &pillReporter() const { return *m_pillReporter; }
    const ScreenOverlay::OverlayAreaReporter &panelReporter() const { return *m_panelReporter; }

    static constexpr qreal caretHitWidth = 24;
    static constexpr qreal pillGap = 4;

    // Writes the pill's frame and size to the toolbox while it should and the size is measured.
    static void reportMeasuredPill(OverlayToolbox &toolbox, const QRectF &frame, QSizeF size, bool shouldReport);
    // "🖼️ pill render probe | …" at debug, once per state change of each screen.
    static void renderProbe(quint32 screenID, bool presentable, bool active,
                            std::optional<AICursorProviderKind> content);

private:
    bool isPresentable() const;
    void showContent(std::optional<AICursorProviderKind> kind);
    void zeroPillMetrics();
    void presentableChanged(bool presentable);
    void placePanel(QPointF topLeft, bool isOpen, bool moved);

    DesktopAICursor &m_cursor;
    ScreenOverlay::ScreenInfo m_screen;
    const Platform::Published<bool> &m_isOverlayScreenActive;
    QSizeF m_pillSize;
    std::optional<CSM::CSMRect> m_firstAnchorFrame;
    QRectF m_pillFrame;

    CursorCaretView *m_caret;
    AICursorContentView *m_content = nullptr;
    QWidget *m_collapsedHost;
    QWidget *m_expandedHost;
    ExpandablePanel::MorphingPanel *m_panel;
    QPropertyAnimation *m_panelMove;
    OverlayToolboxView *m_toolboxView = nullptr;
    QWidget *m_caretArea;
    QWidget *m_pillArea;
    QWidget *m_panelArea;
    ScreenOverlay::OverlayAreaReporter *m_caretReporter;
    ScreenOverlay::OverlayAreaReporter *m_pillReporter;
    ScreenOverlay::OverlayAreaReporter *m_panelReporter;

    struct PillReport {
        QRectF frame;
        QSizeF size;
        bool shouldReport = false;
        friend bool operator==(const PillReport &, const PillReport &) = default;
    };

    // What the last refresh saw, to act on changes only.
    std::optional<PillReport> m_lastReport;
    bool m_appeared = false;
    std::optional<CSM::CSMRect> m_lastPosition;
    std::optional<AICursorProviderKind> m_lastKind;
    bool m_contentShown = false;
    bool m_lastPresentable = false;
    bool m_lastActive = false;
    bool m_lastOpen = false;
    std::optional<QRectF> m_lastFrozenFrame;
};

}  // namespace Orthova
