#pragma once

#include "Orthova_for_Desktop/Services/ActiveProposal.h"
#include "Orthova_for_Desktop/Services/ProposalCardController.h"
#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"

#include <QObject>

#include <memory>

namespace Orthova {

class ProposalCardState;
class ProposalCardWindow;

// Keeps the one card window in step with the card state: opens it at an underline, toggles it
// from the shortcut, opens the mail smart reply beside the widget, hides it on request or when
// the text changes, and records the card's analytics. Its neighbours: the card state it is given,
// and through their slots AXMonitor (text changes), Checker, MatchNavigationHelper,
// MenuBarExtraController, Tracker, WidgetState and WidgetGeometryState. Main actor.
class DesktopProposalCardController final : public QObject, public ProposalCardController, public WindowActionDelegate {
    Q_OBJECT

public:
    // Follows the state from here on.
    explicit DesktopProposalCardController(std::shared_ptr<ProposalCardState> state);
    ~DesktopProposalCardController() override;

    // Hides the card on the installed AXMonitor's text changes from now on. Called once, after
    // the monitor is installed.
    void start();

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
    void closeWordSpellcheckerPopup();

    std::shared_ptr<ProposalCardState> m_state;
    std::unique_ptr<ProposalCardWindow> m_window;
};

// The shown proposal whose parsed-text start lies nearest the location, the earlier on a tie.
std::optional<CorrectionProposal> proposalNearest(const QList<CorrectionProposal> &proposals, std::int64_t location);

}  // namespace Orthova
