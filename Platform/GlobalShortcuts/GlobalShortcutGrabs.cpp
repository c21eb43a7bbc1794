#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"

namespace Platform {

namespace {
class NoGlobalShortcutGrabs final : public GlobalShortcutGrabs {
public:
    bool grab(QKeyCombination) override { return false; }
    void release(QKeyCombination) override {}
};
}  // namespace

std::shared_ptr<GlobalShortcutGrabs> GlobalShortcutGrabs::makeStandIn() {
    return std::make_shared<NoGlobalShortcutGrabs>();
}

}  // namespace Platform

#include "moc_GlobalShortcutGrabs.cpp"
