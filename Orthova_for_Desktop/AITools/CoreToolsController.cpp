#include "Orthova_for_Desktop/AITools/CoreToolsController.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "Orthova_for_Desktop/AITools/impl/CoreToolsMenuRows.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"

#include <QPointer>

namespace Orthova {

namespace {
const Platform::Logger &coreToolsControllerLog() { return appLogger(u"CoreToolsController"); }

constexpr const char *coreToolsPresentSignature = "present(_:selectedRange:openIn:)";
constexpr const char *coreToolsFinishSignature = "finishPresenting(_:range:openIn:)";

QString coreToolsRangeDescription(Platform::TextRange range) {
    return QStringLiteral("{%1, %2}").arg(range.location).arg(range.length);
}

SentenceRangeList coreToolsSentencesIn(Platform::TextRange range) {
    return sentenceRanges(range, Checker::shared()->sentenceRanges().value(), CoreToolsController::sentenceTolerance);
}
}  // namespace

std::shared_ptr<CoreToolsController> CoreToolsController::makeStandIn() {
    return std::make_shared<CoreToolsController>();
}

QSizeF CoreToolsController::menuSize(int rows) { return {220, 40.0 * rows + 8 + 1 + 8 + 36}; }

QSizeF CoreToolsController::sizeFor(const Presentation &presentation) {
    return std::holds_alternative<Menu>(presentation) ? menuSize(CoreToolsMenuRows::rowCount()) : cardSize;
}

bool CoreToolsController::present(Presentation presentation, std::optional<Platform::TextRange> selectedRange,
                                  Destination openIn) {
    if (openIn == Destination::proposalCard) {
        if (!selectedRange) {
            if (const auto selection = UserSelectionHelper::calculateCurrentParsedSelection())
                selectedRange = selection->range;
        }
        if (!selectedRange) {
            coreToolsControllerLog().error("🃏 %s > no selection", coreToolsPresentSignature);
            return false;
        }
        const QPointer<CoreToolsController> self(this);
        Platform::startOnMainActor(
            [self, presentation = std::move(presentation), range = *selectedRange]() -> QCoro::Task<void> {
                if (self)
                    co_await self->presentInCard(presentation, range);
            });
        return false;
    }
    if (!OverlayToolbox::shared()->isOpen.value())
        selectedItemID.set(std::nullopt);  // a fresh opening starts at the menu
    if (!selectedRange) {
        coreToolsControllerLog().error("🃏 %s > no selection", coreToolsPresentSignature);
        return false;
    }
    return finishPresenting(presentation, *selectedRange, Destination::toolbox);
}

QCoro::Task<void> CoreToolsController::presentInCard(Presentation presentation, Platform::TextRange range) {
    co_await MatchNavigationHelper::shared()->scrollToParsedTextLocation(range.location, range.length, std::nullopt,
                                                                         false);
    if (coreToolsSentencesIn(range).isEmpty()) {
        coreToolsControllerLog().error("🃏 %s > no sentence ranges found in selection %{public}s",
                                       coreToolsPresentSignature, coreToolsRangeDescription(range));
        co_return;
    }
    OverlayToolbox::shared()->dismiss();
    selectedItemID.set(std::nullopt);
    finishPresenting(presentation, range, Destination::proposalCard);
}

bool CoreToolsController::finishPresenting(const Presentation &presentation, Platform::TextRange range,
                                           Destination openIn) {
    const SentenceRangeList sentences = coreToolsSentencesIn(range);
    const std::shared_ptr<ProposalCardState> card = ProposalCardState::shared();
    if (sentences.isEmpty()) {
        coreToolsControllerLog().error("🃏 %s > no sentence ranges found in selection %{public}s",
                                       coreToolsFinishSignature, coreToolsRangeDescription(range));
        card->clearActiveProposal();
        return false;
    }
    QList<QRectF> matchFrames = sentences.first()->bounds();
    matchFrames.append(sentences.last()->bounds());

    if (const auto *tool = std::get_if<ToolDefinition>(&presentation))
        card->showCoreToolsMenu(sentences, *tool);
    else if (const auto *mode = std::get_if<ParaphrasingMode>(&presentation))
        card->showCoreToolParaphrasing(sentences, *mode);
    else
        card->showCoreToolsMenu(sentences, std::nullopt);

    if (openIn == Destination::proposalCard) {
        const std::shared_ptr<ProposalCardController> controller = ProposalCardController::shared();
        controller->updateWindowPosition(matchFrames, true);
        controller->orderFrontWindow();
        return true;
    }
    const std::shared_ptr<OverlayToolbox> toolbox = OverlayToolbox::shared();
    const QSizeF size = sizeFor(presentation);
    if (toolbox->isOpen.value())
        toolbox->resize(size);
    else
        toolbox->open(size);
    if (toolbox->isOpen.value())
        return true;
    coreToolsControllerLog().error("🃏 %s > overlay Toolbox did not open for %{public}s", coreToolsFinishSignature,
                                   coreToolsRangeDescription(range));
    card->clearActiveProposal();
    return false;
}

bool CoreToolsController::selectionHasSentences() const {
    const auto selection = UserSelectionHelper::calculateCurrentParsedSelection();
    return selection && !coreToolsSentencesIn(selection->range).isEmpty();
}

bool CoreToolsController::rangeHasSentences(Platform::TextRange range, const Platform::AXUIElement &element) const {
    const auto selection = UserSelectionHelper::parsedSelection(range, element, AccessibilityExtensions::role(element));
    return selection && !coreToolsSentencesIn(selection->range).isEmpty();
}

}  // namespace Orthova

#include "moc_CoreToolsController.cpp"
