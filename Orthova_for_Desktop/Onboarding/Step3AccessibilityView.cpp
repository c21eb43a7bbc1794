#include "Orthova_for_Desktop/Onboarding/Step3AccessibilityView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingPageLayout.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"
#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLinkLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {
// The clip on the brand colour, in a rounded frame.
class AccessibilityVideoFrame final : public QWidget {
public:
    explicit AccessibilityVideoFrame(const QString &videoName, QWidget *parent) : QWidget(parent) {
        setFixedHeight(180);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ChildPlayerView(videoName, QStringLiteral("mp4"), this));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, Assets::color(QStringLiteral("color-brand-default")));
    }
};
}  // namespace

QString Step3AccessibilityView::videoName(bool isVenturaOrLater) {
    return isVenturaOrLater ? QStringLiteral("activate-ax") : QStringLiteral("activate-ax-pre-ventura");
}

HelpArticleLanguage Step3AccessibilityView::helpLanguage(const QString &languageCode) {
    return helpArticleLanguage(languageCode);
}

Step3AccessibilityView::Step3AccessibilityView(Actions actions, bool isVenturaOrLater, QWidget *parent)
    : OnboardingPage(parent) {
    const auto [column, body] = makeOnboardingPageLayout(this);
    body->addWidget(
        new OnboardingHeader(LocalizedText::AlternativeWelcomeViewAccessibilityHeadline(),
                             replacingPlaceholders(LocalizedText::AlternativeWelcomeViewAccessibilityDescription(),
                                                   {{QStringLiteral("brand"), productName}}),
                             this));
    m_video = new AccessibilityVideoFrame(videoName(isVenturaOrLater), this);
    body->addWidget(m_video);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_request = new KitButton(SecondaryButton{}, LocalizedText::OnboardingChecklistStep1SecondaryButton(), this);
    connect(m_request, &QAbstractButton::clicked, this, [request = actions.requestPermission] {
        if (request)
            request();
    });
    buttons->addWidget(m_request);
    const QUrl help = URL::accessibilityPermissionHelp(helpLanguage(currentLanguageCode()));
    auto *link = new AssetColorLinkLabel(
        [help](const QColor &linkColor) {
            return AssetColorLinkLabel::anchor(help, LocalizedText::AlternativeWelcomeViewAccessibilitySecondaryCTA(),
                                               linkColor);
        },
        Font::semiBold16(), QStringLiteral("color-text-link-default"), QStringLiteral("color-text-link-default"), this);
    link->setObjectName(QStringLiteral("helpLink"));
    connect(link, &QLabel::linkActivated, link,
            [](const QString &url) { Platform::Workspace::shared()->openUrl(QUrl(url)); });
    buttons->addWidget(link);
    buttons->addStretch(1);
    body->addLayout(buttons);

    m_footer = new OnboardingFooter(LocalizedText::OnboardingChecklistStep1Waiting(),
                                    {std::move(actions.next), std::move(actions.skip), std::move(actions.back)},
                                    nullptr, this);
    m_footer->setDisabled(true);
    m_footer->setLoading(true);
    column->addWidget(m_footer);
}

}  // namespace Orthova
