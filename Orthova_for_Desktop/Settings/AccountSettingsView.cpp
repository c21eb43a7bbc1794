#include "Orthova_for_Desktop/Settings/AccountSettingsView.h"

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/AccountCardView.h"
#include "Orthova_for_Desktop/Settings/impl/EngineTextFieldUpdates.h"
#include "Orthova_for_Desktop/Settings/impl/LockedFeatureBanner.h"
#include "Orthova_for_Desktop/Settings/impl/UserAccountTeaser.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Platform/Tasks/MainActor.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace Orthova {

namespace {
// The platform's default button is the kit's secondary one here: a plain push button would be the
// only widget of the window in the toolkit's own look.
KitButton *accountEditorButton(const QString &title, QString section, TrackerEvent event) {
    auto *button = new KitButton(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false}, title);
    QObject::connect(button, &QAbstractButton::clicked, button, [section = std::move(section), event] {
        Platform::startOnMainActor(
            [section]() -> QCoro::Task<void> { co_await EditorController::shared()->openEditorSettings(section); });
        Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::settings);
    });
    return button;
}
}  // namespace

bool AccountSettingsView::isLocked(const QString &serverTypeRawValue) {
    const std::optional<ServerType> type = ServerType::fromRawValue(serverTypeRawValue);
    return type == ServerType::local || type == ServerType::other;
}

AccountSettingsView::AccountSettingsView(QWidget *parent)
    : QWidget(parent),
      m_account(AccountController::shared()),
      m_serverTypeRawValue(&AppGroupDefaults::serverType, &AppGroupDefaults::setServerType),
      m_banner(new LockedFeatureBanner(LocalizedText::SettingsTabAccountDisableCustomServerSettings(),
                                       LocalizedText::SettingsTabAccountDisableCustomServerSettingsButtonLabel(),
                                       [this] {
                                           Platform::startOnMainActor(
                                               [section = QPointer(this)]() -> QCoro::Task<void> {
                                                   if (section)
                                                       co_await section->switchToCloud();
                                               });
                                       })),
      m_content(new QWidget()),
      m_contentLayout(new QVBoxLayout(m_content)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(m_banner);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(10);
    m_content->setGraphicsEffect(new QGraphicsOpacityEffect());
    layout->addWidget(m_content);
    m_account->isLoggedIn.subscribe(this, [this](bool) { rebuildContent(); });
    m_account->isPremium.subscribe(this, [this](bool) { rebuildContent(); });
    m_account->username.subscribe(this, [this](const std::optional<QString> &) { rebuildContent(); });
    refresh();
}

AccountSettingsView::~AccountSettingsView() = default;

bool AccountSettingsView::isLocked() const { return isLocked(m_serverTypeRawValue.value()); }

void AccountSettingsView::rebuildContent() {
    while (QLayoutItem *item = m_contentLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const bool isLoggedIn = m_account->isLoggedIn.value();
    const std::optional<QString> username = m_account->username.value();
    if (isLoggedIn && username)
        m_contentLayout->addWidget(new AccountCardView(*username, m_account->isPremium.value()));
    else
        m_contentLayout->addWidget(new UserAccountTeaser());
    if (isLoggedIn) {
        auto *buttons = new QWidget();
        auto *row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(accountEditorButton(LocalizedText::SettingsTabAccountButtonTitleOpenDictionary(),
                                           QStringLiteral("dictionary"), TrackerEvent::opened_personal_dictionary));
        row->addWidget(accountEditorButton(LocalizedText::SettingsTabAccountButtonTitleAccountSettings(),
                                           QStringLiteral("account"), TrackerEvent::opened_account));
        row->addStretch(1);
        buttons->setObjectName(QStringLiteral("AccountEditorButtons"));
        m_contentLayout->addWidget(buttons);
    }
}

void AccountSettingsView::refresh() {
    const bool locked = isLocked();
    m_banner->setVisible(locked);
    m_content->setEnabled(!locked);
    static_cast<QGraphicsOpacityEffect *>(m_content->graphicsEffect())->setOpacity(locked ? 0.5 : 1.0);
}

QCoro::Task<void> AccountSettingsView::switchToCloud() {
    m_serverTypeRawValue.set(ServerType(ServerType::cloud).rawValue());
    refresh();
    openLoginPage(TrackerContext::custom_server_teaser);
    // Analytics were switched off with the other server; without turning them back on, the
    // login event would wait unsent until a restart.
    co_await followServerType(ServerType::cloud);
}

}  // namespace Orthova
