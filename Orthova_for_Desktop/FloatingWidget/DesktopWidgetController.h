#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckingPauseState.h"
#include "Orthova_for_Desktop/Seams/WidgetController.h"

#include <QList>
#include <QObject>
#include <QRectF>

#include <memory>
#include <optional>

namespace Orthova {

class MailSmartReplyController;
class UserEventHandler;
class WidgetGeometryState;
class WidgetSnappingController;
class WidgetState;
class WidgetWindow;

// What decides whether the widget is shown.
struct WidgetVisibilityFacts {
    std::optional<AXMonitor::Focus> focus;
    QList<AppInfo> enabledApps;
    bool showFloatingWidget = false;
    CheckingPauseState checkingPauseState;
    bool isIgnoredAppFocused = false;
    bool isDraggingWindow = false;
    bool axPermissions = false;
};

// Decides whether the floating widget is on screen and where: follows the focused field, the
// checker's pause, the user's preference and the drags of host windows, and keeps the
// widget's shared state up to date. Owns the widget window and the snapping. Main actor.
class DesktopWidgetController : public QObject, public WidgetController {
    Q_OBJECT

public:
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<UserEventHandler> userEvents;
        std::shared_ptr<MailSmartReplyController> mailSmartReply;
    };

    // Creates the window, hidden, over the shared widget state.
    explicit DesktopWidgetController(Neighbours neighbours);
    ~DesktopWidgetController() override;

    void start() override;

    WidgetWindow &window() const { return *m_window; }
    WidgetSnappingController &snapping() const { return *m_snapping; }

    // The widget shows for a supported field without the add-in sidebar, in an enabled
    // application that is ever checked, with the preference on, checking not paused, this
    // program not in front, no host window dragged and accessibility allowed.
    static bool shouldShowWidget(const WidgetVisibilityFacts &facts);
    // The facts now.
    WidgetVisibilityFacts currentVisibilityFacts() const;
    // Paraphrasing is offered with sentences, a known language, a status after the sentences
    // were split, and a selection within 4 positions of a sentence.
    static bool isParaphrasingAvailable(const SentenceRangeList &sentences, const Checker::Status &status,
                                        const std::optional<SupportedLanguageVariant> &language,
                                        const std::optional<Platform::TextRange> &selection);

    // Measures the focused editor and lays the snapping around it; the widget follows.
    void updateWidgetPosition(const AXMonitor::Focus &focus, const QRectF &editorFrame);
    // How often the visibility rule ran.
    int visibilityEvaluations() const { return m_visibilityEvaluations; }

private:
    void observeVisibility();
    void observePositionTriggers();
    void scheduleVisibilityEvaluation();
    void schedulePositionUpdate();
    void evaluateVisibility();
    void setWidgetVisible(bool visible);
    bool shouldUpdatePosition() const;
    void updatePositionForFocus();
    void applySnapFrame(const QRectF &frame);
    void focusDidChange(const std::optional<AXMonitor::Focus> &focus);
    void updateParaphrasingAvailability();

    Neighbours m_neighbours;
    std::shared_ptr<WidgetState> m_state;
    std::shared_ptr<WidgetGeometryState> m_geometry;
    std::unique_ptr<WidgetSnappingController> m_snapping;
    std::unique_ptr<WidgetWindow> m_window;
    std::optional<bool> m_lastVisibility;
    std::optional<std::optional<AXMonitor::Focus>> m_lastFocus;
    int m_visibilityEvaluations = 0;
};

}  // namespace Orthova
