#pragma once

#include "Platform/Published/Published.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class URLSession;
}

namespace Orthova {

class AppGroupDefaults;

// The July 2026 terms update: the notice window the back end sets, the user's acceptance and
// last dismissal, and whether the notice is to be shown now. Draws nothing. Main thread.
class TermsUpdateJuly2026 : public QObject {
public:
    struct RemoteConfig {
        QDateTime noticeStartDate;
        QDateTime noticeEndDate;

        // "Terms Update Notice: From <start> to <end>".
        QString description() const;
        bool operator==(const RemoteConfig &) const = default;
    };

    struct Environment {
        // The client-contents service's web host (its root, ending in "/").
        QUrl webHost;
        // Calendar time.
        std::function<QDateTime()> now;
        std::function<AppGroupDefaults &()> settings;

        // The configured web host ("web_url", LocalBackend's root by default), the task clock's
        // calendar time and the app group's settings.
        static Environment running();
    };

    static constexpr double showAgainTimeoutSeconds = 604800;

    // The process-wide instance, made on first use with the running environment.
    static TermsUpdateJuly2026 &shared();

    explicit TermsUpdateJuly2026(Environment environment);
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

    Environment m_environment;
    std::unique_ptr<Platform::URLSession> m_urlSession;
};

}  // namespace Orthova
