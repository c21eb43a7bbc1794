#pragma once

#include "Orthova_for_Desktop/Settings/SettingsGroupContainer.h"

namespace Orthova {

// The signed-out invitation: what an account brings, and buttons to sign up or log in.
class UserAccountTeaser : public SettingsGroupContainer {
public:
    explicit UserAccountTeaser(QWidget *parent = nullptr);
};

}  // namespace Orthova
