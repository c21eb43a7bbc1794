#include "Orthova_for_Desktop/Settings/SettingsFooterView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedEntry.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>

namespace Orthova {

namespace {
constinit LocalizedEntry footerCopyright("© %{year} %{owner}");
constinit LocalizedEntry footerSeparator(" – ");
constinit LocalizedEntry footerVersion("v%{version}");

QWidget *footerText(const QString &text) {
    return new SettingsText(text, Font::regular12(), QStringLiteral("color-text-subtle"));
}

QWidget *footerDivider() {
    auto *line =
        new LineView(Line::Direction::vertical, QPen(Assets::color(QStringLiteral("color-border-default")), 1));
    line->setFixedSize(1, 12);
    return line;
}

QWidget *footerLink(const QString &text, QUrl page) {
    auto *link = new KitButton(PlainButton{ButtonSize::small, ButtonTheme::text, false}, text);
    QObject::connect(link, &QAbstractButton::clicked, link,
                     [page = std::move(page)] { Platform::Workspace::shared()->openUrl(page); });
    return link;
}
}  // namespace

QString SettingsFooterView::copyrightText(int year) {
    return replacingPlaceholders(footerCopyright.text(), {{QStringLiteral("year"), QString::number(year)},
                                                          {QStringLiteral("owner"), productName}});
}

QString SettingsFooterView::versionText() {
    return replacingPlaceholders(footerVersion.text(), {{QStringLiteral("version"), Bundle::main().versionString()}});
}

SettingsFooterView::SettingsFooterView(int year, QWidget *parent) : QWidget(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(footerText(copyrightText(year) + footerSeparator.text() + versionText()));
    layout->addWidget(footerDivider());
    layout->addWidget(footerLink(LocalizedText::SettingsLegalImprint(), URL::legalPage()));
    layout->addWidget(footerDivider());
    layout->addWidget(footerLink(LocalizedText::SettingsLegalPrivacyPolicy(), URL::privacyPolicy()));
}

}  // namespace Orthova
