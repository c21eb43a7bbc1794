#include "Orthova_for_Desktop/AITools/DesktopOverlayToolbox.h"

#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/ToolboxDestinationSolver.h"
#include "Orthova_for_Desktop/AITools/impl/CoreToolsMenuRows.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenSource.h"

#include <QScreen>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Orthova {

namespace Solver = ToolboxDestinationSolver;

namespace {
bool overlayToolboxShowsAITool(const ActiveProposal &proposal) {
    return proposal.kind() == ActiveProposal::Case::coreToolsMenu ||
           proposal.kind() == ActiveProposal::Case::coreToolParaphrasing;
}
}  // namespace

DesktopOverlayToolbox::DesktopOverlayToolbox(Neighbours neighbours) : m_neighbours(std::move(neighbours)) {
    size.set(CoreToolsController::menuSize(3));
    m_neighbours.cardState->activeProposal.subscribe(
        this, [this](const ActiveProposal &proposal) { proposalDelivered(proposal); });
    // Only later changes: the current item says nothing about the panel's size.
    CoreToolsController::shared()->selectedItemID.subscribeToChanges(this, [this](const std::optional<int> &item) {
        if (isOpen.value())
            resize(item ? Solver::cardSize : CoreToolsController::menuSize(CoreToolsMenuRows::rowCount()));
    });
    const std::shared_ptr<UserEventHandler> &events = m_neighbours.userEvents;
    connect(events.get(), &UserEventHandler::onEscapeEvent, this, [this] {
        if (isOpen.value())
            dismiss();
    });
    connect(events.get(), &UserEventHandler::onClickEvent, this,
            [this](const Platform::GlobalEvent &event, QScreen *) { clicked(event.location, event.timestamp); });
}

void DesktopOverlayToolbox::proposalDelivered(const ActiveProposal &proposal) {
    if (isOpen.value() && !overlayToolboxShowsAITool(proposal))
        hide();
}

void DesktopOverlayToolbox::clicked(QPointF qtGlobalLocation, double timestamp) {
    const std::optional<QRectF> frame = frozenFrame.value();
    if (!isOpen.value() || !frame)
        return;
    m_lastAbsorbedClickTimestamp = timestamp;
    QPointF location = Platform::globalPointFromQt(qtGlobalLocation);
    if (const auto screen = m_neighbours.overlay->activeOverlayScreen())
        location = screen->coordinateSystemTopDown.fromGlobal(location);
    if (!frame->contains(location))
        dismiss();
}

QRectF DesktopOverlayToolbox::visibleFrame(const ScreenOverlay::ScreenInfo &screen) {
    QRectF global =
        CSM::convertedRect(screen.frame.rect, screen.frame.sourceCoordinateSystem, CSM::CoordinateSystem::global);
    for (const Platform::ScreenDescription &description : Platform::ScreenSource::shared()->screens()) {
        if (description.id == screen.id && description.screen) {
            global = Platform::globalRectFromQt(QRectF(description.screen->availableGeometry()));
            break;
        }
    }
    return CSM::convertedRect(global, CSM::CoordinateSystem::global, screen.coordinateSystemTopDown);
}

std::optional<QRectF> DesktopOverlayToolbox::selectionFrame(const ScreenOverlay::ScreenInfo &screen) const {
    const ActiveProposal proposal = m_neighbours.cardState->activeProposal.value();
    SentenceRangeList sentences;
    if (const SentenceRangeList *list = proposal.sentenceRanges())
        sentences = *list;
    else if (const auto sentence = proposal.paraphrasingSentence())
        sentences.append(sentence);
    std::optional<QRectF> united;
    for (const std::shared_ptr<SentenceRange> &sentence : sentences) {
        for (const QRectF &rect : sentence->bounds()) {
            if (rect.width() > 0 && rect.height() > 0)
                united = united ? united->united(rect) : rect;
        }
    }
    if (!united)
        return std::nullopt;
    return CSM::convertedRect(*united, ScreenOverlay::accessibilitySpace(), screen.coordinateSystemTopDown);
}

std::optional<QRectF> DesktopOverlayToolbox::estimatedPillFrame(const ScreenOverlay::ScreenInfo &screen) const {
    const std::optional<CSM::CSMRect> anchor = AICursor::shared()->activeAnchor();
    if (!anchor)
        return std::nullopt;
    const QRectF position = anchor->converted(screen.coordinateSystemTopDown).rect;
    if (!Solver::isPlausibleAnchorFrame(position))
        return std::nullopt;
    const QSizeF pill = Solver::isPlausibleAnchorSize(latestPillSize) ? latestPillSize : Solver::defaultPillSize;
    const QRectF estimate(QPointF(position.right() - pill.height() / 2,
                                  position.center().y() + position.height() / 2 + 4 - pill.height() / 2),
                          pill);
    return Solver::isPlausibleAnchorFrame(estimate) ? std::optional(estimate) : std::nullopt;
}

void DesktopOverlayToolbox::open(QSizeF wanted) {
    const std::shared_ptr<ScreenOverlaySetup> &overlay = m_neighbours.overlay;
    const std::optional<ScreenOverlay::ScreenInfo> screen = overlay->activeOverlayScreen();
    if (!screen)
        return;
    if (isOpen.value() && frozenFrame.value()) {
        resize(wanted);
        return;
    }
    const QRectF anchor = Solver::anchorFrame(estimatedPillFrame(*screen).value_or(latestPillFrame), latestPillFrame);
    if (!(anchor.width() > 0 && anchor.height() > 0))
        return;
    const QRectF frame = Solver::clamp(QRectF(anchor.bottomLeft(), wanted), visibleFrame(*screen));
    size.set(wanted);
    frozenFrame.set(frame);
    isOpen.set(true);
    overlay->requestPresent();
}

void DesktopOverlayToolbox::resize(QSizeF wanted) {
    const std::shared_ptr<ScreenOverlaySetup> &overlay = m_neighbours.overlay;
    const std::optional<ScreenOverlay::ScreenInfo> screen = overlay->activeOverlayScreen();
    if (!screen)
        return;
    const std::optional<QRectF> current = frozenFrame.value();
    if (!current) {
        open(wanted);
        return;
    }
    const std::optional<QRectF> selection = wanted == Solver::cardSize ? selectionFrame(*screen) : std::nullopt;
    size.set(wanted);
    const QRectF visible = visibleFrame(*screen);
    QRectF frame;
    if (selection && selection->width() > 0 && selection->height() > 0) {
        std::vector<Solver::Candidate> candidates;
        for (const Solver::CardAnchor anchor : Solver::allCardAnchors)
            candidates.push_back({anchor, Solver::clamp(Solver::candidateFrame(anchor, *selection, wanted), visible)});
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const Solver::Candidate &a, const Solver::Candidate &b) {
                             return Solver::isPreferred(a, b, *current, *selection);
                         });
        frame = candidates.front().frame;
    } else {
        frame = Solver::clamp(QRectF(current->topLeft(), wanted), visible);
    }
    frozenFrame.set(frame);
    overlay->requestPresent();
}

void DesktopOverlayToolbox::dismiss() {
    if (!isOpen.value())
        return;
    hide();
    const std::shared_ptr<ProposalCardState> &card = m_neighbours.cardState;
    if (overlayToolboxShowsAITool(card->activeProposal.value()))
        card->clearActiveProposal();
}

void DesktopOverlayToolbox::hide() {
    if (!isOpen.value())
        return;
    isOpen.set(false);
    frozenFrame.set(std::nullopt);
    latestPillFrame = QRectF();
    latestPillSize = QSizeF();
}

}  // namespace Orthova
