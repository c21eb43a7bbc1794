#pragma once

#include "TNExperimentation/ExperimentDefinition.h"
#include "TNExperimentation/ExperimentInfo.h"
#include "TNExperimentation/ExperimentationState.h"
#include "TNExperimentation/ExperimentsEndpoint.h"

#include "Platform/Network/HTTPHeaderFields.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "TNBase/PlatformType.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Platform {
class UserDefaults;
}  // namespace Platform

namespace TNNetworking {
class Networking;
}  // namespace TNNetworking

namespace TNExperimentation {

// Loads this installation's experiment assignments from the experiments service, keeps them
// for an hour in its settings suite, and answers typed look-ups through its state. Wall time
// comes from Platform::TaskClock::shared(). Main thread only; a caller of fetch keeps the
// controller alive until the fetch ends.
class ExperimentationController : public Platform::SharedService<ExperimentationController> {
public:
    using Authorization = ExperimentsEndpoint::Authorization;
    using ServiceURL = ExperimentsEndpoint::ServiceURL;

    // How long saved assignments are used without asking the service, in seconds.
    static constexpr double cacheLifetime = 3600;

    // None: the controller needs the program's standard settings suite, which this module cannot
    // reach, so the program installs the real one before anything asks. Asking earlier stops
    // the program.
    static std::shared_ptr<ExperimentationController> makeStandIn();

    // Without a client, an HTTP client without cache on the production address. userDefaults
    // must outlive the controller.
    ExperimentationController(std::shared_ptr<TNNetworking::Networking> networking,
                              Platform::UserDefaults &userDefaults);
    ~ExperimentationController();
    ExperimentationController(const ExperimentationController &) = delete;
    ExperimentationController &operator=(const ExperimentationController &) = delete;

    ExperimentationState &state() const { return *m_state; }
    ServiceURL serviceURL() const { return m_serviceURL; }
    // Also replaces the client by one on the new address; experiments and cache stay.
    void setServiceURL(ServiceURL serviceURL);
    Platform::UserDefaults &userDefaults() const { return *m_userDefaults; }

    // Moves the cache, session id and exposure record to another store.
    void configure(Platform::UserDefaults &userDefaults);
    // The version that minimum versions are compared with.
    void configure(const QString &currentAppVersion);

    // Makes the assignments current and publishes them: from a cache saved within the hour
    // (unless forceRefresh), else from the service. Fails with the request's NetworkingError,
    // leaving cache, state and session id as they were.
    QCoro::Task<void> fetch(std::optional<Authorization> authorization, TNBase::PlatformType platform,
                            bool forceRefresh);
    // fetch, then the cached experiments; ExperimentationControllerError when there are none.
    QCoro::Task<Experiments> fetchExperiments(std::optional<Authorization> authorization, TNBase::PlatformType platform,
                                              bool forceRefresh);

    // The shared instance's look-ups (see ExperimentationState).
    template <ExperimentDefinition E>
    static typename E::Value value() {
        return shared()->state().template value<E>();
    }
    template <ExperimentDefinition E>
    static bool hasValue() {
        return shared()->state().template hasValue<E>();
    }

    // The saved experiments; nothing when none are saved or they do not decode (the key is
    // then removed).
    std::optional<Experiments> loadCachedExperiments();
    // Whether non-empty experiments were saved within the hour.
    bool isCacheValid();
    // Forgets the saved experiments, their time and the exposure record in the store; the
    // state and the session id stay.
    void clearCache();
    void updateExperiments(Experiments experiments, bool publishAssignments);

private:
    void saveToCache(const Experiments &experiments);
    std::optional<double> loadLastFetchTime();
    std::optional<qint64> storedSessionID() const;
    void storeSessionID(const Platform::HTTPHeaderFields &headers);

    ServiceURL m_serviceURL = ServiceURL::production;
    Platform::UserDefaults *m_userDefaults;
    std::shared_ptr<TNNetworking::Networking> m_networking;
    std::unique_ptr<ExperimentationState> m_state;
};

}  // namespace TNExperimentation
