#pragma once

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"
#include "Orthova_for_Desktop/WebWindows/AIChatDelegate.h"

#include <QObject>

#include <memory>

namespace Orthova {

class AccountController;
class Alerts;
class EditorAssistantWindow;
class MatchNavigationHelper;
class MenuBarExtraController;
class ProposalCardController;
class ProposalCardState;

// The editor assistant's sidebar: builds its panel once, opens it for a signed-in user, and
// while open follows the focus, hiding outside the enabled applications and returning with
// the focus. Closing it stores the panel's frame. Main thread.
class DesktopEditorAssistantController final : public QObject,
                                               public EditorAssistantController,
                                               public WindowActionDelegate,
                                               public AIChatDelegate,
                                               public std::enable_shared_from_this<DesktopEditorAssistantController> {
    Q_OBJECT

public:
    // Where the panel's frame is kept, in the application's own settings suite.
    static inline const QString frameKey = QStringLiteral("floatingSidebarWindowFrame");
    // The size of a panel that has no frame stored; it opens beside the focused field.
    static constexpr QSize defaultFrameSize{320, 640};
    // The gap between the panel and the field it opens beside.
    static constexpr int fieldGap = 12;

    // Where a panel of that size opens beside the field, in Qt's global coordinates: right of it
    // when the available area has room, else left of it, else at the area's right edge; its top
    // with the field's, both kept inside the area.
    static QRect frameBesideField(const QRect &field, QSize size, const QRect &available);

    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<AccountController> account;
        std::shared_ptr<Alerts> alerts;
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<MenuBarExtraController> menuBar;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<ProposalCardController> card;
        std::shared_ptr<MatchNavigationHelper> navigation;
    };

    // Builds the panel and its content, hidden, and starts following the focus.
    static std::shared_ptr<DesktopEditorAssistantController> make(Neighbours neighbours,
                                                                  bool tabbedLayoutEnabled = kTabbedLayoutEnabled);
    ~DesktopEditorAssistantController() override;

    bool isFloatingWindowVisible() const override;
    void closeFloatingWindow() override;
    void clearSelectedProposal() override;
    QCoro::Task<void> showAssistant(EditorAssistantOpenSource source) override;
    // Shows the panel without taking the keyboard and registers it with the monitor; checks the
    // account's plan unless it is known to be paid.
    QCoro::Task<void> presentWindow();

    // A press in the panel closes the menu-bar popover.
    void windowDidReceiveMouseDown() override;

    EditorAssistantWindow &floatingWindow() const { return *m_floatingWindow; }
    EditorAssistantView &assistantView() const { return *m_view; }
    EditorAssistantState &assistantState() { return m_assistantState; }
    // From a successful showAssistant until the panel closes.
    bool isActive() const { return m_isActive; }

private:
    DesktopEditorAssistantController(Neighbours neighbours, bool tabbedLayoutEnabled);

    void setUpWindow();
    // Beside the focused field, once, for a panel without a stored frame.
    void placeBesideFocusedField();
    void followFocus(const std::optional<AXMonitor::Focus> &focus);
    void followTab(EditorAssistantTab tab);
    void windowWillClose();

    Neighbours m_neighbours;
    bool m_tabbedLayoutEnabled;
    std::unique_ptr<EditorAssistantWindow> m_floatingWindow;
    EditorAssistantView *m_view = nullptr;
    bool m_hasInitializedView = false;
    bool m_placesBesideField = false;
    bool m_isActive = false;
    EditorAssistantState m_assistantState;
};

}  // namespace Orthova
