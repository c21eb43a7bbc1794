#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace Orthova {

// The sign-in pages the program opened, each with a random one-time state that the login link
// must bring back: a link the program did not ask for (a forged one from a web page or another
// program) signs nobody in. Kept in memory only: a state outlives neither its time nor the
// process. Main thread.
class LoginRequests : public Platform::SharedService<LoginRequests> {
public:
    // As long as a user may take to sign in on the page.
    static constexpr std::chrono::minutes lifetime{15};
    // The pages opened and not yet returned that are still honoured; the oldest goes first.
    static constexpr std::size_t kept = 8;
    // The query item that carries the state, to the page and back in the link.
    static constexpr char stateItem[] = "state";

    // The process's one list: nothing replaces it but a test's own.
    static std::shared_ptr<LoginRequests> makeStandIn() { return std::make_shared<LoginRequests>(); }

    // The sign-in page with a fresh state.
    QUrl pageAsking(const QUrl &page);
    // Whether the link carries a state issued here, unused and unexpired; a state counts once.
    bool redeem(const QUrl &link);

private:
    struct Pending {
        QByteArray state;
        std::chrono::steady_clock::time_point expires;
    };
    std::deque<Pending> m_pending;
};

}  // namespace Orthova
