#include "Orthova_for_Desktop/Settings/AdvancedSettingsView.h"

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Settings/impl/EngineTextFieldUpdates.h"
#include "Orthova_for_Desktop/Settings/impl/LockedFeatureBanner.h"
#include "Orthova_for_Desktop/Settings/impl/PreferencesRowView.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Tasks/MainActor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Orthova {

using Platform::Configuration;
namespace ServiceAddress = Platform::ServiceAddress;

namespace {
QWidget *advancedDescription(const QString &text) {
    auto *label = new SettingsText(text, Font::regular12(), QStringLiteral("color-text-disabled"));
    label->setWordWrap(true);
    return label;
}

// The cloud option names where its requests go: this computer while the cloud address is the
// program's own LocalBackend, as it is unless configured otherwise.
QString advancedServerTypeLabel(ServerType type) {
    switch (type.value()) {
    case ServerType::cloud:
        return ServiceAddress::isLocalBackend(AppGroupDefaults::apiBaseURL(*Configuration::shared()))
                   ? LocalizedText::SettingsTabAdvancedCustomServerTypeThisComputer()
                   : LocalizedText::SettingsTabAdvancedCustomServerTypeCloud();
    case ServerType::local:
        return LocalizedText::SettingsTabAdvancedCustomServerTypeLocal();
    case ServerType::other:
        return LocalizedText::SettingsTabAdvancedCustomServerTypeOther();
    }
    return {};
}
}  // namespace

LogStorage AdvancedSettingsView::defaultLogStorage() { return LogStorage(); }

