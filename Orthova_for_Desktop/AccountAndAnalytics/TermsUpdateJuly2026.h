#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace Platform {
class URLSession;
}

namespace Orthova {

// The July 2026 terms update: the notice window the back end sets, the user's acceptance and
// last dismissal (in AppGroupDefaults::shared()), and whether the notice is to be shown now by
// the task clock's calendar. Draws nothing. Main thread.
class TermsUpdateJuly2026 : public QObject, public Platform::SharedService<TermsUpdateJuly2026> {
public:
    struct RemoteConfig {
        QDateTime noticeStartDate;
        QDateTime noticeEndDate;

        // "Terms Update Notice: From <start> to <end>".
        QString description() const;
        bool operator==(const RemoteConfig &) const = default;
    };

    static constexpr double showAgainTimeoutSeconds = 604800;

    // The real notice over the configured web host: the program installs none.
    static std::shared_ptr<TermsUpdateJuly2026> makeStandIn();
    // The configured web host ("web_url", LocalBackend's root by default).
    static QUrl configuredWebHost();

    // webHost: the client-contents service's web host (its root, ending in "/").
    explicit TermsUpdateJuly2026(QUrl webHost);
    ~TermsUpdateJuly2026() override;

    // The window of the last successful fetch; never cleared.
    Platform::Published<std::optional<RemoteConfig>> config{std::nullopt, Platform::Publication::everyAssignment};
    Platform::Published<bool> termsAccepted{false, Platform::Publication::everyAssignment};
    Platform::Published<std::optional<QDateTime>> termsLastDismissed{std::nullopt,
                                                                     Platform::Publication::everyAssignment};

    void loadStoredState();
    // Loads the notice window; a failure is logged or reported and keeps the previous one.
    QCoro::Task<void> fetchTermsConfig();
    bool showTermsUpdateNotice() const;
    bool isPastNoticeEnd() const;
    // The loaded window's end; 2026-07-21 00:00 UTC without one.
    QDateTime noticeEndDateForDisplay() const;
    void acceptTerms(bool hideNotice);
    void dismissNotice();

    // The client-contents answer's window; throws Platform::DecodingError.
    static RemoteConfig decodeResponse(const QByteArray &body);

private:
    Platform::URLSession &urlSession();

    QUrl m_webHost;
    std::unique_ptr<Platform::URLSession> m_urlSession;
};

}  // namespace Orthova
