#include "Orthova_for_Desktop/Settings/impl/UserAccountTeaser.h"

#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/CheckListItemView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

UserAccountTeaser::UserAccountTeaser(QWidget *parent) : SettingsGroupContainer(16, parent) {
    setObjectName(QStringLiteral("UserAccountTeaser"));
    auto *heading = new QVBoxLayout();
    heading->setSpacing(4);
    heading->addWidget(new SettingsText(replacingPlaceholder(LocalizedText::UserAccountTeaserHeadline(), productName),
                                        Font::semiBold18(), QStringLiteral("color-text-default")));
    auto *description = new SettingsText(LocalizedText::UserAccountTeaserDescription(), Font::regular16(),
                                         QStringLiteral("color-text-subtle"));
    description->setWordWrap(true);
    heading->addWidget(description);
    contentLayout()->addLayout(heading);
    for (const QString &item :
         {LocalizedText::UserAccountTeaserBulletPointItem1(), LocalizedText::UserAccountTeaserBulletPointItem2(),
          LocalizedText::UserAccountTeaserBulletPointItem3()})
        contentLayout()->addWidget(new CheckListItemView(item));
    contentLayout()->addWidget(makeSettingsDivider());
    auto *actions = new QHBoxLayout();
    actions->setSpacing(12);
    actions->addWidget(new SettingsText(LocalizedText::UserAccountTeaserHint(), Font::regular14(),
                                        QStringLiteral("color-text-subtle")));
    actions->addStretch(1);
    auto *signUp =
        new KitButton(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false}, LocalizedText::GeneralSignUp());
    signUp->setObjectName(QStringLiteral("UserAccountTeaserSignUp"));
    QObject::connect(signUp, &QAbstractButton::clicked, signUp,
                     [] { openRegisterPage(TrackerContext::accountTeaser); });
    auto *login =
        new KitButton(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false}, LocalizedText::GeneralLogin());
    login->setObjectName(QStringLiteral("UserAccountTeaserLogin"));
    QObject::connect(login, &QAbstractButton::clicked, login, [] { openLoginPage(TrackerContext::accountTeaser); });
    actions->addWidget(signUp);
    actions->addWidget(login);
    contentLayout()->addLayout(actions);
}

}  // namespace Orthova