bool AdvancedSettingsView::isCustomServerInputValid(const QString &input) {
    const QUrl address(input, QUrl::StrictMode);
    return address.isValid() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

AdvancedSettingsView::AdvancedSettingsView(LogStorageMaker makeLogStorage, QWidget *parent)
    : SettingsPage(parent),
      m_account(AccountController::shared()),
      m_makeLogStorage(std::move(makeLogStorage)),
      m_customServerURL(&AppGroupDefaults::customServerURL, &AppGroupDefaults::setCustomServerURL),
      m_serverTypeRawValue(&AppGroupDefaults::serverType, &AppGroupDefaults::setServerType),
      m_betaChannelEnabled(&AppGroupDefaults::betaChannelUpdatesEnabled,
                           &AppGroupDefaults::setBetaChannelUpdatesEnabled),
      m_logoutBanner(new LockedFeatureBanner(
          LocalizedText::SettingsTabAdvancedLogoutMessage(), LocalizedText::SettingsTabAdvancedLogoutButtonLabel(),
          [this] {
              Platform::startOnMainActor([page = QPointer(this)]() -> QCoro::Task<void> {
                  if (page)
                      co_await page->logOutForCustomServer();
              });
          })),
      m_picker(new QButtonGroup(this)),
      m_addressRow(new QWidget()),
      m_addressField(new QLineEdit()),
      m_saveButton(new QPushButton(LocalizedText::SettingsTabAdvancedCustomServerSaveButton())),
      m_exportButton(new QPushButton(LocalizedText::SettingsTabGeneralButtonTitleExportLogs())),
      m_exportBusy(new QProgressBar()) {
    QVBoxLayout *layout = makeSettingsPageLayout(this);

    auto *server = new QVBoxLayout();
    server->setSpacing(20);
    server->addWidget(m_logoutBanner);
    auto *serverContent = new QWidget();
    auto *serverColumn = new QVBoxLayout(serverContent);
    serverColumn->setContentsMargins(0, 0, 0, 0);
    for (const ServerType type : ServerType::allCases()) {
        auto *option = new QRadioButton(advancedServerTypeLabel(type));
        m_picker->addButton(option, int(type.value()));
        serverColumn->addWidget(option);
    }
    QObject::connect(m_picker, &QButtonGroup::idClicked, this, [this](int id) {
        Platform::startOnMainActor(
            [page = QPointer(this), type = ServerType(ServerType::Case(id))]() -> QCoro::Task<void> {
                if (page)
                    co_await page->setServerType(type);
            });
    });
    auto *addressLayout = new QHBoxLayout(m_addressRow);
    addressLayout->setContentsMargins(6, 0, 0, 0);
    m_addressField->setPlaceholderText(LocalizedText::SettingsTabAdvancedCustomServer());
    m_addressField->setText(m_customServerURL.value());
    m_addressField->setMinimumWidth(260);
    addressLayout->addWidget(m_addressField);
    addressLayout->addWidget(m_saveButton);
    QObject::connect(m_addressField, &QLineEdit::textChanged, this, [this] { refresh(); });
    QObject::connect(m_saveButton, &QAbstractButton::clicked, this, [this] {
        Platform::startOnMainActor([page = QPointer(this), input = m_addressField->text()]() -> QCoro::Task<void> {
            if (page)
                co_await page->saveCustomServerURL(input);
        });
    });
    serverColumn->addWidget(m_addressRow);
    server->addWidget(new PreferencesRowView(LocalizedText::SettingsTabAdvancedCustomServer(), serverContent));
    layout->addLayout(server);
    layout->addWidget(makeSettingsDivider());

    auto *exportContent = new QWidget();
    auto *exportColumn = new QVBoxLayout(exportContent);
    exportColumn->setContentsMargins(0, 0, 0, 0);
    exportColumn->addWidget(advancedDescription(LocalizedText::SettingsTabGeneralDescriptionExportLogs()));
    exportColumn->addWidget(m_exportButton, 0, Qt::AlignLeft);
    m_exportBusy->setRange(0, 0);
    m_exportBusy->setMaximumWidth(120);
    exportColumn->addWidget(m_exportBusy, 0, Qt::AlignLeft);
    QObject::connect(m_exportButton, &QAbstractButton::clicked, this, [this] {
        Platform::startOnMainActor([page = QPointer(this)]() -> QCoro::Task<void> {
            if (page)
                co_await page->exportLogs();
        });
    });
    layout->addWidget(new PreferencesRowView(LocalizedText::SettingsTabGeneralRowLabelExportLogs(), exportContent));

    // Read each time the page is made, never followed.
    if (AppGroupDefaults::shared()->debugMode()) {
        layout->addWidget(makeSettingsDivider());
        auto *betaContent = new QWidget();
        auto *betaColumn = new QVBoxLayout(betaContent);
        betaColumn->setContentsMargins(0, 0, 0, 0);
        auto *toggle = new QCheckBox(replacingPlaceholder(LocalizedText::BetaUpdateChannelToggleLabel(), productName));
        toggle->setChecked(m_betaChannelEnabled.value());
        QObject::connect(toggle, &QCheckBox::toggled, this, [this](bool on) { m_betaChannelEnabled.set(on); });
        betaColumn->addWidget(toggle);
        betaColumn->addWidget(
            advancedDescription(replacingPlaceholder(LocalizedText::BetaUpdateChannelDescription(), productName)));
        m_betaRow = new PreferencesRowView(LocalizedText::BetaUpdateChannelToggleTitle(), betaContent);
        layout->addWidget(m_betaRow);
    }

    m_account->isLoggedIn.subscribe(this, [this](bool) { refresh(); });
    refresh();
}

AdvancedSettingsView::~AdvancedSettingsView() = default;

ServerType AdvancedSettingsView::selectedServerType() const {
    return ServerType::fromRawValue(m_serverTypeRawValue.value()).value_or(ServerType::cloud);
}

void AdvancedSettingsView::refresh() {
    const bool isLoggedIn = m_account->isLoggedIn.value();
    m_logoutBanner->setVisible(isLoggedIn);
    m_picker->button(int(selectedServerType().value()))->setChecked(true);
    for (QAbstractButton *option : m_picker->buttons())
        option->setEnabled(!isLoggedIn);
    m_addressRow->setVisible(ServerType::fromRawValue(m_serverTypeRawValue.value()) == ServerType::other);
    const QString input = m_addressField->text();
    m_saveButton->setEnabled(input != m_customServerURL.value() && !input.isEmpty() && isCustomServerInputValid(input));
    m_exportButton->setVisible(!m_isLoadingLogs);
    m_exportBusy->setVisible(m_isLoadingLogs);
}

QCoro::Task<void> AdvancedSettingsView::setServerType(ServerType type) {
    if (type.rawValue() == m_serverTypeRawValue.value()) {
        refresh();
        co_return;
    }
    m_serverTypeRawValue.set(type.rawValue());
    refresh();
    // The engine and the tracker outlive the page: the change completes when it closes.
    co_await followServerType(type);
}

QCoro::Task<void> AdvancedSettingsView::saveCustomServerURL(QString input) {
    QPointer<AdvancedSettingsView> page(this);
    if (input != m_customServerURL.value()) {
        m_customServerURL.set(input);
        refresh();
        co_await resetEngineTextFields();
    }
    if (QWidget *window = QApplication::activeWindow(); window && window->focusWidget())
        window->focusWidget()->clearFocus();
    if (page)
        page->refresh();
}

QCoro::Task<void> AdvancedSettingsView::logOutForCustomServer() {
    m_account->logout();
    // Stored alone, the type would leave the fields checking with the old server and
    // analytics on, while the page says "other".
    co_await setServerType(ServerType::other);
}

QCoro::Task<void> AdvancedSettingsView::exportLogs() {
    if (m_isLoadingLogs)
        co_return;
    QPointer<AdvancedSettingsView> page(this);
    m_isLoadingLogs = true;
    refresh();
    const LogStorage storage = m_makeLogStorage();
    const QString content = co_await storage.getLogs();
    if (page)
        storage.showSaveSheet(content);
    if (!page)
        co_return;
    m_isLoadingLogs = false;
    refresh();
}

}  // namespace Orthova
