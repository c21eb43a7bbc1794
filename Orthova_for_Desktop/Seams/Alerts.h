#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Orthova {

// Which feature needs the user's account.
enum class LoginRequiredReason {
    dictionary,
    editor,
    sidebar
};

// The shell's modal alerts. Main actor.
class Alerts : public Platform::SharedService<Alerts> {
public:
    virtual ~Alerts() = default;

    static std::shared_ptr<Alerts> makeStandIn();

    // Asks the user to sign in (or register) for the feature; one modal alert at a time.
    virtual void showLoginRequired(LoginRequiredReason reason) = 0;
    // Tells the user that a login link failed, with a way to the support desk.
    virtual void showLoginError() = 0;
    // Tells the user that the program of that name, offered to be opened, cannot be started.
    virtual void showCannotStartApplication(const QString &name) = 0;
    // Tells the user that an added word could not be saved yet and is kept for later.
    virtual void showDictionaryWordNotSaved(const QString &word) = 0;
};

}  // namespace Orthova
