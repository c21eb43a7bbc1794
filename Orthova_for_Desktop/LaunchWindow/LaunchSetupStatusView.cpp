#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStatusView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStateCard.h"
#include "Orthova_for_Desktop/LaunchWindow/StepConnector.h"
#include "Orthova_for_Desktop/LaunchWindow/StepMarker.h"
#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchShadow.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {

constexpr int setupPictureSize = 20;

// One of the pictures of the applications to start writing in.
class SetupAppPicture : public QWidget {
public:
    explicit SetupAppPicture(ImageResource image) : m_image(std::move(image)) {
        setFixedSize(setupPictureSize, setupPictureSize);
        addLaunchShadow(this, 0.2, 4);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.setClipPath(clip);
        painter.drawPixmap(rect(), Assets::pixmap(m_image, size(), devicePixelRatioF()));
    }

private:
    ImageResource m_image;
};

QWidget *setupAppPictures() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addStretch();
    for (const ImageResource *image :
         {&Images::word(), &Images::slack(), &Images::pages(), &Images::whatsApp(), &Images::messages()})
        layout->addWidget(new SetupAppPicture(*image));
    layout->addStretch();
    return row;
}

QLabel *accessibilityHelpLink() {
    const QUrl help = URL::accessibilityPermissionHelp(helpArticleLanguage(currentLanguageCode()));
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%3</a>")
                                .arg(help.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                     Assets::color(QStringLiteral("color-text-info-bold")).name(),
                                     LocalizedText::LaunchWindowSetupAXPermissionsInfoLink().toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setFont(Font::semiBold14());
    link->setCursor(Qt::PointingHandCursor);
    QObject::connect(link, &QLabel::linkActivated, link,
                     [](const QString &address) { Platform::Workspace::shared()->openUrl(QUrl(address)); });
    return link;
}

}  // namespace

LaunchSetupStepState LaunchSetupStatusView::firstCardState(LaunchSetupState setupState) {
    return setupState == LaunchSetupState::appSelectionPending ? LaunchSetupStepState::active
                                                               : LaunchSetupStepState::completed;
}

LaunchSetupStepState LaunchSetupStatusView::secondCardState(LaunchSetupState setupState) {
    return static_cast<LaunchSetupStepState>(2 - static_cast<int>(setupState));
}

LaunchSetupStatusView::LaunchSetupStatusView(LaunchSetupState setupState, QWidget *parent) : QWidget(parent) {
    const LaunchSetupStepState first = firstCardState(setupState);
    const LaunchSetupStepState second = secondCardState(setupState);

    auto *enableApps =
        new LaunchSetupStateCard(Images::welcomeApps(), LocalizedText::LaunchWindowSetupEnableAppsTitle(), first);
    enableApps->addText(replacingPlaceholder(LocalizedText::LaunchWindowSetupEnableAppsDescription(), productName));
    auto *permission = new LaunchSetupStateCard(Images::welcomeSecurity(),
                                                LocalizedText::LaunchWindowSetupAXPermissionsTitle(), second);
    permission->addText(replacingPlaceholder(LocalizedText::LaunchWindowSetupAXPermissionsDescription(), productName));
    permission->addContent(accessibilityHelpLink());
    auto *startWriting = new LaunchSetupStateCard(
        Images::welcomeCheck(), LocalizedText::LaunchWindowSetupStartWritingTitle(), LaunchSetupStepState::future);
    startWriting->addText(LocalizedText::LaunchWindowSetupStartWritingDescription());
    startWriting->addContent(setupAppPictures());
    m_cards = {enableApps, permission, startWriting};

    auto *cardRow = new QHBoxLayout;
    cardRow->setSpacing(12);
    for (LaunchSetupStateCard *card : m_cards)
        cardRow->addWidget(card, 1);

    m_markers = {new StepMarker(first), new StepMarker(second), new StepMarker(LaunchSetupStepState::future)};
    m_connectors = {new StepConnector(setupState != LaunchSetupState::appSelectionPending),
                    new StepConnector(setupState == LaunchSetupState::complete)};
    auto *markerRow = new QHBoxLayout;
    markerRow->setContentsMargins(100, 0, 100, 0);
    markerRow->setSpacing(0);
    markerRow->addWidget(m_markers[0]);
    markerRow->addWidget(m_connectors[0]);
    markerRow->addWidget(m_markers[1]);
    markerRow->addWidget(m_connectors[1]);
    markerRow->addWidget(m_markers[2]);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 4, 12, 4);
    stack->setSpacing(12);
    stack->addLayout(cardRow);
    stack->addLayout(markerRow);
}

}  // namespace Orthova
