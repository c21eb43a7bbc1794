#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"

#include "Orthova_for_Desktop/AITools/CharacterLimitPremiumPromoView.h"
#include "Orthova_for_Desktop/AITools/CoreToolResultView.h"
#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Orthova_for_Desktop/AITools/TooManyRequestsView.h"
#include "Orthova_for_Desktop/AITools/ToolBoxErrorView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumTeaserView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Orthova {

using Kind = CoreToolStatus::Kind;

ToolCardContentView::Shown ToolCardContentView::shownFor(Kind kind) {
    switch (kind) {
    case Kind::proposal:
        return Shown::result;
    case Kind::unsupportedLanguage:
        return Shown::languageNotSupported;
    case Kind::error:
        return Shown::generalError;
    case Kind::loading:
        return Shown::skeleton;
    case Kind::tooManyRequests:
        return Shown::tooManyRequests;
    case Kind::premiumTeaser:
        return Shown::premiumTeaser;
    case Kind::freeUserCharactersLimitReached:
        return Shown::premiumPromotion;
    case Kind::premiumCharactersLimitReached:
    case Kind::aiToolsCharactersLimitReached:
        return Shown::absoluteCharacterLimit;
    }
    return Shown::generalError;
}

ToolCardContentView::ToolCardContentView(CoreToolStatus status, bool showDiff, bool isLocalResult,
                                         std::function<void()> onShowResult,
                                         std::function<void()> onShowAbsoluteCharacterLimitReached, QWidget *parent)
    : QWidget(parent),
      m_status(std::move(status)),
      m_showDiff(showDiff),
      m_isLocalResult(isLocalResult),
      m_onShowResult(std::move(onShowResult)),
      m_onShowAbsoluteCharacterLimitReached(std::move(onShowAbsoluteCharacterLimitReached)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    build();
}

LocalResultLabel *ToolCardContentView::localResultLabel() const {
    return m_localResultLabel && !m_localResultLabel->isHidden() ? m_localResultLabel : nullptr;
}

void ToolCardContentView::setStatus(CoreToolStatus status, bool isLocalResult) {
    const bool proposalToProposal = m_status.kind == Kind::proposal && status.kind == Kind::proposal;
    const bool sameOtherCase = status.kind != Kind::proposal && shownFor(status.kind) == m_shown;
    m_status = std::move(status);
    m_isLocalResult = isLocalResult;
    if (proposalToProposal) {
        m_resultView->setResult(m_status.inputText, m_status.suggestion);
        showLocalCaption(m_isLocalResult);
        return;
    }
    if (sameOtherCase)
        return;
    build();
}

void ToolCardContentView::build() {
    if (m_caseView) {
        m_caseView->removeEventFilter(this);
        m_stack->removeWidget(m_caseView);
        m_caseView->hide();
        m_caseView->deleteLater();
    }
    m_resultView = nullptr;
    m_localResultLabel = nullptr;
    m_shown = shownFor(m_status.kind);
    switch (m_shown) {
    case Shown::result:
        m_caseView = makeResult();
        break;
    case Shown::languageNotSupported:
        m_caseView = new ToolBoxErrorView(LocalizedText::CoreToolsStateLanguageNotSupportedHeadline(),
                                          LocalizedText::CoreToolsStateLanguageNotSupportedDescription());
        break;
    case Shown::generalError:
        m_caseView = new ToolBoxErrorView(LocalizedText::CoreToolsStateGeneralErrorHeadline(),
                                          LocalizedText::CoreToolsStateGeneralErrorDescription());
        break;
    case Shown::skeleton:
        m_caseView = new SkeletonLoadingView;
        break;
    case Shown::tooManyRequests:
        m_caseView = new TooManyRequestsView;
        break;
    case Shown::premiumTeaser: {
        // At its own height, in the middle of the body.
        m_caseView = new QWidget;
        auto *centred = new QVBoxLayout(m_caseView);
        centred->addStretch(1);
        centred->addWidget(new PremiumTeaserView(std::nullopt, AccountController::shared()));
        centred->addStretch(1);
        break;
    }
    case Shown::premiumPromotion: {
        const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
        m_caseView =
            new CharacterLimitPremiumPromoView(LocalizedText::CoreToolsPremiumCharacterLimitHeadline(),
                                               LocalizedText::CoreToolsPremiumCharacterLimitDescription(),
                                               focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt);
        break;
    }
    case Shown::absoluteCharacterLimit:
        m_caseView = new ToolBoxErrorView(LocalizedText::CoreToolsStateCharacterLimitHeadline(),
                                          LocalizedText::CoreToolsStateCharacterLimitDescription());
        break;
    }
    m_caseView->installEventFilter(this);
    m_stack->addWidget(m_caseView, 1);
    // At once rather than on the next turn of the event loop, as the layout would.
    if (isVisible())
        m_caseView->show();
}

QWidget *ToolCardContentView::makeResult() {
    auto *block = new QWidget;
    auto *lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    m_resultView = new CoreToolResultView(m_status.inputText, m_status.suggestion, m_showDiff);
    lines->addWidget(m_resultView, 1);
    // Under the text, never in it: copying and applying take the suggestion alone.
    m_localResultLabel = new LocalResultLabel;
    m_localResultLabel->setContentsMargins(localResultPadding);
    lines->addWidget(m_localResultLabel);
    showLocalCaption(m_isLocalResult);
    return block;
}

void ToolCardContentView::showLocalCaption(bool shown) {
    if (m_localResultLabel)
        m_localResultLabel->setVisible(shown);
}

bool ToolCardContentView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_caseView && event->type() == QEvent::Show && !event->spontaneous()) {
        if (m_shown == Shown::result && m_onShowResult)
            m_onShowResult();
        else if (m_shown == Shown::absoluteCharacterLimit && m_onShowAbsoluteCharacterLimitReached)
            m_onShowAbsoluteCharacterLimitReached();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Orthova

#include "moc_ToolCardContentView.cpp"
