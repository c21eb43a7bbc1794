#include "Platform/LocalBackendAccess/LocalBackendAccess.h"

#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

namespace Platform {

namespace {
// The page that leads a browser on to address, at once, telling it nothing of where it came from.
QByteArray leadingPage(const QUrl &address) {
    const QString target = address.toString(QUrl::FullyEncoded).toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"referrer\" content=\"no-referrer\">"
               "<meta http-equiv=\"refresh\" content=\"0;url=%1\"></head>"
               "<body><a href=\"%1\">Continue</a></body></html>\n")
        .arg(target)
        .toUtf8();
}
}  // namespace

std::shared_ptr<LocalBackendAccess> LocalBackendAccess::makeStandIn() { return std::make_shared<LocalBackendAccess>(); }

LocalBackendAccess::LocalBackendAccess(QUrl origin, QString pageFolder)
    : m_origin(std::move(origin)), m_pageFolder(std::move(pageFolder)) {
    state.set(State{Phase::starting, {}});
    warm.set(false);
}

bool LocalBackendAccess::serves(const QUrl &url) const {
    return !m_origin.isEmpty() && url.scheme() == m_origin.scheme() && url.host() == m_origin.host() &&
           url.port() == m_origin.port();
}

std::optional<QByteArray> LocalBackendAccess::keyFor(const QUrl &url) const {
    if (!serves(url))
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    if (!m_ready)
        return std::nullopt;
    return m_secret;
}

CancellationToken LocalBackendAccess::readiness() const {
    const std::lock_guard lock(m_mutex);
    return m_readySource.token();
}

QCoro::Task<bool> LocalBackendAccess::untilReady(QUrl url, std::chrono::milliseconds limit,
                                                 CancellationToken token) const {
    if (!serves(url))
        co_return true;
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + limit;
    while (!keyFor(url) && !token.isCancelled() && clock->now() < deadline) {
        // Woken by whichever comes first: the answer, the caller's cancel, the limit.
        CancellationSource wake;
        const CancellationRegistration ready = readiness().onCancel([wake]() mutable { wake.cancel(); });
        const CancellationRegistration cancelled = token.onCancel([wake]() mutable { wake.cancel(); });
        co_await pauseFor(deadline - clock->now(), wake.token());
    }
    co_return keyFor(url).has_value();
}

QUrl LocalBackendAccess::browserAddress(const QUrl &url) const {
    const std::optional<QByteArray> secret = keyFor(url);
    if (!secret)
        return url;
    QUrl keyed = url;
    QUrlQuery query(keyed);
    query.addQueryItem(QString::fromLatin1(LocalBackendKeys::pageKeyItem),
                       QString::fromLatin1(LocalBackendKeys::makePageKey(*secret)));
    keyed.setQuery(query);
    const QString path =
        QDir(m_pageFolder)
            .filePath(QStringLiteral("page-%1.html").arg(QString::fromLatin1(LocalBackendKeys::makeChallenge())));
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !page.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || page.write(leadingPage(keyed)) < 0 ||
        !page.flush()) {
        platformLogger(u"LocalBackendAccess")
            .error("%{public}s > cannot write %{public}s: %{public}s", "browserAddress()", path, page.errorString());
        return url;
    }
    return QUrl::fromLocalFile(path);
}

void LocalBackendAccess::removeBrowserPages() const {
    if (m_pageFolder.isEmpty())
        return;
    QDir folder(m_pageFolder);
    for (const QString &name : folder.entryList({QStringLiteral("page-*.html")}, QDir::Files))
        folder.remove(name);
}

void LocalBackendAccess::setStarting() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_ready)
            m_readySource = CancellationSource();
        m_ready = false;
    }
    warm.set(false);
    state.set(State{Phase::starting, {}});
}

void LocalBackendAccess::setWarm() { warm.set(true); }

void LocalBackendAccess::setReady(QByteArray secret) {
    CancellationSource ready;
    {
        const std::lock_guard lock(m_mutex);
        m_secret = std::move(secret);
        m_ready = true;
        ready = m_readySource;
    }
    // Outside the lock: the waiters' callbacks ask for the key.
    ready.cancel();
    state.set(State{Phase::ready, {}});
}

void LocalBackendAccess::setFailed(QString problem) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_ready)
            m_readySource = CancellationSource();
        m_ready = false;
    }
    state.set(State{Phase::failed, std::move(problem)});
}

}  // namespace Platform
