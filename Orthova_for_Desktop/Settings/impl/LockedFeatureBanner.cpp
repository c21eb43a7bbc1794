#include "Orthova_for_Desktop/Settings/impl/LockedFeatureBanner.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Settings/impl/SymbolView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

LockedFeatureBanner::LockedFeatureBanner(const QString &infoText, const QString &buttonLabel,
                                         std::function<void()> buttonAction, QWidget *parent)
    : SettingsGroupContainer(20, parent) {
    auto *row = new QHBoxLayout();
    row->setAlignment(Qt::AlignTop);
    row->addWidget(new SymbolView(Images::systemSymbol(QStringLiteral("lock")), 16), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto *info = new SettingsText(infoText, Font::regular14(), QStringLiteral("color-text-default"));
    info->setWordWrap(true);
    texts->addWidget(info);
    auto *button = new KitButton(PlainButton{ButtonSize::standard, ButtonTheme::brand, false}, buttonLabel);
    button->setFont(Font::semiBold14());
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(buttonAction)] { action(); });
    m_button = button;
    texts->addWidget(button, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    contentLayout()->addLayout(row);
}

}  // namespace Orthova
