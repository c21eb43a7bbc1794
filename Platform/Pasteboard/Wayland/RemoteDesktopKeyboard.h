#pragma once

#include "Platform/Pasteboard/Wayland/PasteKeys.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class UserDefaults;

// A keyboard through the desktop portal's remote desktop session, for a compositor that gives
// ordinary clients no virtual keyboard (KWin, GNOME Shell): asked for only when a paste needs it
// (the portal asks the user, and the desktop shows a remote-control session while it lasts),
// ended keptFor after release() (the next fix the user picks finds it still there, and a portal
// that keeps no grant does not ask again for it). From the portal's version 2, the grant is kept
// until the user revokes it: the portal's restore token (not a secret: it is good only for this
// user's portal) stays in the program's settings, and the next session shows it instead of
// asking again. Answers are believed only from the portal's own name. Its keys go to the window
// with the keyboard focus. Main thread.
class RemoteDesktopKeyboard final : public QObject, public PasteKeys {
    Q_OBJECT
public:
    enum class State {
        // Nothing asked, or the last session ended.
        idle,
        asking,
        granted,
        // Refused by the user, by the portal, or no portal: no keys for this run.
        refused,
    };

    // Where the restore token is kept.
    static constexpr char restoreTokenKey[] = "remoteDesktopRestoreToken";

    // A keyboard to ask the portal on that bus for; the grant is kept in `settings`, where given.
    RemoteDesktopKeyboard(QDBusConnection bus, std::shared_ptr<UserDefaults> settings = nullptr);
    ~RemoteDesktopKeyboard() override;

    State state() const { return m_state; }
    bool ready() const override { return m_state == State::granted; }
    bool askFor() override;
    QCoro::Task<bool> answered() override;
    // How long the session outlives the last paste.
    static constexpr std::chrono::seconds keptFor{10};

    // Ends the session keptFor later, unless keys are pressed meanwhile; the next askFor() then
    // starts another.
    void release() override;
    // False until the user granted the keyboard.
    bool pressWithControl(uint32_t keysym) override;

Q_SIGNALS:
    // The portal's last answer to askFor(): granted or not.
    void answer(bool granted);

private Q_SLOTS:
    void responded(uint response, const QVariantMap &results);
    void sessionClosed();

private:
    // Reads the portal's version, then creates the session.
    void begin();
    // Calls a method of the portal that answers through a request object, then `next` with its
    // results once the user or the portal answered yes.
    void ask(const QString &method, QList<QVariant> arguments, QVariantMap options,
             std::function<void(const QVariantMap &)> next);
    void createSession();
    void selectKeyboard();
    void start();
    void refuse(const char *why, const QString &detail = {});
    void closeSession();
    void cancelRelease();
    bool key(uint32_t keysym, bool pressed);

    QDBusConnection m_bus;
    std::shared_ptr<UserDefaults> m_settings;
    // The portal's version of its remote desktop interface: 2 keeps grants.
    uint m_version = 1;
    State m_state = State::idle;
    QString m_session;
    QString m_request;
    std::function<void(const QVariantMap &)> m_next;
    std::uint64_t m_releaseTimer = 0;
};

}  // namespace Platform
