#include "Platform/Accessibility/FollowedApplications.h"

#include "Platform/Accessibility/WindowOriginSource.h"

namespace Platform {

namespace {
class EveryApplication final : public FollowedApplications {
public:
    bool follows(pid_t) override { return true; }
};

class ApplicationsWithKnownOrigins final : public FollowedApplications {
public:
    explicit ApplicationsWithKnownOrigins(std::shared_ptr<WindowOriginSource> origins)
        : m_origins(std::move(origins)) {}
    bool follows(pid_t pid) override { return m_origins->toplevelGeometry(pid, QString()).has_value(); }

private:
    std::shared_ptr<WindowOriginSource> m_origins;
};
}  // namespace

std::shared_ptr<FollowedApplications> FollowedApplications::makeStandIn() {
    return std::make_shared<EveryApplication>();
}

std::shared_ptr<FollowedApplications> FollowedApplications::withKnownOrigins(
    std::shared_ptr<WindowOriginSource> origins) {
    return std::make_shared<ApplicationsWithKnownOrigins>(std::move(origins));
}

}  // namespace Platform
