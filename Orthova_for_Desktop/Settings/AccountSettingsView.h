#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace Orthova {

class AccountController;

// The account section of the general page: who is signed in, or the invitation, and the
// editor's dictionary and account settings. Locked for a local or other server, with a way
// back to the cloud.
class AccountSettingsView : public QWidget {
public:
    explicit AccountSettingsView(QWidget *parent = nullptr);
    ~AccountSettingsView() override;

    // Only a local or other server locks it; an unknown stored text does not.
    static bool isLocked(const QString &serverTypeRawValue);
    bool isLocked() const;
    // Stores the cloud, opens the login page, makes the engine's fields again for the cloud and
    // turns analytics back on.
    QCoro::Task<void> switchToCloud();

    QWidget *lockBanner() const { return m_banner; }
    QWidget *content() const { return m_content; }

private:
    void refresh();
    void rebuildContent();

    std::shared_ptr<AccountController> m_account;
    AppSetting<QString> m_serverTypeRawValue;
    QWidget *m_banner;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
};

}  // namespace Orthova
