#include "Orthova_for_Desktop/Onboarding/impl/OnboardingLinkLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Workspace/Workspace.h"

#include <QUrl>

namespace Orthova {

QLabel *onboardingLinkLabel(const QString &lead, const QString &link, const QUrl &address,
                            std::function<void()> beforeOpening, QWidget *parent) {
    const QString html =
        QStringLiteral(
            "<span style=\"color:%1\">%2</span> <a href=\"%3\" style=\"color:%4; text-decoration:none\">%5</a>")
            .arg(Assets::color(QStringLiteral("color-text-subtle")).name(), lead.toHtmlEscaped(),
                 address.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                 Assets::color(QStringLiteral("color-text-selected")).name(), link.toHtmlEscaped());
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setFont(Font::regular14());
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setObjectName(QStringLiteral("link"));
    QObject::connect(label, &QLabel::linkActivated, label, [beforeOpening](const QString &url) {
        if (beforeOpening)
            beforeOpening();
        Platform::Workspace::shared()->openUrl(QUrl(url));
    });
    return label;
}

}  // namespace Orthova
