#include "Orthova_for_Desktop/MenuBar/MBUserAccountCardView.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int accountCardTextSpacing = 4;
constexpr int accountCardSectionSpacing = 20;
constexpr int accountCardButtonSpacing = 8;
}  // namespace

MBUserAccountCardView::MBUserAccountCardView(QWidget *parent)
    : QWidget(parent),
      m_login(
          new KitButton(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false}, LocalizedText::GeneralLogin())),
      m_signUp(new KitButton(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false},
                             LocalizedText::GeneralSignUp())) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(accountCardSectionSpacing);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(accountCardTextSpacing);
    texts->addWidget(
        new AssetColorLabel(replacingPlaceholder(LocalizedText::MenuBarPopoverSectionAccountTitle(), productName),
                            Font::semiBold14(), QStringLiteral("color-text-default")));
    auto *description = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionAccountDescritpion(), Font::regular14(),
                                            QStringLiteral("color-text-subtle"));
    description->setWordWrap(true);
    texts->addWidget(description);
    column->addLayout(texts);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(accountCardButtonSpacing);
    buttons->addWidget(m_login);
    buttons->addWidget(m_signUp);
    buttons->addStretch();
    column->addLayout(buttons);

    connect(m_login, &QAbstractButton::clicked, this, [] { openLoginPage(TrackerContext::menu_bar_popover); });
    connect(m_signUp, &QAbstractButton::clicked, this, [] { openRegisterPage(TrackerContext::menu_bar_popover); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menuBarCardBackground(content));
}

}  // namespace Orthova
