#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"

#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Tasks/TaskClock.h"

#include <QUrlQuery>

#include <algorithm>

namespace Orthova {

QUrl LoginRequests::pageAsking(const QUrl &page) {
    const QByteArray state = Platform::LocalBackendKeys::makeSecret();
    const auto now = Platform::TaskClock::shared()->now();
    std::erase_if(m_pending, [now](const Pending &pending) { return pending.expires <= now; });
    if (m_pending.size() >= kept)
        m_pending.pop_front();
    m_pending.push_back({state, now + lifetime});
    QUrl asking = page;
    QUrlQuery query(asking);
    query.addQueryItem(QString::fromLatin1(stateItem), QString::fromLatin1(state));
    asking.setQuery(query);
    return asking;
}

bool LoginRequests::redeem(const QUrl &link) {
    const QByteArray state =
        QUrlQuery(link).queryItemValue(QString::fromLatin1(stateItem), QUrl::FullyDecoded).toLatin1();
    if (state.isEmpty())
        return false;
    const auto now = Platform::TaskClock::shared()->now();
    // Every entry is compared, in a time that tells nothing of which one matched.
    auto match = m_pending.end();
    for (auto pending = m_pending.begin(); pending != m_pending.end(); ++pending) {
        if (Platform::LocalBackendKeys::sameKey(pending->state, state) && match == m_pending.end())
            match = pending;
    }
    if (match == m_pending.end())
        return false;
    const bool fresh = match->expires > now;
    m_pending.erase(match);
    return fresh;
}

}  // namespace Orthova
