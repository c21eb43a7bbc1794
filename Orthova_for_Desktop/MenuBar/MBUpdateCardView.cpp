#include "Orthova_for_Desktop/MenuBar/MBUpdateCardView.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/Seams/UpdateInstallButton.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int updateCardSpacing = 12;
constexpr int updateCardTextSpacing = 4;
}  // namespace

MBUpdateCardView::MBUpdateCardView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MBUpdateCardView"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(updateCardSpacing);
    auto *badgeRow = new QHBoxLayout;
    badgeRow->addWidget(
        new Badge(BadgeSize::small, BadgeType::customText(LocalizedText::UpdaterHistoryUpdateAvailable())));
    badgeRow->addStretch();
    column->addLayout(badgeRow);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(updateCardTextSpacing);
    auto *title = new AssetColorLabel(LocalizedText::UpdaterFallbackReleaseNotesTitle(), Font::semiBold14(),
                                      QStringLiteral("color-text-default"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto *description = new AssetColorLabel(LocalizedText::UpdaterFallbackReleaseNotesDescription(), Font::regular14(),
                                            QStringLiteral("color-text-subtle"));
    description->setWordWrap(true);
    texts->addWidget(description);
    column->addLayout(texts);
    m_installButton = UpdateInstallButton::make(ButtonSize::small);
    column->addWidget(m_installButton, 0, Qt::AlignLeft);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(content));
}

}  // namespace Orthova
