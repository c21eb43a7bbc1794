#include "Orthova_for_Desktop/MenuBar/MBGrantAXPermissionsRowView.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int grantRowTextSpacing = 4;
constexpr int grantRowSectionSpacing = 20;

AssetColorLabel *centredText(const QString &text, const QFont &font, const QString &colorName) {
    auto *label = new AssetColorLabel(text, font, colorName);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}
}  // namespace

MBGrantAXPermissionsRowView::MBGrantAXPermissionsRowView(std::shared_ptr<OnboardingController> onboardingController,
                                                         QWidget *parent)
    : QWidget(parent),
      m_onboardingController(std::move(onboardingController)),
      m_grant(new KitButton(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false},
                            LocalizedText::MenuBarPopoverSectionEnableAccessibilityPrimaryButton())) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(grantRowSectionSpacing);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(grantRowTextSpacing);
    texts->addWidget(centredText(LocalizedText::MenuBarPopoverSectionEnableAccessibilityHeadline(), Font::semiBold16(),
                                 QStringLiteral("color-text-default")));
    texts->addWidget(centredText(
        replacingPlaceholder(LocalizedText::MenuBarPopoverSectionEnableAccessibilityDescription(), productName),
        Font::regular16(), QStringLiteral("color-text-subtle")));
    column->addLayout(texts);
    column->addWidget(m_grant, 0, Qt::AlignHCenter);

    connect(m_grant, &QAbstractButton::clicked, this, [this] {
        // The hint's context, though the row sits in the popover.
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_grant_permission, TrackerContext::menu_bar_hint,
                                               false, Tracker::EventType::user);
        m_onboardingController->showOnboarding(SetupStep::accessibility_3);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menuBarCardBackground(content));
}

}  // namespace Orthova
