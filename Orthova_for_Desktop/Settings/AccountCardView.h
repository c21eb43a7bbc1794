#pragma once

#include "Orthova_for_Desktop/Settings/SettingsGroupContainer.h"

#include <QString>

class QAbstractButton;

namespace Orthova {

// The signed-in account: avatar, name, plan badge and a log-out button.
class AccountCardView : public SettingsGroupContainer {
public:
    AccountCardView(const QString &username, bool hasPremiumSubscription, QWidget *parent = nullptr);

    // "avatar_premium" or "avatar_basic".
    static QString avatarName(bool hasPremiumSubscription);
    QAbstractButton *logoutButton() const { return m_logoutButton; }

private:
    QAbstractButton *m_logoutButton;
};

}  // namespace Orthova
