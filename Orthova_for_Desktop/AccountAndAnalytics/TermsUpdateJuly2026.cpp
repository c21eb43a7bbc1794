#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLSession.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>

namespace Orthova {

using namespace Platform;

namespace {
const QString acceptedKey = QStringLiteral("termsJuly2026Accepted");
const QString clientContentsPath =
    QStringLiteral("api/kestrum/apps/MacOSApp/client-contents?kestrumContents=TermsUpdateJuly2026");

const Logger &termsUpdateJuly2026Log() { return appLogger(u"TermsUpdateJuly2026"); }

// The internet date-time form without fractions: Qt's ISO reading also takes fractions and
// dates without a zone, which the service's format does not.
QDateTime internetDate(const JsonReader &reader) {
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    const QString text = reader.string();
    const QDateTime date = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
    if (!date.isValid())
        reader.fail(DecodingError::Kind::DataCorrupted,
                    QStringLiteral("Expected date string to be ISO8601-formatted."));
    return date;
}

// The form a date takes in a description: "2026-07-21 00:00:00 +0000".
QString defaultText(const QDateTime &date) {
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

QString shortText(const std::optional<QDateTime> &date) {
    return date ? QLocale().toString(date->toLocalTime(), QLocale::ShortFormat) : QStringLiteral("nil");
}

double seconds(const QDateTime &date) { return double(date.toMSecsSinceEpoch()) / 1000.0; }
}  // namespace

QString TermsUpdateJuly2026::RemoteConfig::description() const {
    return QStringLiteral("Terms Update Notice: From ") + defaultText(noticeStartDate) + QStringLiteral(" to ") +
           defaultText(noticeEndDate);
}

QUrl TermsUpdateJuly2026::configuredWebHost() {
    return ServiceAddress::service(*Configuration::shared(), QStringLiteral("web_url"), QStringLiteral("/"));
}

std::shared_ptr<TermsUpdateJuly2026> TermsUpdateJuly2026::makeStandIn() {
    return std::make_shared<TermsUpdateJuly2026>(configuredWebHost());
}

TermsUpdateJuly2026::TermsUpdateJuly2026(QUrl webHost) : m_webHost(std::move(webHost)) { loadStoredState(); }

TermsUpdateJuly2026::~TermsUpdateJuly2026() = default;

void TermsUpdateJuly2026::loadStoredState() {
    const std::shared_ptr<AppGroupDefaults> settings = AppGroupDefaults::shared();
    termsAccepted.set(settings->defaults().boolForKey(acceptedKey));
    termsLastDismissed.set(settings->termsJuly2026LastDismissed());
}

URLSession &TermsUpdateJuly2026::urlSession() {
    if (!m_urlSession)
        m_urlSession = std::make_unique<URLSession>();
    return *m_urlSession;
}

TermsUpdateJuly2026::RemoteConfig TermsUpdateJuly2026::decodeResponse(const QByteArray &body) {
    const Result<nlohmann::json> json = parseJson(body);
    if (!json)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {}, json.error().description());
    const JsonReader remoteConfig = JsonReader(*json)
                                        .required(QStringLiteral("data"))
                                        .required(QStringLiteral("TermsUpdateJuly2026"))
                                        .required(QStringLiteral("content"))
                                        .required(QStringLiteral("remoteConfig"));
    return RemoteConfig{internetDate(remoteConfig.required(QStringLiteral("noticeStartDate"))),
                        internetDate(remoteConfig.required(QStringLiteral("noticeEndDate")))};
}

QCoro::Task<void> TermsUpdateJuly2026::fetchTermsConfig() {
    QPointer<TermsUpdateJuly2026> self(this);
    QString root = m_webHost.toString(QUrl::FullyEncoded);
    if (!root.endsWith(u'/'))
        root += u'/';
    URLRequest request(QUrl(root + clientContentsPath));
    request.timeoutInterval = std::chrono::seconds(10);
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    const Tracker::CallerLocation location(QStringLiteral("fetchTermsConfig()"));
    QByteArray body;
    try {
        body = (co_await urlSession().data(std::move(request))).data;
    } catch (const URLError &error) {
        if (isConnectionProblem(error))
            termsUpdateJuly2026Log().error("📑 %s > Failed to load: Connection Error  %{public}@", "fetchTermsConfig()",
                                           error.what());
        else
            tracker->reportAndLogError(error, QStringLiteral("📑 Failed to load terms update config"), std::nullopt,
                                       std::nullopt, location);
        co_return;
    }
    if (!self)
        co_return;
    try {
        config.set(decodeResponse(body));
    } catch (const std::exception &error) {
        tracker->reportAndLogError(error, QStringLiteral("📑 Failed to decode config"), std::nullopt, std::nullopt,
                                   location);
    }
}

bool TermsUpdateJuly2026::isPastNoticeEnd() const {
    const std::optional<RemoteConfig> window = config.value();
    return window && window->noticeEndDate < calendarNow();
}

QDateTime TermsUpdateJuly2026::noticeEndDateForDisplay() const {
    const std::optional<RemoteConfig> window = config.value();
    return window ? window->noticeEndDate : QDateTime(QDate(2026, 7, 21), QTime(0, 0), QTimeZone::utc()).toUTC();
}

bool TermsUpdateJuly2026::showTermsUpdateNotice() const {
    if (termsAccepted.value())
        return false;
    const std::optional<RemoteConfig> window = config.value();
    if (!window) {
        termsUpdateJuly2026Log().info("📑 %s > no config loaded (yet) → not showing", "showTermsUpdateNotice");
        return false;
    }
    const QDateTime now = calendarNow();
    if (window->noticeEndDate < now)
        return false;
    const std::optional<QDateTime> firstUse = AppGroupDefaults::shared()->firstUse();
    if (firstUse && *firstUse > window->noticeStartDate)
        return false;
    if (now < window->noticeStartDate)
        return false;
    const std::optional<QDateTime> dismissed = termsLastDismissed.value();
    if (dismissed) {
        const double n = seconds(now);
        const double d = seconds(*dismissed);
        const double e = seconds(window->noticeEndDate);
        if (n - d < showAgainTimeoutSeconds && (e - n >= 86400 || e - d < 86400))
            return false;
    }
    termsUpdateJuly2026Log().info(
        "📑 %s > showing\n  now:                 %s\n  notice start:        %s\n  notice end:          %s\n"
        "  last dismissed:      %s\n  show again interval: %f secs",
        "showTermsUpdateNotice", shortText(now), shortText(window->noticeStartDate), shortText(window->noticeEndDate),
        shortText(dismissed), showAgainTimeoutSeconds);
    return true;
}

void TermsUpdateJuly2026::acceptTerms(bool hideNotice) {
    termsUpdateJuly2026Log().info("📑 %s", "acceptTerms(hideNotice:)");
    AppGroupDefaults::shared()->defaults().setObject(acceptedKey, true);
    if (hideNotice)
        termsAccepted.set(true);
}

void TermsUpdateJuly2026::dismissNotice() {
    const QDateTime now = calendarNow();
    AppGroupDefaults::shared()->setTermsJuly2026LastDismissed(now);
    termsLastDismissed.set(now);
}

}  // namespace Orthova
