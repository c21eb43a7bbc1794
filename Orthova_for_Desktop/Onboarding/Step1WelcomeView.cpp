#include "Orthova_for_Desktop/Onboarding/Step1WelcomeView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingLinkLabel.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLinkLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Orthova {

namespace {
QWidget *welcomeFeatureRow(const ImageResource &image, const QString &text) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(row);
    icon->setFixedSize(24, 24);
    icon->setPixmap(Assets::pixmap(image, QSize(24, 24), row->devicePixelRatioF()));
    layout->addWidget(icon);
    auto *label = new AssetColorLabel(text, Font::regular16(), QStringLiteral("color-text-default"), row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return row;
}
}  // namespace

QString Step1WelcomeView::termsNoticeText() {
    return replacingPlaceholders(LocalizedText::GeneralTermsAndPrivacy(),
                                 {{QStringLiteral("termsLink"), URL::termsOfService().toString()},
                                  {QStringLiteral("privacyLink"), URL::privacyPolicy().toString()}});
}

Platform::Result<QString> Step1WelcomeView::readMarkdown(const QString &markdown) { return markdown; }

Step1WelcomeView::Step1WelcomeView(std::function<void()> nextAction, MarkdownParser parseMarkdown, QWidget *parent)
    : OnboardingPage(parent) {
    const auto [column, body] = makeOnboardingPageLayout(this);
    body->addWidget(
        new OnboardingHeader(replacingPlaceholder(LocalizedText::FeatureWelcomeViewHeadline(), productName),
                             replacingPlaceholder(LocalizedText::FeatureWelcomeViewDescription(), productName), this));
    auto *features = new QVBoxLayout;
    features->setSpacing(8);
    features->addWidget(welcomeFeatureRow(Images::welcomeCheck(), LocalizedText::FeatureWelcomeViewFeature1()));
    features->addWidget(welcomeFeatureRow(Images::welcomeApps(), LocalizedText::FeatureWelcomeViewFeature3()));
    features->addWidget(welcomeFeatureRow(Images::welcomeAi(), LocalizedText::FeatureWelcomeViewFeature2()));
    body->addLayout(features);

    const Platform::Result<QString> notice = parseMarkdown(termsNoticeText());
    if (notice) {
        auto *label = new AssetColorLinkLabel(
            [markdown = *notice](const QColor &link) { return AssetColorLinkLabel::markdownWithLinks(markdown, link); },
            Font::regular14(), QStringLiteral("color-text-subtle"), QStringLiteral("color-text-link-default"));
        label->setWordWrap(true);
        connect(label, &QLabel::linkActivated, label,
                [](const QString &url) { Platform::Workspace::shared()->openUrl(QUrl(url)); });
        m_termsNotice = label;
    } else {
        m_termsNotice = onboardingLinkLabel(LocalizedText::FeatureWelcomeViewFooter(),
                                            LocalizedText::NewWelcomeViewPrivacyPolicy(), URL::privacyPolicy());
    }
    m_footer = new OnboardingFooter(LocalizedText::NewWelcomeViewPrimaryAction(), {std::move(nextAction)},
                                    m_termsNotice, this);
    column->addWidget(m_footer);
}

}  // namespace Orthova
