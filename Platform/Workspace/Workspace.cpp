#include "Platform/Workspace/Workspace.h"

namespace Platform {

namespace {
class NoApplications final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    void activate(const RunningApplication &) override {}
    std::vector<RunningApplication> runningApplications() override { return {}; }
    void terminate(const RunningApplication &) override {}
    bool openUrl(const QUrl &) override { return false; }
};
}  // namespace

bool Workspace::openApplication(const QString &) { return false; }

std::shared_ptr<Workspace> Workspace::makeStandIn() { return std::make_shared<NoApplications>(); }

}  // namespace Platform

#include "moc_Workspace.cpp"
