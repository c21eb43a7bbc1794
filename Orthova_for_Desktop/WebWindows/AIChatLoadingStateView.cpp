#include "Orthova_for_Desktop/WebWindows/AIChatLoadingStateView.h"

#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/WebWindows/CatalogueImageView.h"
#include "Platform/Logging/Logger.h"

#include <QSvgRenderer>
#include <QVBoxLayout>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
// The chat's picture at the size its drawing gives.
QSize chatPictureSize() {
    const QSize drawn =
        QSvgRenderer(resourceBundle() + QStringLiteral("/images/") + Images::tavrin().name + QStringLiteral(".svg"))
            .defaultSize();
    return drawn.isEmpty() ? QSize(32, 32) : drawn;
}
}  // namespace

AIChatLoadingStateView::AIChatLoadingStateView(const Logger &log, std::shared_ptr<AIChatState> chatState,
                                               std::function<void()> onRetry, QWidget *parent)
    : LoadingStateView(log, chatState, chatState->loadingState, std::move(onRetry),
                       QStringLiteral("AIChatLoadingTimeout"), parent),
      m_inner(new QVBoxLayout) {
    auto *picture = new CatalogueImageView(Images::tavrin(), chatPictureSize());
    picture->setCornerRadius(10);
    auto *pictureFrame = new QVBoxLayout;
    pictureFrame->setContentsMargins(20, 20, 20, 20);
    pictureFrame->addWidget(picture, 0, Qt::AlignHCenter);
    m_inner->addLayout(pictureFrame);
    content()->addLayout(m_inner);
    content()->addSpacing(12);
    observeState();
}

void AIChatLoadingStateView::showState(WebLoadingState state) {
    delete m_indicator;
    m_indicator = nullptr;
    switch (state) {
    case WebLoadingState::loading:
        m_indicator = new CircularProgressView(0, 0.35, 0, 0.65s);
        break;
    case WebLoadingState::error: {
        auto *symbol = new CatalogueImageView(Images::systemSymbol(QStringLiteral("exclamationmark.triangle.fill")),
                                              QSize(64, 64));
        symbol->setOpacity(0.5);
        symbol->setTint(Colors::textDefault());
        m_indicator = symbol;
        break;
    }
    case WebLoadingState::done:
        return;
    }
    m_inner->addWidget(m_indicator, 0, Qt::AlignHCenter);
}

void AIChatLoadingStateView::logTimeoutCancelled(const Logger &log) {
    log.info("%s > loading complete, timeout cancelled", "waitForLoad()");
}

}  // namespace Orthova

#include "moc_AIChatLoadingStateView.cpp"
