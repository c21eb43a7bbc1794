#include "Orthova_for_Desktop/Onboarding/impl/OnboardingLinkLabel.h"

#include "Orthova_for_Desktop/UIKit/AssetColorLinkLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Workspace/Workspace.h"

#include <QUrl>

namespace Orthova {

QLabel *onboardingLinkLabel(const QString &lead, const QString &link, const QUrl &address,
                            std::function<void()> beforeOpening, QWidget *parent) {
    auto *label = new AssetColorLinkLabel(
        [=](const QColor &linkColor) {
            return lead.toHtmlEscaped() + u' ' + AssetColorLinkLabel::anchor(address, link, linkColor);
        },
        Font::regular14(), QStringLiteral("color-text-subtle"), QStringLiteral("color-text-selected"), parent);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("link"));
    QObject::connect(label, &QLabel::linkActivated, label, [beforeOpening](const QString &url) {
        if (beforeOpening)
            beforeOpening();
        Platform::Workspace::shared()->openUrl(QUrl(url));
    });
    return label;
}

}  // namespace Orthova
