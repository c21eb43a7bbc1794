#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/LogStorage/LogStorage.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include "Orthova_for_Desktop/Settings/SettingsPage.h"

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QProgressBar;

namespace Orthova {

class AccountController;

// The advanced page: the checking server (refused while someone is signed in), the log export
// and, in debug mode, the beta update channel.
class AdvancedSettingsView : public SettingsPage {
public:
    // Makes the exporter of one log export.
    using LogStorageMaker = std::function<LogStorage()>;

    explicit AdvancedSettingsView(LogStorageMaker makeLogStorage = defaultLogStorage, QWidget *parent = nullptr);
    ~AdvancedSettingsView() override;

    // A parsable address whose scheme is exactly "http" or "https".
    static bool isCustomServerInputValid(const QString &input);
    // Main thread. The stored type again does nothing; otherwise it is stored, the engine's
    // fields are made again for it, and analytics follow it.
    QCoro::Task<void> setServerType(ServerType type);
    // Stores the address exactly as typed unless it is the stored one, makes the engine's
    // fields again, and takes the keyboard focus off the field.
    QCoro::Task<void> saveCustomServerURL(QString input);
    // Signs out, then selects the other server the way the picker does.
    QCoro::Task<void> logOutForCustomServer();
    // Collects the log and asks where to save it; busy until the dialog closed.
    QCoro::Task<void> exportLogs();

    ServerType selectedServerType() const;
    bool isLoadingLogs() const { return m_isLoadingLogs; }
    QButtonGroup *serverPicker() const { return m_picker; }
    QLineEdit *addressField() const { return m_addressField; }
    QAbstractButton *saveButton() const { return m_saveButton; }
    QAbstractButton *exportButton() const { return m_exportButton; }
    QWidget *logoutBanner() const { return m_logoutBanner; }
    QWidget *addressRow() const { return m_addressRow; }
    QWidget *betaRow() const { return m_betaRow; }

    static LogStorage defaultLogStorage();

private:
    void refresh();

    std::shared_ptr<AccountController> m_account;
    LogStorageMaker m_makeLogStorage;
    AppSetting<QString> m_customServerURL;
    AppSetting<QString> m_serverTypeRawValue;
    AppSetting<bool> m_betaChannelEnabled;
    bool m_isLoadingLogs = false;

    QWidget *m_logoutBanner;
    QButtonGroup *m_picker;
    QWidget *m_addressRow;
    QLineEdit *m_addressField;
    QAbstractButton *m_saveButton;
    QAbstractButton *m_exportButton;
    QProgressBar *m_exportBusy;
    QWidget *m_betaRow = nullptr;
};

}  // namespace Orthova
