#include "Orthova_for_Desktop/MenuBar/MBAppDownloadPromptCardView.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/MenuBar/impl/MenuBarAppIcon.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace Orthova {

namespace {
const Platform::Logger &downloadPromptLog() { return appLogger(u"MBAppDownloadPromptCardView"); }

constexpr int downloadPromptSpacing = 12;
constexpr int downloadPromptHeaderSpacing = 8;
constexpr int downloadPromptIconSide = 40;
}  // namespace

MBAppDownloadPromptCardView::MBAppDownloadPromptCardView(QString app, QWidget *parent)
    : QWidget(parent), m_app(std::move(app)) {
    setObjectName(QStringLiteral("MBAppDownloadPromptCardView"));
    const AppInfo browser{m_app};
    // Browser names come from desktop files: never rich text.
    const QString browserName = browser.localizedName();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(downloadPromptSpacing);

    auto *header = new QHBoxLayout;
    header->setSpacing(downloadPromptHeaderSpacing);
    header->addWidget(new MenuBarAppIcon(browser, downloadPromptIconSide));
    auto *texts = new QVBoxLayout;
    auto *name = new AssetColorLabel(browserName, Font::semiBold16(), QStringLiteral("color-text-default"));
    name->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(new AssetColorLabel(LocalizedText::MenuBarPopoverSectionAppStatusExtensionSupport(),
                                         Font::regular14(), QStringLiteral("color-text-disabled")));
    header->addLayout(texts);
    header->addStretch();
    column->addLayout(header);

    m_activation = new QWidget;
    auto *activation = new QVBoxLayout(m_activation);
    activation->setContentsMargins(0, 0, 0, 0);
    activation->setSpacing(downloadPromptSpacing);
    activation->addWidget(menuBarDivider());
    auto *info = new AssetColorLabel(
        replacingPlaceholders(LocalizedText::MenuBarPopoverSectionBrowserInfo(),
                              {{QStringLiteral("brand"), productName}, {QStringLiteral("browser"), browserName}}),
        Font::regular14(), QStringLiteral("color-text-default"));
    info->setTextFormat(Qt::PlainText);
    info->setWordWrap(true);
    activation->addWidget(info);
    m_enableButton = new KitButton(PrimaryButton{.size = ButtonSize::small},
                                   replacingPlaceholders(LocalizedText::MenuBarPopoverSectionBrowserEnable(),
                                                         {{QStringLiteral("browser"), browserName}}));
    connect(m_enableButton, &QAbstractButton::clicked, this, [this] { promptToActivateExtension(); });
    activation->addWidget(m_enableButton, 0, Qt::AlignLeft);
    m_activation->hide();
    column->addWidget(m_activation);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(content));

    connect(&Platform::NotificationCenter::defaultCenter(), &Platform::NotificationCenter::posted, this,
            [this](const QString &notification) {
                if (notification == NotificationName::menubarPopoverOpened())
                    detectExtension();
            });
}

void MBAppDownloadPromptCardView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_detectedOnce)
        return;
    m_detectedOnce = true;
    detectExtension();
}

void MBAppDownloadPromptCardView::detectExtension() {
    Platform::startOnMainActor([card = QPointer(this), app = m_app]() -> QCoro::Task<void> {
        const bool installed = co_await BrowserExtensionDetector::shared()->isExtensionInstalled(app);
        // Two detections may overlap: the one that answers last decides.
        if (card)
            card->setExtensionNeedsActivation(!installed);
    });
}

void MBAppDownloadPromptCardView::setExtensionNeedsActivation(bool needsActivation) {
    m_extensionNeedsActivation = needsActivation;
    m_activation->setVisible(needsActivation);
    updateGeometry();
}

void MBAppDownloadPromptCardView::promptToActivateExtension() {
    if (m_app == QLatin1String("com.google.Chrome")) {
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_install_chrome_extension,
                                               TrackerContext::menu_bar_hint);
        Platform::Workspace::shared()->openUrl(URL::chromeExtensionStorePage());
        return;
    }
    if (m_app == QLatin1String("org.mozilla.firefox")) {
        if (const std::optional<QUrl> page = URL::firefoxAddOnPage()) {
            Platform::Workspace::shared()->openUrl(*page);
            return;
        }
    }
    downloadPromptLog().error("%s > no link or action defined for %s", "promptToActivateExtension()", m_app);
}

}  // namespace Orthova
