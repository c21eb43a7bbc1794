#pragma once

#include "Platform/Workspace/GnomeShell/ShellExtensionPlan.h"
#include "Platform/Workspace/WindowServiceSetup.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>

namespace Platform {

// The program's first run on GNOME Shell's Wayland session: installs its Shell extension for the
// user and enables it, which the shell takes up at the next login; later, where the user turned
// it off, offers to turn it on again, and never turns it on unasked. Follows the shell's word on
// the extension while the program runs. Main thread.
class ShellExtensionStep final : public QObject, public WindowServiceSetup {
    Q_OBJECT
public:
    struct Places {
        QString dataHome;     // the user's data folder (XDG_DATA_HOME), which holds the extension
        QString program;      // the program's executable, links resolved
        QString installMark;  // a file of the program's, there once it installed the extension
    };
    // `serviceAnswers`: whether the extension's window service answers the program now.
    ShellExtensionStep(std::function<bool()> serviceAnswers, Places places,
                       QDBusConnection bus = QDBusConnection::sessionBus());

    // What the program does as it starts, carried out; the stage then.
    ShellExtension::SetupOutcome start();
    void turnOn() override;
    void logOut() override;

    // The facts now: the shell's word, the user's folder and the shell's settings.
    ShellExtension::SetupFacts facts();

private Q_SLOTS:
    void onExtensionStateChanged(const QString &uuid, const QVariantMap &state);

private:
    ShellExtension::SetupOutcome carryOut(const ShellExtension::SetupPlan &plan,
                                          const ShellExtension::SetupFacts &facts);
    QDBusMessage callShell(const QString &method, const QVariantList &arguments);
    bool filesMatch(ShellExtension::Variant variant, bool &present) const;

    std::function<bool()> m_serviceAnswers;
    Places m_places;
    QDBusConnection m_bus;
};

}  // namespace Platform
