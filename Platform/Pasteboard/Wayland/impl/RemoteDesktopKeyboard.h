#pragma once

#include "Platform/Pasteboard/Wayland/impl/PasteKeys.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Platform {

// A keyboard through the desktop portal's remote desktop session, for a compositor that gives
// ordinary clients no virtual keyboard (KWin): asked for once, as it is made; the portal asks the
// user, and the session lasts as long as this object. The portal's version 1 keeps no grant
// between runs, so nothing is stored. Answers are believed only from the portal's own name. Its
// keys go to the window with the keyboard focus. Main thread.
class RemoteDesktopKeyboard final : public QObject, public PasteKeys {
    Q_OBJECT
public:
    enum class State {
        asking,
        granted,
        // Refused by the user, by the portal, or no portal: no keys.
        refused,
    };

    // Asks the portal on that bus for a keyboard.
    static std::unique_ptr<RemoteDesktopKeyboard> request(QDBusConnection bus);
    ~RemoteDesktopKeyboard() override;

    State state() const { return m_state; }
    bool ready() const override { return m_state == State::granted; }
    // False until the user granted the keyboard.
    bool pressWithControl(uint32_t keysym) override;

private Q_SLOTS:
    void responded(uint response, const QVariantMap &results);
    void sessionClosed();

private:
    explicit RemoteDesktopKeyboard(QDBusConnection bus);
    // Calls a method of the portal that answers through a request object, then `next` with its
    // results once the user or the portal answered yes.
    void ask(const QString &method, QList<QVariant> arguments, QVariantMap options,
             std::function<void(const QVariantMap &)> next);
    void createSession();
    void selectKeyboard();
    void start();
    void refuse(const char *why, const QString &detail = {});
    bool key(uint32_t keysym, bool pressed);

    QDBusConnection m_bus;
    State m_state = State::asking;
    QString m_session;
    QString m_request;
    std::function<void(const QVariantMap &)> m_next;
};

}  // namespace Platform
