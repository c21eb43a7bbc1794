#pragma once

#include "Orthova_for_Desktop/Seams/ActiveProposal.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"

#include <QObject>

#include <memory>

namespace Orthova {

class AXMonitor;
class Checker;
class MatchNavigationHelper;
class ProposalCardState;
class ProposalCardWindow;
class UserEventHandler;

// Keeps the one card window in step with the card state: opens it at an underline, toggles it
// from the shortcut, opens the mail smart reply beside the widget, hides it on request or when
// the text changes, and records the card's analytics. Its neighbours are given, but for those
// made after it, which it finds through their slots: MenuBarExtraController, WidgetState and
// WidgetGeometryState (and the Tracker). Main actor.
class DesktopProposalCardController final : public QObject, public ProposalCardController, public WindowActionDelegate {
    Q_OBJECT

public:
    // The card state it shows, the monitor whose focus it reads and whose text changes hide
    // the card, the checker whose proposals the shortcut picks from, the navigation that
    // scrolls to what the card shows, the input handler whose Escape closes the card.
    struct Neighbours {
        std::shared_ptr<ProposalCardState> state;
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<MatchNavigationHelper> navigation;
        std::shared_ptr<UserEventHandler> userEvents;
    };

    // Follows the state and the monitor's text changes from here on.
    explicit DesktopProposalCardController(Neighbours neighbours);
    ~DesktopProposalCardController() override;

    ProposalCardWindow &window() const { return *m_window; }

    void hideCard(bool viaCloseButton) override;
    void showMailSmartReply() override;
    void showCorrectionCard(const CorrectionProposal &proposal) override;
    void toggleCorrectionCard(Platform::TextRange selection) override;
    void orderFrontWindow() override;
    void updateWindowPosition(const QList<QRectF> &matchFrames, bool isLargeCard) override;

    void windowDidReceiveMouseDown() override;

private:
    void activeProposalChanged(const ActiveProposal &current, const ActiveProposal &previous);
    void textChanged();
    void escapePressed();
    void closeWordSpellcheckerPopup();
    std::optional<QString> focusedBundleID() const;

    std::shared_ptr<ProposalCardState> m_state;
    std::shared_ptr<AXMonitor> m_monitor;
    std::shared_ptr<Checker> m_checker;
    std::shared_ptr<MatchNavigationHelper> m_navigation;
    std::unique_ptr<ProposalCardWindow> m_window;
};

// The shown proposal whose parsed-text start lies nearest the location, the earlier on a tie.
std::optional<CorrectionProposal> proposalNearest(const QList<CorrectionProposal> &proposals, std::int64_t location);

}  // namespace Orthova
