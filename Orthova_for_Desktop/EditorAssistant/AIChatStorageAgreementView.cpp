#include "Orthova_for_Desktop/EditorAssistant/AIChatStorageAgreementView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Orthova {

QString AIChatStorageAgreementView::descriptionHtml() {
    const QString markdown =
        replacingPlaceholder(LocalizedText::AIChatStorageAgreementDescription(), URL::privacyPolicy().toString());
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return document.toHtml();
}

AIChatStorageAgreementView::AIChatStorageAgreementView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AIChatStorageAgreementView"));
    QPalette background = palette();
    background.setColor(QPalette::Window, Assets::color(Colors::bgndDefault()));
    setPalette(background);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 16);
    column->setSpacing(12);

    auto *title = new QLabel(LocalizedText::AIChatStorageAgreementTitle());
    title->setFont(Font::semiBold16());
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QPalette textPalette = title->palette();
    textPalette.setColor(QPalette::WindowText, Assets::color(Colors::textDefault()));
    textPalette.setColor(QPalette::Link, Assets::color(Colors::textLinkDefault()));
    title->setPalette(textPalette);
    column->addWidget(title);

    m_description = new QLabel(descriptionHtml());
    m_description->setObjectName(QStringLiteral("AIChatStorageAgreementDescription"));
    m_description->setFont(Font::regular14());
    m_description->setPalette(textPalette);
    m_description->setTextFormat(Qt::RichText);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setOpenExternalLinks(false);
    m_description->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_description, &QLabel::linkActivated, this,
            [](const QString &link) { Platform::Workspace::shared()->openUrl(QUrl(link)); });
    column->addWidget(m_description);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_quit = new KitButton(SecondaryButton{}, LocalizedText::AIChatStorageAgreementQuit());
    m_quit->setObjectName(QStringLiteral("AIChatStorageAgreementQuit"));
    m_agree = new KitButton(PrimaryButton{}, LocalizedText::AIChatStorageAgreementAgree());
    m_agree->setObjectName(QStringLiteral("AIChatStorageAgreementAgree"));
    buttons->addWidget(m_quit);
    buttons->addWidget(m_agree);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    connect(m_quit, &QAbstractButton::clicked, this,
            [] { EditorAssistantController::shared()->closeFloatingWindow(); });
    connect(m_agree, &QAbstractButton::clicked, this, [this] {
        AppGroupDefaults::shared()->setHasAgreedToChatHistoryStorage(true);
        Q_EMIT agreed();
    });
}

}  // namespace Orthova

#include "moc_AIChatStorageAgreementView.cpp"
