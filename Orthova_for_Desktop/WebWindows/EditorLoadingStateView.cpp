#include "Orthova_for_Desktop/WebWindows/EditorLoadingStateView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebWindows/AnimatedImageView.h"
#include "Orthova_for_Desktop/WebWindows/CatalogueImageView.h"
#include "Platform/Logging/Logger.h"

#include <QHideEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace Orthova {

using namespace Platform;

namespace {
constexpr QSize editorIllustrationSize(120, 120);

QLabel *editorLoadingLabel(const QFont &font) {
    auto *label = new QLabel;
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void tintEditorLoadingLabel(QLabel *label, const ColorResource &color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Assets::color(color));
    label->setPalette(palette);
}
}  // namespace

EditorLoadingStateView::EditorLoadingStateView(const Logger &log, std::shared_ptr<EditorState> editorState,
                                               std::function<void()> onRetry, QWidget *parent)
    : LoadingStateView(log, editorState, editorState->loadingState, std::move(onRetry),
                       QStringLiteral("EditorLoadingTimeout"), parent),
      m_illustrationFrame(new QWidget),
      m_title(editorLoadingLabel(Font::semiBold26())),
      m_subtitle(editorLoadingLabel(Font::regular16())) {
    m_illustrationFrame->setFixedSize(editorIllustrationSize);
    auto *frame = new QVBoxLayout(m_illustrationFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setAlignment(Qt::AlignCenter);
    content()->addWidget(m_illustrationFrame, 0, Qt::AlignHCenter);
    content()->addSpacing(12);
    content()->addWidget(m_title);
    content()->addSpacing(2);
    content()->addWidget(m_subtitle);
    content()->addSpacing(12);
    observeState();
}

QString EditorLoadingStateView::title() const { return m_title->text(); }

QString EditorLoadingStateView::subtitle() const { return m_subtitle->text(); }

void EditorLoadingStateView::showState(WebLoadingState state) {
    delete m_illustration;
    switch (state) {
    case WebLoadingState::loading:
        m_illustration = new AnimatedImageView(QStringLiteral("character_reading_small"), editorIllustrationSize);
        m_title->setText(LocalizedText::EditorLoadingTitle());
        m_subtitle->setText(LocalizedText::EditorLoadingSubTitle());
        break;
    case WebLoadingState::error:
        m_illustration = new AnimatedImageView(QStringLiteral("character_error_small"), editorIllustrationSize);
        m_title->setText(LocalizedText::EditorLoadingErrorTitle());
        m_subtitle->setText(replacingPlaceholder(LocalizedText::EditorLoadingErrorSubTitle(), productName));
        break;
    case WebLoadingState::done:
        m_illustration = new CatalogueImageView(Images::illustrationAllGood(), editorIllustrationSize);
        m_title->clear();
        m_subtitle->clear();
        break;
    }
    m_illustrationFrame->layout()->addWidget(m_illustration);
}

void EditorLoadingStateView::applyColors() {
    tintEditorLoadingLabel(m_title, Colors::textDefault());
    tintEditorLoadingLabel(m_subtitle, Colors::textSubtle());
}

void EditorLoadingStateView::logTimeoutCancelled(const Logger &log) { log.info("loading complete"); }

void EditorLoadingStateView::hideEvent(QHideEvent *event) {
    LoadingStateView::hideEvent(event);
    if (!event->spontaneous())
        cancelLoadingTimeout();
}

}  // namespace Orthova

#include "moc_EditorLoadingStateView.cpp"
