#pragma once

// Stand-ins that record what the overlay asks of its neighbours.

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

#include <QStringList>

namespace OverlayFakes {

using namespace Orthova;

// A proposal of that kind drawn over those rectangles.
inline CorrectionProposal proposal(const QString &id, RuleType type, QList<QRectF> bounds) {
    CorrectionProposal made(id);
    made.type = type;
    made.bounds = std::move(bounds);
    return made;
}

// The card shows one correction at a time; hideCard clears it.
class Card : public ProposalCardController, public ProposalCardState {
public:
    void hideCard(bool viaCloseButton) override {
        hides.append(viaCloseButton);
        shown.reset();
    }
    void showCorrectionCard(const CorrectionProposal &proposal) override {
        opened.append(proposal.id());
        shown = proposal.id();
    }
    void showMailSmartReply() override {}
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { shown.reset(); }
    bool isCardHovered() const override { return hovered; }
    bool showsCorrection(const CorrectionProposal &proposal) const override { return shown == proposal.id(); }

    QStringList opened;
    QList<bool> hides;
    std::optional<QString> shown;
    bool hovered = false;
};

class Toolbox : public OverlayToolbox {
public:
    double lastAbsorbedClickTimestamp() const override { return absorbed; }
    void open(QSizeF) override {}
    void resize(QSizeF) override {}
    void dismiss() override {}
    void hide() override {}
    double absorbed = 0;
};

class Cursor : public AICursor {
public:
    bool isOfferShowing() const override { return offerShowing; }
    std::optional<AICursorProviderKind> activeProviderKind() const override { return std::nullopt; }
    bool isActiveProviderPresentable() const override { return false; }
    std::optional<CSM::CSMRect> activeAnchor() const override { return std::nullopt; }
    QWidget *makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &,
                             const Platform::Published<bool> &) override {
        return nullptr;
    }
    bool offerShowing = false;
};

class Handler : public UserEventHandler {
public:
    void onClick(const Platform::GlobalEvent &, QScreen *) override {}
    void onMouseDragged(const Platform::GlobalEvent &, QScreen *) override {}
    void handleClickSideEffects(const AXMonitor::ActiveApp &app) override { sideEffects.append(app.appInfo.bundleID); }
    void onKeyboardCommand(Orthova::KeyboardCommand) override {}
    void onEscape() override {}
    void onArrowKeyNavigation() override {}
    void onScrollStart() override {}
    void onScrollEnd() override {}
    void onWindowDragStart() override {}
    void onWindowDragEnd() override {}
    QCoro::Task<void> onEditorResize() override { co_return; }

    QStringList sideEffects;
};

}  // namespace OverlayFakes
