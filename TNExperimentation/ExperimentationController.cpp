#include "TNExperimentation/ExperimentationController.h"

#include "TNExperimentation/ExperimentationControllerError.h"
#include "TNExperimentation/impl/ExperimentationLog.h"
#include "TNExperimentation/impl/SessionID.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/ReferenceDate.h"

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace TNExperimentation {

using namespace Platform;

namespace {
const QString cacheKey = QStringLiteral("experiments_cache");
const QString lastFetchTimeKey = QStringLiteral("experiments_last_fetch_time");
const QString sessionIDKey = QStringLiteral("abIDV2");

const Logger &experimentationControllerLog() { return experimentationLogger(u"Controller"); }

// Seconds since 2001-01-01T00:00:00Z by the program's clock.
double now() { return TNNetworking::timeIntervalSinceReferenceDate(TaskClock::shared()->wallNow()); }

std::shared_ptr<TNNetworking::Networking> defaultNetworking(ExperimentsEndpoint::ServiceURL serviceURL) {
    return std::make_shared<TNNetworking::HTTPNetworking>(QUrl(rawValue(serviceURL)));
}

// The JSON document stored as data under key, as read gives it; nothing when no data is
// stored. One that does not read is logged with failure, and the key removed.
template <typename Read>
auto readStored(UserDefaults &userDefaults, const QString &key, std::string_view failure, Read read)
    -> std::optional<std::invoke_result_t<Read, const JsonReader &>> {
    const QVariant stored = userDefaults.object(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    try {
        const Result<nlohmann::json> document = parseJson(stored.toByteArray());
        if (!document)
            throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                                QStringLiteral("The given data was not valid JSON. ") + document.error().description());
        return read(JsonReader(*document));
    } catch (const DecodingError &error) {
        experimentationControllerLog().error(failure, error.description());
        userDefaults.removeObject(key);
        return std::nullopt;
    }
}
}  // namespace

std::shared_ptr<ExperimentationController> ExperimentationController::makeStandIn() {
    experimentationControllerLog().fault("ExperimentationController used before one was installed");
    std::abort();
}

ExperimentationController::ExperimentationController(std::shared_ptr<TNNetworking::Networking> networking,
                                                     UserDefaults &userDefaults)
    : m_userDefaults(&userDefaults),
      m_networking(networking ? std::move(networking) : defaultNetworking(m_serviceURL)),
      m_state(std::make_unique<ExperimentationState>(userDefaults)) {}

ExperimentationController::~ExperimentationController() = default;

void ExperimentationController::setServiceURL(ServiceURL serviceURL) {
    m_serviceURL = serviceURL;
    m_networking = defaultNetworking(serviceURL);
}

void ExperimentationController::configure(UserDefaults &userDefaults) {
    m_userDefaults = &userDefaults;
    m_state->setUserDefaults(userDefaults);
    experimentationControllerLog().info("Configured ExperimentationController with custom UserDefaults");
}

void ExperimentationController::configure(const QString &currentAppVersion) {
    m_state->setCurrentAppVersion(currentAppVersion);
    experimentationControllerLog().info("Configured ExperimentationController currentAppVersion");
}

QCoro::Task<void> ExperimentationController::fetch(std::optional<Authorization> authorization,
                                                   TNBase::PlatformType platform, bool forceRefresh) {
    experimentationControllerLog().info("Fetching experiments for platform: %{public}s", platform.rawValue());

    if (!forceRefresh) {
        if (std::optional<Experiments> cached = loadCachedExperiments()) {
            const std::optional<double> lastFetchTime = loadLastFetchTime();
            if (lastFetchTime && now() - *lastFetchTime <= cacheLifetime && !cached->empty()) {
                experimentationControllerLog().info("Using cached experiments: %{public}ld", qint64(cached->size()));
                saveToCache(*cached);
                updateExperiments(std::move(*cached), true);
                co_return;
            }
        }
    }

    const ExperimentsEndpoint endpoint(platform, std::move(authorization), storedSessionID());
    // Kept for the whole request: setServiceURL may replace the client meanwhile.
    const std::shared_ptr<TNNetworking::Networking> networking = m_networking;
    std::optional<std::pair<ExperimentsEndpoint::Response, HTTPHeaderFields>> answer;
    try {
        answer.emplace(co_await networking->perform(endpoint));
    } catch (...) {
        experimentationControllerLog().error("Failed to fetch experiments: %{public}@",
                                             describeError(std::current_exception()));
        throw;
    }
    Experiments &experiments = answer->first.abExperimentsInfo;
    experimentationControllerLog().info("Successfully fetched %{public}ld experiments", qint64(experiments.size()));
    saveToCache(experiments);
    m_state->setExperiments(std::move(experiments));
    storeSessionID(answer->second);
    m_state->publishAssignments();
}

QCoro::Task<Experiments> ExperimentationController::fetchExperiments(std::optional<Authorization> authorization,
                                                                     TNBase::PlatformType platform, bool forceRefresh) {
    co_await fetch(std::move(authorization), platform, forceRefresh);
    std::optional<Experiments> cached = loadCachedExperiments();
    if (!cached || cached->empty())
        throw ExperimentationControllerError(ExperimentationControllerErrorCategory::emptyCacheAfterFetch,
                                             QStringLiteral("No experiment data available after fetch"));
    co_return std::move(*cached);
}

std::optional<Experiments> ExperimentationController::loadCachedExperiments() {
    return readStored(*m_userDefaults, cacheKey, "Failed to decode cached experiments: %{public}@",
                      [](const JsonReader &document) { return readExperiments(document); });
}

std::optional<double> ExperimentationController::loadLastFetchTime() {
    return readStored(*m_userDefaults, lastFetchTimeKey, "Failed to decode cached timestamp: %{public}@",
                      [](const JsonReader &document) { return document.number(); });
}

bool ExperimentationController::isCacheValid() {
    const std::optional<Experiments> cached = loadCachedExperiments();
    if (!cached || cached->empty())
        return false;
    const std::optional<double> lastFetchTime = loadLastFetchTime();
    return lastFetchTime && now() - *lastFetchTime <= cacheLifetime;
}

void ExperimentationController::clearCache() {
    m_userDefaults->removeObject(cacheKey);
    m_userDefaults->removeObject(lastFetchTimeKey);
    m_userDefaults->removeObject(ExperimentationState::emittedExposuresKey);
    experimentationControllerLog().info("Experiment cache cleared");
}

void ExperimentationController::updateExperiments(Experiments experiments, bool publishAssignments) {
    m_state->setExperiments(std::move(experiments));
    if (publishAssignments)
        m_state->publishAssignments();
}

void ExperimentationController::saveToCache(const Experiments &experiments) {
    QByteArray encodedExperiments;
    QByteArray encodedTime;
    try {
        encodedExperiments = QByteArray::fromStdString(nlohmann::ordered_json(experiments).dump());
        encodedTime = QByteArray::fromStdString(nlohmann::json(now()).dump());
    } catch (const nlohmann::json::exception &error) {
        experimentationControllerLog().error("Failed to save experiments to cache: %{public}@", error.what());
        return;
    }
    m_userDefaults->setObject(cacheKey, encodedExperiments);
    m_userDefaults->setObject(lastFetchTimeKey, encodedTime);
    experimentationControllerLog().info("Saved %{public}ld experiments to cache", qint64(experiments.size()));
}

std::optional<qint64> ExperimentationController::storedSessionID() const {
    const QVariant stored = m_userDefaults->object(sessionIDKey);
    if (stored.typeId() != QMetaType::LongLong && stored.typeId() != QMetaType::Int)
        return std::nullopt;
    return stored.toLongLong();
}

void ExperimentationController::storeSessionID(const HTTPHeaderFields &headers) {
    // The first id stays for good.
    if (m_userDefaults->contains(sessionIDKey))
        return;
    const auto setCookie = headers.find(QStringLiteral("Set-Cookie"));
    if (setCookie == headers.end())
        return;
    if (const std::optional<qint64> sessionID = parseSessionID(setCookie->second)) {
        m_userDefaults->setObject(sessionIDKey, *sessionID);
        experimentationControllerLog().info("Stored session ID: %{private}ld", *sessionID);
    }
}

}  // namespace TNExperimentation
