#include "Orthova_for_Desktop/WebWindows/impl/WebLoadWatch.h"

namespace Orthova {

namespace {
// Enough for the redirects of one page's start; older refusals have long ended.
constexpr qsizetype webLoadWatchRefusalsKept = 16;
}  // namespace

void WebLoadWatch::start(std::chrono::seconds timeout, QObject *context, std::function<void()> onTimeout) {
    stop();
    m_timer = Platform::TaskClock::shared()->schedule(timeout, context, [this, onTimeout = std::move(onTimeout)] {
        m_timer.reset();
        onTimeout();
    });
}

void WebLoadWatch::stop() {
    if (!m_timer)
        return;
    Platform::TaskClock::shared()->cancel(*m_timer);
    m_timer.reset();
}

void WebLoadWatch::noteRefused(const QUrl &url) {
    m_refused.append(url);
    if (m_refused.size() > webLoadWatchRefusalsKept)
        m_refused.removeFirst();
}

bool WebLoadWatch::wasRefused(const QUrl &url) const { return m_refused.contains(url); }

}  // namespace Orthova
