#pragma once

#include "Orthova_for_Desktop/Settings/SettingsGroupContainer.h"

#include <QString>

#include <functional>

class QAbstractButton;

namespace Orthova {

// Says why a feature is locked and offers one way out: a lock, the wrapping explanation and a
// plain button that runs the action.
class LockedFeatureBanner : public SettingsGroupContainer {
public:
    LockedFeatureBanner(const QString &infoText, const QString &buttonLabel, std::function<void()> buttonAction,
                        QWidget *parent = nullptr);

    QAbstractButton *button() const { return m_button; }

private:
    QAbstractButton *m_button;
};

}  // namespace Orthova
